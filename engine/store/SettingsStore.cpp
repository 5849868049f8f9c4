#include "engine/store/SettingsStore.h"

#include <SDL.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/store/StoreVfs.h"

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

bool exec(sqlite3* db, const char* sql) {
    std::string text, why;
    int code = SQLITE_OK;
    return execFirstText(db, sql, text, why, code);
}

// Which failures prove the file itself is not a sound store; everything else is about the disk,
// the permissions or another process, and the file is left alone.
bool provesDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// A whole number written as text ("1250", " -3 "), as a foreign or hand-edited file may hold.
bool parseWhole(const char* text, long long& value) {
    if (!text) return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return false;
    value = parsed;
    return true;
}

// The path as an SQLite file URI, every byte that could mean something there escaped.
std::string fileUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// A free name beside `path` for a file kept aside: <path>.<why>-<date and time>.
std::string asideName(const std::string& path, const char* why) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = path + "." + why + "-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) {
        name = base + "-" + std::to_string(n);
    }
    return name;
}

// A file with something in it: defaults are not what it holds.
bool holdsValues(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// A journal beside the file that may hold commits the file itself does not have yet.
bool journalHoldsCommits(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string journal = path + suffix;
        if (fs::exists(journal, ec) && !(fs::is_regular_file(journal, ec) && fs::file_size(journal, ec) == 0))
            return true;
    }
    return false;
}

// What is in the way of a settings file, for the log.
const char* kindOf(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory: return "a folder";
        case fs::file_type::fifo: return "a FIFO";
        case fs::file_type::block:
        case fs::file_type::character: return "a device";
        case fs::file_type::socket: return "a socket";
        default: return "not a regular file";
    }
}

}  // namespace

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) { store_.begin(); }

SettingsStore::Transaction::~Transaction() { store_.commit(); }

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::~SettingsStore() { close(); }

void SettingsStore::setFile(const std::string& path) {
    close();
    file_ = path;
    moved_ = false;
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

SettingsStore::Opening SettingsStore::open() {
    ensureOpen(false);
    return opening_;
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) {
    long long value = 0;
    return readInteger(key, value) ? value != 0 : defaultValue;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) {
    long long value = 0;
    if (!readInteger(key, value)) return defaultValue;
    if (value < INT_MIN || value > INT_MAX) {
        reportValue(key, "Settings: value of '%s' (%lld) is out of range; using %d", key.c_str(), value, defaultValue);
        return defaultValue;
    }
    return static_cast<int>(value);
}

int SettingsStore::getInt(const std::string& key, int defaultValue, int min, int max) {
    const int value = getInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    reportValue(key, "Settings: value of '%s' (%d) is outside %d..%d; using %d", key.c_str(), value, min, max,
                defaultValue);
    return defaultValue;
}

void SettingsStore::setBool(const std::string& key, bool value) { setInt(key, value ? 1 : 0); }

void SettingsStore::setInt(const std::string& key, int value) {
    pending_[key] = value;
    reported_.erase(key);
    if (depth_ == 0) flush();
}

bool SettingsStore::close() {
    if (!moved_ && fileMoved()) leaveMovedFile();
    if (depth_ == 0 && !pending_.empty() && !inMemory_) flush();
    bool written = pending_.empty() || inMemory_;
    if (!written) {
        ENG_LOG("Settings: %zu value(s) set in this run could not be written to %s and are lost", pending_.size(),
                file().c_str());
    }
    closeConnection();
    pending_.clear();
    reported_.clear();
    tried_ = false;
    troubleLogged_ = false;
    unread_ = false;
    journal_.clear();
    depth_ = 0;
    opening_ = Opening::Unavailable;
    return written && !moved_;
}

void SettingsStore::closeConnection() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = nullptr;
    upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
    inMemory_ = false;
    inTransaction_ = false;
}

