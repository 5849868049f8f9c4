#pragma once
// Key-value store of bools and ints that outlives the process: one SQLite file, one table.
// Every set reaches the file before it returns, in its own transaction unless a Transaction
// groups it with others; the next read anywhere sees the last write. A commit does not wait for
// the disk: what was set survives the process being killed at any moment, and a power cut can
// lose only the last commits, never the file.
//
// The file is opened for this process alone: a second process on the same file finds it in use.
// Only a file SQLite proves damaged (not a database, malformed) is moved aside. Any other trouble
// (a full or read-only disk, an I/O error, a file that cannot be opened) leaves the file exactly
// as it is: the game runs on what could be read, and values that cannot be written are kept in
// memory, logged once, and written with the next set that succeeds. Only what was set after the
// file was read whole is ever written: when the file holds values this run could not read (or
// could read only as they were before its journal's last commits), the run goes on with the
// defaults and nothing it sets is written over the player's values.
//
// A file deleted, or replaced by another, while it is open is noticed at every commit and at
// close: from then on nothing is written (the file there now is not the one that was read), the
// run keeps its values in memory, and the journal with the commits of the file that went is kept
// aside rather than left to be applied to the new one.
#include <map>
#include <set>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
public:
    // How the store came to its file.
    enum class Opening {
        Opened,       // read and written normally
        InUse,        // another process has it: left alone, this run keeps its values in memory only
        Unavailable,  // cannot be opened or written now: left alone, writes are tried again later
        NotAFile,     // a folder, a FIFO or a device is in its place: left alone, as Unavailable
    };

    // All sets made while one lives reach the file together in one commit, or none of them does.
    // Transactions nest: only the outermost one commits, when it is destroyed. Keep one on the
    // stack of the scope that makes the change; it must not outlive the store.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        SettingsStore& store_;
    };

    // The store the whole process shares. It opens its file on first use.
    static SettingsStore& instance();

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

    // Opens the file now instead of at the first access; how that went.
    [[nodiscard]] Opening open();

    bool getBool(const std::string& key, bool defaultValue);
    int getInt(const std::string& key, int defaultValue);
    // As getInt, for a value used as an index or an amount: outside [min, max] it is the default,
    // named once in the log.
    int getInt(const std::string& key, int defaultValue, int min, int max);
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);

    // True when every value set has reached the file (or, for a file in use, the memory store).
    bool allWritten() const { return pending_.empty(); }

    // Tries once more to write what is waiting, then closes the file; the next access opens it
    // again, as a new process would. False when values set in this run could not be written, or
    // when the file was deleted or replaced while open.
    bool close();
    // The file was found deleted, or replaced by another, while open (so nothing more was written
    // to it); still true after close(), until the file is opened again.
    bool replaced() const { return moved_; }

private:
    // How one attempt to open the file ended: damaged means SQLite proved it is not a sound store.
    enum class Attempt { Opened, ReadOnly, InUse, Damaged, Unavailable };

    bool ensureOpen(bool retry);
    // The file open now is no longer the one under its name.
    bool fileMoved();
    // Stops writing to a file that moved, says so once, and keeps its journal aside.
    void leaveMovedFile();
    // Whether sets may reach the file at all in this run.
    bool mayWrite() const { return !unread_ && !moved_; }
    void rememberJournal();
    Attempt openFile(const std::string& path, std::string& why);
    Attempt openReadOnly(const std::string& path, std::string& why);
    bool prepareStatements();
    void moveAside(const std::string& path, const std::string& why);
    void openInMemory();
    void closeConnection();
    void begin();
    void commit();
    void flush();
    bool writeOne(const std::string& key, long long value);
    bool readInteger(const std::string& key, long long& value);
    // One log line per key and file, however often the value is read.
    void reportValue(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 3, 4)));

    std::string file_;
    std::string appName_ = "app";
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // The file's state once an open was tried.
    Opening opening_ = Opening::Unavailable;
    bool tried_ = false;
    bool writable_ = false;
    bool inMemory_ = false;
    // Sets not yet in the file: read before the file, written with the next commit.
    std::map<std::string, long long> pending_;
    int depth_ = 0;
    bool inTransaction_ = false;
    // A failure to open or write has been logged and not yet cleared by a write that worked.
    bool troubleLogged_ = false;
    // The file holds values this run could not read: what it sets may be computed from defaults,
    // so none of it is written there.
    bool unread_ = false;
    // The file under the name is not the one open (deleted or replaced).
    bool moved_ = false;
    // The write-ahead log SQLite opened beside the file, as the system knows it, to tell it from
    // one that came with a replacing file.
    std::string journal_;
    unsigned long long journalDevice_ = 0;
    unsigned long long journalInode_ = 0;
    std::set<std::string> reported_;
};

}  // namespace eng
