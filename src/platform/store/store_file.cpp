#include "platform/store/store_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// rename() would silently replace a file set aside earlier in the same second.
bool rename_no_replace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;  // EINVAL: the filesystem lacks NOREPLACE
    if (exists(to)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The file for the lock: made owner-only here when absent, because SQLite
// would make it readable by everyone. Read-only where it cannot be written:
// a lock needs no write access, and the progress can still be read.
int open_for_lock(const std::string& path) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;  // EEXIST: another copy made it first
    }
    return -1;
}

}  // namespace

std::string make_parent_dirs(const std::string& path) {
    std::filesystem::path so_far;
    for (const auto& part : std::filesystem::path(path).parent_path()) {
        so_far /= part;
        // Owner-only: nobody else has any business reading the player's progress.
        if (mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST) {
            return "cannot create " + so_far.string() + ": " + std::strerror(errno);
        }
    }
    return {};
}

std::string unusable_reason(const std::string& path) {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "";
    if (errno == ENOENT && lstat(path.c_str(), &st) == 0) return "it is a link to nothing";
    if (errno == ENOENT) return {};
    return std::strerror(errno);
}

FileLock::Result FileLock::take(const std::string& path, std::string& why, int wait_ms) {
    constexpr int kPollMs = 10;
    release();
    const int fd = open_for_lock(path);
    if (fd < 0) {
        why = std::strerror(errno);
        return Result::Failed;
    }
    int rc = 0;
    for (int waited = 0; (rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK && waited < wait_ms;
         waited += kPollMs) {
        usleep(kPollMs * 1000);
    }
    if (rc != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Result::HeldByAnother;
        why = std::string("cannot lock it: ") + std::strerror(error);
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Held;
}

void FileLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
    fd_ = -1;
}

std::string move_aside(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path + ".corrupt-" + stamp;
    for (int n = 0; n < 1000; ++n) {
        const std::string to = n == 0 ? base : base + "-" + std::to_string(n);
        if (!rename_no_replace(path, to)) {
            if (errno == EEXIST) continue;
            return {};
        }
        // Its journal goes with it: it belongs to the old file, and SQLite would
        // otherwise delete it on meeting the fresh one.
        for (const char* suffix : kJournalSuffixes) {
            if (exists(path + suffix)) rename_no_replace(path + suffix, to + suffix);
        }
        return to;
    }
    errno = EEXIST;
    return {};
}

}  // namespace store
