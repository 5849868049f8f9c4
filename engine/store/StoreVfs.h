#pragma once
// SQLite's own file layer, as the settings store uses it, with two things added:
// - it counts the syncs, and the reads and writes that fail at the system level. SQLite reports an EIO met while
//   reading as a malformed file, and one met inside an integrity check as a line of its report,
//   yet a disk that failed once says nothing about the file: the store looks at this count to
//   tell the two apart;
// - it opens nothing but regular files as a database or its journals: a FIFO would block the
//   open, or the first read, for ever.
namespace eng {

class StoreVfs {
public:
    // The name to open files with (registered with SQLite on first use, never as the default).
    static const char* name();
    // Reads, writes, syncs and size queries that failed so far, in the whole process.
    static unsigned long failures();
    // Syncs asked for so far (each waits for the disk), in the whole process.
    static unsigned long syncs();
};

}  // namespace eng
