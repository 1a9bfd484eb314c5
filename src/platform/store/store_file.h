#pragma once
// The store's file as the file system sees it, before SQLite looks inside: the
// folders above it, what stands at its path, the one-writer lock, and setting
// a damaged file aside.

#include <string>

namespace store {

// Makes the missing folders above the file, owner-only. Empty, or why not.
std::string make_parent_dirs(const std::string& path);

// Why nothing at this path can be the store (a folder, a link to nothing);
// empty when it is a file, or nothing is there yet.
std::string unusable_reason(const std::string& path);

// One copy of the game writes a store: the first to open it holds this lock
// for as long as it runs. A second copy finds it held. The lock is the file
// system's (flock), apart from SQLite's own locks, so the sqlite3 tool and
// other readers never meet it.
class FileLock {
public:
    enum class Result { Held, HeldByAnother, Failed };
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { release(); }

    // Opens the file (creating it owner-only when absent) and locks it,
    // waiting up to `wait_ms` for a copy that holds it to let go (a copy just
    // stopped still holds it while it saves and ends). On Failed, `why` says
    // what stood in the way.
    Result take(const std::string& path, std::string& why, int wait_ms = 0);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// Moves the file, with its journal files, to <path>.corrupt-<UTC time>[-n],
// never replacing anything. Returns the new name, or empty with errno set.
std::string move_aside(const std::string& path);

}  // namespace store
