#pragma once
// Disk trouble on demand, for the store's tests: a SQLite file system over the
// real one that fails what it is told to. While a fault is set it applies to
// every connection in this process, the store's and the test's own alike.
// It also counts the syncs each kind of file was asked for.

#include <string>

namespace testing_support {

struct DiskFault {
    int write_error = 0;          // a SQLite code every write returns (SQLITE_FULL, SQLITE_IOERR_WRITE)
    int sync_error = 0;           // a SQLite code every sync returns (SQLITE_IOERR_FSYNC)
    std::string unopenable_suffix;  // files whose names end so cannot be opened ("-shm", "-wal")
    bool read_only_files = false;   // files open read-only, as in a folder the player may not write
};

// Sets (or, with the default, clears) the fault. The faulty file system is the
// default from the start of the test binary, passing everything through.
void set_disk_fault(const DiskFault& fault = {});

// What the store's files were asked to do since the last reset: syncs of the
// file itself and of its write-ahead log.
struct DiskTally {
    int file_syncs = 0;
    int log_syncs = 0;
};
DiskTally disk_tally();
void reset_disk_tally();

class ScopedDiskFault {
public:
    explicit ScopedDiskFault(const DiskFault& fault) { set_disk_fault(fault); }
    ~ScopedDiskFault() { set_disk_fault(); }
    ScopedDiskFault(const ScopedDiskFault&) = delete;
    ScopedDiskFault& operator=(const ScopedDiskFault&) = delete;
};

}  // namespace testing_support
