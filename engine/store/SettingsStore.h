#pragma once
// Key-value store of bools and ints that outlives the process: one SQLite file, one table.
// Every set reaches the file at once in its own transaction; nothing is cached in memory,
// so the next read anywhere sees the last write.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
public:
    // The store the whole process shares. It opens its file on first use.
    static SettingsStore& shared();

    SettingsStore() = default;
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Uses this file from the next access on (closing the one open now).
    void setFile(const std::string& path);
    // Names the per-user data folder the default file lives in.
    void setAppName(const std::string& name);
    // The file in use or about to be used.
    std::string file() const;
    // <per-user data folder of the app>/settings.db
    static std::string defaultFile(const std::string& appName);

    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);

    // Closes the file; the next access opens it again, as a new process would.
    void close();

private:
    // How an attempt to open the file ended: in use means sound but held (or write-protected) by
    // someone else, to be left alone; unreadable means broken or not a store at all.
    enum class Opening { Opened, InUse, Unreadable };

    bool ensureOpen();
    Opening openFile(const std::string& path, std::string& why);
    void moveAside(const std::string& path, const std::string& why);
    void openInMemory();
    void finalize();
    bool readInteger(const std::string& key, long long& value);
    void writeInteger(const std::string& key, long long value);

    std::string file_;
    std::string appName_ = "app";
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace eng
