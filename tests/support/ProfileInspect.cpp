/*
 * Opens an SQLite file, keeps the first row of its integrity check and copies its settings table
 * into a map.
 */
#include "support/ProfileInspect.h"

#include <sqlite3.h>

namespace sktest {

bool inspectProfile(const std::string& path, std::string& integrity, ProfileRows& rows) {
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    if (ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        integrity = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // Finalizing null does nothing, so failed steps can pass through here too.
    sqlite3_finalize(stmt);
    stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(stmt) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return ok;
}

}  // namespace sktest
