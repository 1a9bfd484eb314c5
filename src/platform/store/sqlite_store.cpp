#include "platform/store/sqlite_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

namespace store {

namespace {

constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};  // by PrefType
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, bits INTEGER) WITHOUT ROWID";
// The columns of that table as PRAGMA table_info lists them, '*' marking the key.
constexpr std::string_view kColumns = "key*,type,value,bits";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(key, type, value, bits) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kJournalSuffixes[] = {"-wal", "-shm", "-journal"};
// Long enough to ride out another instance's commit, short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 100;

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalize {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Stmt = std::unique_ptr<sqlite3_stmt, Finalize>;

Stmt prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
    return Stmt(s);
}

// Steps a statement to its end and leaves it ready for reuse. Empty on success.
std::string run(sqlite3* db, sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    std::string why = rc == SQLITE_DONE || rc == SQLITE_ROW ? "" : sqlite3_errmsg(db);
    sqlite3_reset(s);
    return why;
}

std::string_view column_text(sqlite3_stmt* s, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string_view();
}

// The value column is for people reading the file with the sqlite3 tool: the
// float's shortest decimal shows as 0.1, not 0.100000001490116. We load bits.
double readable(float f) {
    char buf[32];
    char* end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

void bind_value(sqlite3_stmt* s, const PrefValue& v) {
    const std::string_view type = kTypeNames[static_cast<size_t>(v.type)];
    sqlite3_bind_text(s, 2, type.data(), static_cast<int>(type.size()), SQLITE_STATIC);
    sqlite3_bind_null(s, 4);
    switch (v.type) {
        case PrefType::Int: sqlite3_bind_int(s, 3, v.i); break;
        case PrefType::Float:
            sqlite3_bind_double(s, 3, readable(v.f));
            sqlite3_bind_int64(s, 4, std::bit_cast<uint32_t>(v.f));
            break;
        case PrefType::String:
            sqlite3_bind_text(s, 3, v.s.data(), static_cast<int>(v.s.size()), SQLITE_STATIC);
            break;
    }
}

// A row is ours only if its value has the storage its type says.
bool parse_row(sqlite3_stmt* s, PrefValue& out) {
    const std::string_view type = column_text(s, 1);
    const auto known = std::find(kTypeNames.begin(), kTypeNames.end(), type);
    if (known == kTypeNames.end()) return false;
    out.type = static_cast<PrefType>(known - kTypeNames.begin());
    switch (out.type) {
        case PrefType::Int: {
            const sqlite3_int64 i = sqlite3_column_int64(s, 2);
            out.i = static_cast<int32_t>(i);
            return sqlite3_column_type(s, 2) == SQLITE_INTEGER && i == out.i;
        }
        case PrefType::Float: {
            const sqlite3_int64 bits = sqlite3_column_int64(s, 3);
            out.f = std::bit_cast<float>(static_cast<uint32_t>(bits));
            return sqlite3_column_type(s, 3) == SQLITE_INTEGER && bits >= 0 &&
                   bits <= std::numeric_limits<uint32_t>::max();
        }
        case PrefType::String:
            out.s = column_text(s, 2);
            return sqlite3_column_type(s, 2) == SQLITE_TEXT;
    }
    return false;
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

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

// Moves the file, with its journal files, to <path>.corrupt-<UTC time>[-n].
// Returns the new name, or empty with errno set.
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

}  // namespace

struct SqliteStore::Connection {
    Db db;  // first, so it closes after the statements are finalized
    Stmt begin, put, commit, rollback;
};

SqliteStore::SqliteStore(const std::string& path, WarningSink warn) {
    path_ = path;
    warn_ = std::move(warn);
    OpenError error{false, make_parent_dirs(path)};
    if (error.why.empty()) error = connect();
    if (error.why.empty()) {
        state_ = StoreState::Ok;
        return;
    }

    if (error.corrupt && exists(path)) {
        const std::string aside = move_aside(path);
        const int move_error = errno;
        if (aside.empty()) {
            error.why += std::string("; could not move it aside: ") + std::strerror(move_error);
        } else {
            values_.clear();
            kept_ = aside;
            state_ = StoreState::MovedAside;
            notice("Saved progress in " + path + " could not be read (" + error.why + "). It was kept as " + aside +
                   " and the game started fresh.");
            error = connect();
            if (error.why.empty()) return;
        }
    }
    failing_ = true;  // this notice stands for every commit that follows
    state_ = StoreState::ReadOnly;
    notice("Progress cannot be saved to " + path + " (" + error.why + "); it is kept for this run only.");
}

SqliteStore::~SqliteStore() = default;

SqliteStore::OpenError SqliteStore::connect() {
    if (!exists(path_)) {
        // Made here because SQLite would make it readable by everyone.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
    }
    auto conn = std::make_unique<Connection>();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    conn->db.reset(raw);
    sqlite3* db = conn->db.get();
    if (rc != SQLITE_OK) return sqlite_error(db);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Only reads until the file is known good, so a file set aside is as we found it.
    if (OpenError e = load(db); !e.why.empty()) return e;
    // WAL with full sync: one fsync per commit, and a purchase the player saw
    // survives a power cut, not only a crash.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return sqlite_error(db);
    }

    conn->begin = prepare(db, "BEGIN IMMEDIATE");
    conn->put = prepare(db, kPut);
    conn->commit = prepare(db, "COMMIT");
    conn->rollback = prepare(db, "ROLLBACK");
    if (!conn->begin || !conn->put || !conn->commit || !conn->rollback) return sqlite_error(db);
    conn_ = std::move(conn);
    return {};
}

