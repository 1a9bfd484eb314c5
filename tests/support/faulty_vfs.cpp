/*
 * Registers a SQLite file system that forwards calls to the real one, except where the current
 * fault tells it to fail. Opening goes through x_open, which keeps a small header in front of the
 * real file's state and gives SQLite the x_ methods; those find the real file behind the header
 * and pass the call on. The fault and the sync counts are shared by the whole process under one
 * mutex, so a test can change them while connections are open.
 */
#include "support/faulty_vfs.h"

#include <cstring>
#include <mutex>

#include <sqlite3.h>

namespace testing_support {

namespace {

std::mutex g_mutex;
DiskFault g_fault;
sqlite3_vfs* g_real = nullptr;
// SQLite keeps the pointer it is given rather than a copy, so this has to live as long as the
// registration does.
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

DiskTally g_tally;

DiskFault fault() {
    std::lock_guard lock(g_mutex);
    return g_fault;
}

// Our file: the real one follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, which is cast to File.
    sqlite3_file base;
    int open_flags;  // SQLITE_OPEN_MAIN_DB, SQLITE_OPEN_WAL, ...
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real(); }
const sqlite3_io_methods* m(sqlite3_file* f) { return real(f)->pMethods; }

int x_close(sqlite3_file* f) { return m(f)->xClose(real(f)); }
int x_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return m(f)->xRead(real(f), b, n, o); }
int x_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (int e = fault().write_error) return e;
    return m(f)->xWrite(real(f), b, n, o);
}
int x_truncate(sqlite3_file* f, sqlite3_int64 n) { return m(f)->xTruncate(real(f), n); }
void tally_sync(sqlite3_file* f) {
    const int kind = reinterpret_cast<File*>(f)->open_flags;
    std::lock_guard lock(g_mutex);
    if (kind & SQLITE_OPEN_MAIN_DB) ++g_tally.file_syncs;
    if (kind & SQLITE_OPEN_WAL) ++g_tally.log_syncs;
}
int x_sync(sqlite3_file* f, int flags) {
    // A sync that is told to fail returns before the tally, so only those passed on to the real
    // file are counted.
    if (int e = fault().sync_error) return e;
    tally_sync(f);
    return m(f)->xSync(real(f), flags);
}
int x_size(sqlite3_file* f, sqlite3_int64* n) { return m(f)->xFileSize(real(f), n); }
int x_lock(sqlite3_file* f, int l) { return m(f)->xLock(real(f), l); }
int x_unlock(sqlite3_file* f, int l) { return m(f)->xUnlock(real(f), l); }
int x_check(sqlite3_file* f, int* out) { return m(f)->xCheckReservedLock(real(f), out); }
int x_control(sqlite3_file* f, int op, void* arg) { return m(f)->xFileControl(real(f), op, arg); }
int x_sector(sqlite3_file* f) { return m(f)->xSectorSize(real(f)); }
int x_caps(sqlite3_file* f) { return m(f)->xDeviceCharacteristics(real(f)); }
// The unix file system opens the -shm file itself, from here.
int x_shm_map(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    if (fault().unopenable_suffix == "-shm") return SQLITE_CANTOPEN;
    return m(f)->xShmMap(real(f), pg, sz, ext, p);
}
int x_shm_lock(sqlite3_file* f, int off, int n, int flags) { return m(f)->xShmLock(real(f), off, n, flags); }
void x_shm_barrier(sqlite3_file* f) { m(f)->xShmBarrier(real(f)); }
int x_shm_unmap(sqlite3_file* f, int del) { return m(f)->xShmUnmap(real(f), del); }
int x_fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return m(f)->xFetch(real(f), o, n, p); }
int x_unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return m(f)->xUnfetch(real(f), o, p); }

// An empty suffix matches nothing, which is how the default fault lets files open. With "-wal",
// "a.db-wal" matches and "a.db" does not.
bool ends_with(const char* name, const std::string& suffix) {
    const size_t n = std::strlen(name);
    return !suffix.empty() && n >= suffix.size() && name + n - suffix.size() == suffix;
}

int x_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    const DiskFault now = fault();
    // Null methods tell SQLite there is nothing to close, so this has to come before the early
    // returns below.
    f->pMethods = nullptr;
    if (name && ends_with(name, now.unopenable_suffix)) return SQLITE_CANTOPEN;
    if (now.read_only_files && (flags & SQLITE_OPEN_READWRITE)) {
        if (flags & SQLITE_OPEN_CREATE) return SQLITE_CANTOPEN;  // journals cannot be made
        // An existing file is opened for reading instead; the other flag bits stay, so tally_sync
        // can still tell what kind of file it is.
        flags = (flags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    }
    File* file = reinterpret_cast<File*>(f);
    file->open_flags = flags;
    const int rc = g_real->xOpen(g_real, name, file->real(), flags, out_flags);
    if (rc == SQLITE_OK && file->real()->pMethods) f->pMethods = &g_methods;
    return rc;
}

void install() {
    g_real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for deleting, checking and naming files; of these entries
    // only opening is replaced.
    g_vfs = *g_real;
    g_vfs.zName = "throttle-faulty";
    // SQLite allocates this many bytes per file: room for the header and for the real file's own
    // state behind it.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_real->szOsFile;
    g_vfs.xOpen = x_open;
    g_methods = {3,        x_close,       x_read,     x_write,   x_truncate,   x_sync,       x_size,
                 x_lock,   x_unlock,      x_check,    x_control, x_sector,     x_caps,       x_shm_map,
                 x_shm_lock, x_shm_barrier, x_shm_unmap, x_fetch, x_unfetch};
    sqlite3_vfs_register(&g_vfs, 1);
}

// Guards against a second install, which would find our own file system as the default, take it
// for the real one and have x_open call itself without end.
std::once_flag g_installed;

// Made the default before any test opens a connection: one opened earlier would
// go to the real file system and never meet a fault.
const bool g_installed_at_start = [] {
    std::call_once(g_installed, install);
    return true;
}();

}  // namespace

// Write and sync errors reach connections that are already open, at their next call;
// read_only_files acts only on files opened afterwards.
void set_disk_fault(const DiskFault& f) {
    std::call_once(g_installed, install);
    std::lock_guard lock(g_mutex);
    g_fault = f;
}

DiskTally disk_tally() {
    std::lock_guard lock(g_mutex);
    return g_tally;
}

void reset_disk_tally() {
    std::lock_guard lock(g_mutex);
    g_tally = {};
}

}  // namespace testing_support