bool SettingsStore::ensureOpen(bool retry) {
    if (db_) return true;
    if (tried_ && !retry) return false;
    if (!tried_) moved_ = false;
    tried_ = true;
    std::string path = file();
    if (path.empty()) {
        ENG_LOG("Settings: no per-user data folder (%s); settings will not be kept", SDL_GetError());
        openInMemory();
        opening_ = Opening::Unavailable;
        return db_ != nullptr;
    }
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    // Nothing but a regular file (or a link to one) is opened: reading a FIFO would wait for ever,
    // and a folder or a device is nobody's settings.
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        opening_ = Opening::NotAFile;
        if (!troubleLogged_) {
            troubleLogged_ = true;
            ENG_LOG("Settings: %s is %s, not a settings file; it is left as it is and this run goes on with defaults",
                    path.c_str(), kindOf(status));
        }
        return false;
    }

    std::string why;
    Attempt result = openFile(path, why);
    // Only a file of ours can be moved aside; a folder in the way cannot.
    if (result == Attempt::Damaged && fs::is_regular_file(path, ec)) {
        moveAside(path, why);
        if (!fs::exists(path, ec)) result = openFile(path, why);
    }
    if (result == Attempt::Opened) {
        opening_ = Opening::Opened;
        writable_ = true;
        rememberJournal();
        return true;
    }
    if (result == Attempt::InUse) {
        // Somebody else has the file: it is sound, so it stays exactly as it is for them and for
        // the next start; this run keeps its settings in memory.
        ENG_LOG(
            "Settings: %s is in use by another process (%s); it is left as it is and this run starts from "
            "defaults that will not be kept",
            path.c_str(), why.c_str());
        openInMemory();
        opening_ = Opening::InUse;
        return db_ != nullptr;
    }
    // The disk, the permissions or the system are in the way, not the file: it is left as it is, the
    // run goes on with what can be read, and each change tries the file again.
    opening_ = Opening::Unavailable;
    std::string readWhy;
    bool readable = openReadOnly(path, readWhy) == Attempt::ReadOnly;
    // Defaults in place of values the file holds: what the run computes from them must never be
    // saved over those values.
    if (!readable && holdsValues(path)) unread_ = true;
    if (!troubleLogged_) {
        troubleLogged_ = true;
        if (unread_) {
            ENG_LOG(
                "Settings: cannot read %s whole (%s; %s); it is left as it is and this run goes on with "
                "defaults, which are never saved over it",
                path.c_str(), why.c_str(), readWhy.c_str());
        } else {
            ENG_LOG(
                "Settings: cannot write %s (%s); it is left as it is, this run goes on with %s and keeps "
                "trying to save its changes",
                path.c_str(), why.c_str(), readable ? "what it could read" : "defaults");
        }
    }
    return db_ != nullptr;
}

SettingsStore::Attempt SettingsStore::openFile(const std::string& path, std::string& why) {
    closeConnection();
    std::error_code ignored;
    const bool inMemory = path == ":memory:";
    const bool brandNew = !inMemory && (!fs::exists(path, ignored) || fs::file_size(path, ignored) == 0);
    // SQLite takes an EIO while reading for a malformed file (and one inside the integrity check
    // for a line of its report): after any read or write the system failed, nothing it concluded
    // proves the file damaged.
    const unsigned long failures = StoreVfs::failures();
    auto damaged = [&](int code) {
        if (StoreVfs::failures() == failures) return provesDamage(code);
        why = "a read or write of the disk failed: " + why;
        return false;
    };
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             inMemory ? nullptr : StoreVfs::name());
    if (rc != SQLITE_OK) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeConnection();
        return damaged(rc & 0xff) ? Attempt::Damaged : Attempt::Unavailable;
    }
    // A moment's grace for another process before the file counts as in use.
    sqlite3_busy_timeout(db_, 500);
    std::string mode;
    std::string check;
    int code = SQLITE_OK;
    // Exclusive before the first access: one process at a time has the file, and the journal's
    // index lives in memory, so a file on a full disk can still be read.
    // A commit reaches the write-ahead log without waiting for the disk, so saving in the middle of
    // play costs no fsync: a killed process loses nothing, a power cut can lose the last commits but
    // leaves the file sound. Checkpoints (at close, or once the log has grown long) do wait for it.
    // A file made now holds nothing to lose yet, so it is set up (the switch to the log rewrites it
    // through a rollback journal) without waiting for the disk at all: a power cut before its first
    // checkpoint can at worst leave it damaged, and the next open moves it aside.
    bool ok = execFirstText(db_, "PRAGMA locking_mode=EXCLUSIVE", check, why, code) &&
              execFirstText(db_, brandNew ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=NORMAL", check, why, code) &&
              execFirstText(db_, "PRAGMA journal_mode=WAL", mode, why, code) &&
              execFirstText(db_, "PRAGMA integrity_check", check, why, code);
    if (ok && check != "ok") {
        why = "integrity check: " + check;
        code = SQLITE_CORRUPT;
        ok = false;
    }
    // Taking the write lock once proves that the sets to come can reach the file.
    std::string version;
    ok = ok && execFirstText(db_, "PRAGMA user_version", version, why, code);
    ok = ok && execFirstText(db_, "BEGIN IMMEDIATE", check, why, code);
    ok = ok && execFirstText(db_,
                             "CREATE TABLE IF NOT EXISTS settings("
                             "key TEXT PRIMARY KEY, value INTEGER NOT NULL)",
                             check, why, code);
    // The log is started now, with the file's first page as it is (its version number written
    // again, unchanged): the first commit to a log syncs its header and, for a log file made anew,
    // the folder that holds it. Done here, those two syncs are part of opening the profile, not of
    // the first set of the session (a level's end, in the middle of play); the commits after it
    // append to the log without waiting for the disk, as every commit does.
    const std::string restart = "PRAGMA user_version=" + std::to_string(std::atoll(version.c_str()));
    ok = ok && (inMemory || execFirstText(db_, restart.c_str(), check, why, code));
    ok = ok && execFirstText(db_, "COMMIT", check, why, code);
    ok = ok && (!brandNew || execFirstText(db_, "PRAGMA synchronous=NORMAL", check, why, code));
    if (ok && !prepareStatements()) {
        // The file is a database, but its settings table is not one this store can use.
        why = std::string("not a settings table: ") + sqlite3_errmsg(db_);
        code = SQLITE_NOTADB;
        ok = false;
    }
    if (!ok) {
        closeConnection();
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return Attempt::InUse;
        return damaged(code) ? Attempt::Damaged : Attempt::Unavailable;
    }
    if (mode != "wal" && !inMemory) ENG_LOG("Settings: %s keeps journal mode '%s'", path.c_str(), mode.c_str());
    return Attempt::Opened;
}

