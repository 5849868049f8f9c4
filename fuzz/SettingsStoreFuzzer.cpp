// Opens the settings store on files it did not write: arbitrary bytes, and SQLite files whose
// settings table has a column of another type or values of every type. Whatever it finds, reads
// give a value, and once the store says it has the file, what it is given is read back, also
// after closing and opening it again.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/SettingsStore.h"
#include "fuzz/FuzzCheck.h"

namespace {

namespace fs = std::filesystem;

// Plants a settings file in a temporary folder and runs the store over it. The first bool drawn
// from the input picks between a real SQLite table and raw bytes. The store is then opened, read,
// written, read again and closed; if it had reported the file as opened, a second store must find
// the same two values.
std::string folder;
// Used both for planted rows and for the reads, so that odd values turn up under keys the store is
// asked for.
const char* const kKeys[] = {"gold", "curr_marine", "num_ammo1", "isSound", "star_level3", ""};

void writeBytes(const std::string& path, const std::string& bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    check(out != nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
}

// A real SQLite file with a settings table made from the input.
void writeTable(const std::string& path, FuzzedDataProvider& in) {
    // The last choice leaves the table without a column called value.
    static const char* const kColumns[] = {"value INTEGER NOT NULL", "value TEXT", "value", "value REAL", "value BLOB",
                                           "number INTEGER"};
    sqlite3* db = nullptr;
    check(sqlite3_open(path.c_str(), &db) == SQLITE_OK);
    // Without the primary key the table can hold the same key in several rows.
    const bool keyed = in.ConsumeBool();
    std::string create = std::string("CREATE TABLE settings(key TEXT") + (keyed ? " PRIMARY KEY" : "") + ", " +
                         in.PickValueInArray(kColumns) + ")";
    sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO settings VALUES(?1, ?2)", -1, &insert, nullptr);
    // insert stays null if the statement could not be prepared; no rows are written then, and
    // sqlite3_finalize accepts null.
    for (int rows = in.ConsumeIntegralInRange(0, 12); rows > 0 && insert; --rows) {
        const std::string key = in.ConsumeBool() ? in.PickValueInArray(kKeys) : in.ConsumeRandomLengthString(12);
        sqlite3_bind_text(insert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0: sqlite3_bind_int64(insert, 2, in.ConsumeIntegral<int64_t>()); break;
            // The string is a temporary that dies with this statement, so SQLite must take its own
            // copy. Length -1 reads up to the first NUL byte; the blob below passes its size and
            // keeps them.
            case 1: sqlite3_bind_text(insert, 2, in.ConsumeRandomLengthString(24).c_str(), -1, SQLITE_TRANSIENT); break;
            case 2: sqlite3_bind_double(insert, 2, in.ConsumeFloatingPoint<double>()); break;
            case 3: {
                std::string blob = in.ConsumeRandomLengthString(16);
                sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(insert, 2); break;
        }
        // The result is ignored: a repeated primary key or a null in a NOT NULL column just loses
        // that row.
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::Log::setEchoToStderr(false);
    char pattern[] = "/tmp/skarnox-store-fuzz-XXXXXX";
    check(mkdtemp(pattern) != nullptr);
    folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::error_code ec;
    // Emptying the whole folder also clears whatever else the last run left beside the database,
    // so inputs don't affect each other.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const std::string path = folder + "/settings.db";
    FuzzedDataProvider in(bytes, size);
    if (in.ConsumeBool()) {
        writeTable(path, in);
    } else {
        writeBytes(path, in.ConsumeRemainingBytesAsString());
    }

    eng::SettingsStore store;
    store.setFile(path);
    const eng::SettingsStore::Opening opening = store.open();
    // Planted values can be anything, so the results aren't compared; the reads only have to
    // return.
    for (const char* key : kKeys) {
        store.getInt(key, 7);
        store.getInt(key, 7, 0, 4);
        store.getBool(key, true);
    }
    {
        eng::SettingsStore::Transaction change(store);
        store.setInt("gold", 1234);
        store.setBool("isSound", false);
    }
    // This must hold whatever open returned, even when the file was unusable.
    check(store.getInt("gold", 0) == 1234 && !store.getBool("isSound", true));
    const bool written = store.close();
    // Only a store that reported Opened is held to a successful close and to values that last.
    if (opening != eng::SettingsStore::Opening::Opened) return 0;
    check(written);
    // A fresh store has no values in memory from the first, so these must come from the file.
    eng::SettingsStore again;
    again.setFile(path);
    check(again.open() == eng::SettingsStore::Opening::Opened);
    check(again.getInt("gold", 0) == 1234 && !again.getBool("isSound", true));
    return 0;
}
