/*
 * Forks a child that takes the lock on its own connection, reports one byte through the ready
 * pipe, then keeps the lock until the parent closes the release pipe.
 */
#include "support/SqliteLockHolder.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sktest {

SqliteLockHolder::SqliteLockHolder(const std::string& path, const std::string& lockSql) {
    int ready[2], release[2];
    if (pipe(ready) != 0) return;
    if (pipe(release) != 0) {
        close(ready[0]);
        close(ready[1]);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(ready[0]);
        // If the child kept its own copy of this write end, its read below would never see end of
        // file.
        close(release[1]);
        sqlite3* db = nullptr;
        char ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, lockSql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        (void)!write(ready[1], &ok, 1);
        // Holds on until the other end of the pipe closes.
        char any;
        (void)!read(release[0], &any, 1);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_ = release[1];
    char ok = 0;
    // Blocks until the child reports. A child that dies first gives 0 bytes, which counts as not
    // locked.
    locked_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok;
    close(ready[0]);
}

SqliteLockHolder::~SqliteLockHolder() {
    // Close before waiting: the child sits in read until then, so the other order would hang.
    if (release_ >= 0) close(release_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
}

}  // namespace sktest
