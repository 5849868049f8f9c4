#include "engine/store/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Runs one statement and collects the first column of its first row, if any. On failure `code`
// holds SQLite's primary result code, so a busy file can be told from a broken one.
bool execFirstText(sqlite3* db, const char* sql, std::string& text, std::string& why, int& code) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* value = sqlite3_column_text(stmt, 0);
            text = value ? reinterpret_cast<const char*>(value) : "";
            rc = SQLITE_DONE;
        }
    }
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db);
        code = sqlite3_errcode(db) & 0xff;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

std::string asideName(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + ".unreadable-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::setFile(const std::string& path) {
    close();
    file_ = path;
}

void SettingsStore::setAppName(const std::string& name) {
    if (file_.empty()) close();
    appName_ = name;
}

std::string SettingsStore::file() const { return file_.empty() ? defaultFile(appName_) : file_; }

std::string SettingsStore::defaultFile(const std::string& appName) {
    char* folder = SDL_GetPrefPath("", appName.c_str());
    if (!folder) return std::string();
    std::string path = std::string(folder) + "settings.db";
    SDL_free(folder);
    return path;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    long long value = 0;
    return readInteger(key, value) ? value != 0 : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    long long value = 0;
    if (!readInteger(key, value)) return defaultValue;
    if (value < INT_MIN || value > INT_MAX) {
        ENG_LOG("Settings: value of '%s' (%lld) is out of range; using %d", key.c_str(), value,
                defaultValue);
        return defaultValue;
    }
    return static_cast<int>(value);
}

void SettingsStore::setBool(const std::string& key, bool value) { writeInteger(key, value ? 1 : 0); }

void SettingsStore::setInt(const std::string& key, int value) { writeInteger(key, value); }

void SettingsStore::close() {
    finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SettingsStore::finalize() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = nullptr;
    upsert_ = nullptr;
}

bool SettingsStore::ensureOpen() {
    if (db_) return true;
    std::string path = file();
    if (path.empty()) {
        ENG_LOG("Settings: no per-user data folder (%s); settings will not be kept", SDL_GetError());
        openInMemory();
        return db_ != nullptr;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string why;
    Opening result = openFile(path, why);
    if (result == Opening::Opened) return true;
    if (result == Opening::InUse) {
        // Somebody else has the file: it is sound, so it stays exactly as it is for them and for
        // the next start; this run keeps its settings in memory.
        ENG_LOG("Settings: %s is in use by another process or cannot be written (%s); it is left as it is "
                "and this run starts from defaults that will not be kept",
                path.c_str(), why.c_str());
        openInMemory();
        return db_ != nullptr;
    }
    // Only a file of ours can be moved aside; a missing file or a folder in the way cannot.
    if (!fs::is_regular_file(path, ec)) {
        ENG_LOG("Settings: cannot open or create %s (%s); settings will not be kept", path.c_str(), why.c_str());
        openInMemory();
        return db_ != nullptr;
    }
    moveAside(path, why);
    if (fs::exists(path, ec) || openFile(path, why) != Opening::Opened) {
        ENG_LOG("Settings: cannot use %s (%s); settings will not be kept", path.c_str(), why.c_str());
        openInMemory();
    }
    return db_ != nullptr;
}

SettingsStore::Opening SettingsStore::openFile(const std::string& path, std::string& why) {
    close();
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        return Opening::Unreadable;
    }
    // A moment's grace for another writer before the file counts as in use.
    sqlite3_busy_timeout(db_, 500);
    std::string mode;
    std::string check;
    int code = SQLITE_OK;
    bool ok = execFirstText(db_, "PRAGMA journal_mode=WAL", mode, why, code) &&
              execFirstText(db_, "PRAGMA synchronous=FULL", check, why, code) &&
              execFirstText(db_, "PRAGMA quick_check", check, why, code);
    if (ok && check != "ok") {
        why = "integrity check: " + check;
        code = SQLITE_CORRUPT;
        ok = false;
    }
    // Taking the write lock once proves that the sets to come can reach the file.
    ok = ok && execFirstText(db_, "BEGIN IMMEDIATE", check, why, code);
    ok = ok && execFirstText(db_,
                             "CREATE TABLE IF NOT EXISTS settings("
                             "key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                             check, why, code);
    ok = ok && execFirstText(db_, "COMMIT", check, why, code);
    ok = ok && sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_,
                                  nullptr) == SQLITE_OK;
    ok = ok && sqlite3_prepare_v2(db_,
                                  "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                                  "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                                  -1, &upsert_, nullptr) == SQLITE_OK;
    if (!ok) {
        if (why.empty()) why = sqlite3_errmsg(db_);
        close();
        bool inUse = code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_READONLY;
        return inUse ? Opening::InUse : Opening::Unreadable;
    }
    if (mode != "wal" && path != ":memory:") ENG_LOG("Settings: %s keeps journal mode '%s'", path.c_str(), mode.c_str());
    return Opening::Opened;
}

void SettingsStore::moveAside(const std::string& path, const std::string& why) {
    std::string aside = asideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        ENG_LOG("Settings: cannot read %s (%s) and cannot move it aside (%s)", path.c_str(),
                why.c_str(), ec.message().c_str());
        return;
    }
    // Journals belong to the file they were written for: they go with it.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    ENG_LOG("Settings: cannot read %s (%s); kept it as %s and starting from defaults", path.c_str(),
            why.c_str(), aside.c_str());
}

void SettingsStore::openInMemory() {
    std::string why;
    if (openFile(":memory:", why) != Opening::Opened) ENG_LOG("Settings: cannot open a store in memory (%s)", why.c_str());
}

bool SettingsStore::readInteger(const std::string& key, long long& value) {
    if (!ensureOpen()) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) {
        value = sqlite3_column_int64(select_, 0);
        found = true;
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        ENG_LOG("Settings: cannot read '%s' (%s)", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void SettingsStore::writeInteger(const std::string& key, long long value) {
    if (!ensureOpen()) return;
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, value);
    // Outside an explicit transaction the statement commits on its own before step returns.
    if (sqlite3_step(upsert_) != SQLITE_DONE) {
        ENG_LOG("Settings: cannot write '%s' = %lld (%s)", key.c_str(), value, sqlite3_errmsg(db_));
    }
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
}

}  // namespace eng