// Busy or full is no reason to move a file aside; a file SQLite cannot read as a database is.
SqliteStore::OpenError SqliteStore::sqlite_error(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const bool bad_file = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
    return {bad_file, sqlite3_errmsg(db)};
}

// Fills values_ from the file, or leaves values_ as it was and says what is wrong.
SqliteStore::OpenError SqliteStore::load(sqlite3* db) {
    Stmt check = prepare(db, "PRAGMA integrity_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return sqlite_error(db);
    if (const std::string_view result = column_text(check.get(), 0); result != "ok") {
        return {true, "integrity check: " + std::string(result)};
    }

    Stmt info = prepare(db, "PRAGMA table_info(prefs)");
    if (!info) return sqlite_error(db);
    std::string columns;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        if (!columns.empty()) columns += ',';
        columns += column_text(info.get(), 1);
        if (sqlite3_column_int(info.get(), 5) != 0) columns += '*';
    }
    if (rc != SQLITE_DONE) return sqlite_error(db);
    if (columns.empty()) return {};  // a new file: connect() makes the table
    if (columns != kColumns) return {true, "unexpected prefs columns " + columns};

    Stmt rows = prepare(db, "SELECT key, type, value, bits FROM prefs");
    if (!rows) return sqlite_error(db);
    Map loaded;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        PrefValue value;
        const std::string_view key = column_text(rows.get(), 0);
        if (!parse_row(rows.get(), value)) return {true, "malformed row for key '" + std::string(key) + "'"};
        loaded.emplace(key, std::move(value));
    }
    if (rc != SQLITE_DONE) return sqlite_error(db);
    values_ = std::move(loaded);
    return {};
}

bool SqliteStore::write_batch(const Map& values, const KeySet& keys) {
    if (!conn_) return false;  // already warned at open
    const std::string why = write_rows(values, keys);
    if (why.empty()) {
        if (failing_) notice("Progress is being saved again.");
        failing_ = false;
        if (state_ == StoreState::ReadOnly) state_ = StoreState::Ok;
        return true;
    }
    if (!failing_) notice("Progress cannot be saved to " + path_ + " right now (" + why + "); the game keeps trying.");
    failing_ = true;
    if (state_ == StoreState::Ok) state_ = StoreState::ReadOnly;
    return false;
}

std::string SqliteStore::write_rows(const Map& values, const KeySet& keys) {
    sqlite3* db = conn_->db.get();
    auto abandon = [&](std::string why) {
        if (!sqlite3_get_autocommit(db)) run(db, conn_->rollback.get());
        return why;
    };
    if (std::string why = run(db, conn_->begin.get()); !why.empty()) return abandon(why);
    sqlite3_stmt* put = conn_->put.get();
    for (const std::string& key : keys) {
        sqlite3_bind_text(put, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        bind_value(put, values.find(key)->second);
        if (std::string why = run(db, put); !why.empty()) return abandon(why);
    }
    if (std::string why = run(db, conn_->commit.get()); !why.empty()) return abandon(why);
    return {};
}

}  // namespace store