SettingsStore::Attempt SettingsStore::openReadOnly(const std::string& path, std::string& why) {
    // Read-only, SQLite reads the write-ahead log through an index it keeps beside the file, so
    // where that cannot be made (a read-only disk) the file can be read only as it stands
    // (immutable). That is the whole profile only when no journal beside it holds anything:
    // otherwise it is the file before its last commits, and what the run computes from it would
    // later be saved over them.
    const bool journal = journalHoldsCommits(path);
    for (const bool immutable : {false, true}) {
        closeConnection();
        if (immutable && journal) {
            why = "its journal may hold commits that cannot be read there";
            break;
        }
        std::string uri = fileUri(path) + (immutable ? "?mode=ro&immutable=1" : "?mode=ro");
        int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, StoreVfs::name());
        std::string count;
        int code = SQLITE_OK;
        bool ok =
            rc == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
            execFirstText(db_, "SELECT count(*) FROM settings", count, why, code);
        if (ok) return Attempt::ReadOnly;
        if (why.empty()) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    }
    closeConnection();
    return Attempt::Unavailable;
}

bool SettingsStore::prepareStatements() {
    return sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &select_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db_,
                              "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &upsert_, nullptr) == SQLITE_OK;
}

void SettingsStore::moveAside(const std::string& path, const std::string& why) {
    std::string aside = asideName(path, "unreadable");
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        ENG_LOG("Settings: cannot read %s (%s) and cannot move it aside (%s)", path.c_str(), why.c_str(),
                ec.message().c_str());
        return;
    }
    // Journals belong to the file they were written for: they go with it.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    fs::remove(path + "-shm", ec);
    ENG_LOG("Settings: cannot read %s (%s); kept it as %s and starting from defaults", path.c_str(), why.c_str(),
            aside.c_str());
}

void SettingsStore::openInMemory() {
    std::string why;
    if (openFile(":memory:", why) != Attempt::Opened) {
        ENG_LOG("Settings: cannot open a store in memory (%s)", why.c_str());
        return;
    }
    writable_ = true;
    inMemory_ = true;
}

void SettingsStore::begin() {
    if (depth_++ > 0) return;
    if (ensureOpen(false) && writable_ && mayWrite()) inTransaction_ = exec(db_, "BEGIN IMMEDIATE");
}

void SettingsStore::commit() {
    if (--depth_ > 0) return;
    flush();
}

