/*
 * Reads or writes one setting per call: both methods go through one helper that opens the file,
 * binds and runs a single statement, and closes again, so no connection outlives a call. Neither
 * open mode includes SQLITE_OPEN_CREATE, so a missing file makes the call fail instead of leaving
 * a new empty database.
 */
#include "ProfileFile.h"

#include <sqlite3.h>

namespace sktest {

namespace {

// Runs one statement with the key (and value) bound; calls `row` for a result row.
template <class Row>
bool runStatement(const std::string& path, int flags, const char* sql, const std::string& key, const int* value,
                  Row row) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when the open fails, and it must still be
        // closed.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (value) sqlite3_bind_int(statement, 2, *value);
        int step = sqlite3_step(statement);
        if (step == SQLITE_ROW) row(statement);
        ok = step == SQLITE_ROW || step == SQLITE_DONE;
    }
    // Finalized before the close, because sqlite3_close refuses a connection with a live
    // statement.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

}  // namespace

std::optional<int> ProfileFile::get(const std::string& key) const {
    std::optional<int> result;
    runStatement(path_, SQLITE_OPEN_READONLY, "SELECT value FROM settings WHERE key = ?1", key, nullptr,
                 [&](sqlite3_stmt* s) { result = sqlite3_column_int(s, 0); });
    return result;
}

bool ProfileFile::set(const std::string& key, int value) const {
    return runStatement(path_, SQLITE_OPEN_READWRITE, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)",
                        key, &value, [](sqlite3_stmt*) {});
}

}  // namespace sktest
