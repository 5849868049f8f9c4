#pragma once
// Another process that opens an SQLite file, runs the given SQL to take a lock, and holds it until
// this object is destroyed.
#include <sys/types.h>

#include <string>

namespace sktest {

class SqliteLockHolder {
public:
    SqliteLockHolder(const std::string& path, const std::string& lockSql);
    ~SqliteLockHolder();
    SqliteLockHolder(const SqliteLockHolder&) = delete;
    SqliteLockHolder& operator=(const SqliteLockHolder&) = delete;

    // True once the other process holds the lock.
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

}  // namespace sktest