void SettingsStore::flush() {
    if (pending_.empty()) {
        if (inTransaction_) exec(db_, "COMMIT");
        inTransaction_ = false;
        return;
    }
    // A file that could not be written before is tried again, from scratch.
    if (mayWrite() && (!db_ || !writable_)) {
        closeConnection();
        ensureOpen(true);
    }
    // Every commit makes sure the file is still the one that was read.
    if (mayWrite() && db_ && fileMoved()) leaveMovedFile();
    bool ok = mayWrite() && db_ && writable_;
    if (ok && !inTransaction_) ok = exec(db_, "BEGIN IMMEDIATE");
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = writeOne(it->first, it->second);
    ok = ok && exec(db_, "COMMIT");
    inTransaction_ = false;
    if (!ok) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "the file cannot be opened";
        if (db_ && !sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
        if (!troubleLogged_ && mayWrite()) {
            troubleLogged_ = true;
            ENG_LOG("Settings: cannot write %s (%s); this run keeps its changes and tries again at the next one",
                    file().c_str(), why.c_str());
        }
        return;
    }
    pending_.clear();
    BrowserStorage::saveFiles();
    if (troubleLogged_) {
        troubleLogged_ = false;
        if (!inMemory_) ENG_LOG("Settings: %s takes writes again; nothing was lost", file().c_str());
    }
}

bool SettingsStore::fileMoved() {
    int moved = 0;
    return db_ && !inMemory_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
           moved != 0;
}

void SettingsStore::leaveMovedFile() {
    moved_ = true;
    if (inTransaction_ && db_) exec(db_, "ROLLBACK");
    inTransaction_ = false;
    // SQLite already keeps a moved file's log out of the file under the name at close; this makes sure.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Left under its name, the log would be applied to the file there now at the next start.
    std::string kept;
    struct stat status {};
    if (!journal_.empty() && ::stat(journal_.c_str(), &status) == 0 && status.st_dev == journalDevice_ &&
        status.st_ino == journalInode_) {
        const std::string aside = asideName(journal_.substr(0, journal_.size() - 4), "replaced") + "-wal";
        std::error_code ec;
        fs::rename(journal_, aside, ec);
        if (!ec) kept = "; the log of the file that went is kept as " + aside;
    }
    ENG_LOG("Settings: %s was deleted or replaced while the game ran; nothing more is written to it%s", file().c_str(),
            kept.c_str());
}

void SettingsStore::rememberJournal() {
    journal_.clear();
    const char* main = db_ ? sqlite3_db_filename(db_, "main") : nullptr;
    if (!main || !*main) return;
    const std::string wal = std::string(main) + "-wal";
    struct stat status {};
    if (::stat(wal.c_str(), &status) != 0) return;
    journal_ = wal;
    journalDevice_ = static_cast<unsigned long long>(status.st_dev);
    journalInode_ = static_cast<unsigned long long>(status.st_ino);
}

bool SettingsStore::writeOne(const std::string& key, long long value) {
    sqlite3_reset(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, value);
    bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return ok;
}

bool SettingsStore::readInteger(const std::string& key, long long& value) {
    auto waiting = pending_.find(key);
    if (waiting != pending_.end()) {
        value = waiting->second;
        return true;
    }
    if (!ensureOpen(false) || !select_) return false;
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(select_);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const int type = sqlite3_column_type(select_, 0);
        if (type == SQLITE_INTEGER) {
            value = sqlite3_column_int64(select_, 0);
            found = true;
        } else if (type == SQLITE_FLOAT) {
            const double real = sqlite3_column_double(select_, 0);
            found = real == std::floor(real) && std::fabs(real) < 9.0e18;
            if (found) value = static_cast<long long>(real);
        } else if (type == SQLITE_TEXT) {
            found = parseWhole(reinterpret_cast<const char*>(sqlite3_column_text(select_, 0)), value);
        }
        if (!found) {
            const unsigned char* text = type == SQLITE_BLOB ? nullptr : sqlite3_column_text(select_, 0);
            reportValue(key, "Settings: value of '%s' in %s is not a whole number ('%s'); using the default",
                        key.c_str(), file().c_str(), text ? reinterpret_cast<const char*>(text) : "");
        }
    } else if (rc != SQLITE_DONE) {
        reportValue(key, "Settings: cannot read '%s' (%s)", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return found;
}

void SettingsStore::reportValue(const std::string& key, const char* fmt, ...) {
    if (!reported_.insert(key).second) return;
    va_list args;
    va_start(args, fmt);
    Log::writev(fmt, args);
    va_end(args);
}

}  // namespace eng
