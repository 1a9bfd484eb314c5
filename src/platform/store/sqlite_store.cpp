#include "platform/store/sqlite_store.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <limits>

#include <sqlite3.h>
#include <sys/resource.h>

namespace store {

namespace {

constexpr std::array<std::string_view, 3> kTypeNames = {"int", "float", "string"};  // by PrefType
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value, bits INTEGER) WITHOUT ROWID";
// The columns of that table as PRAGMA table_info lists them, '*' marking the key.
constexpr std::string_view kColumns = "key*,type,value,bits";
constexpr const char* kPut = "INSERT OR REPLACE INTO prefs(key, type, value, bits) VALUES(?1, ?2, ?3, ?4)";
// A row the game cannot read is moved here, as it was, with why: kept for
// whoever wants it back, and out of the way of the value the game writes next.
constexpr const char* kCreateSetApart =
    "CREATE TABLE IF NOT EXISTS prefs_set_apart(key TEXT NOT NULL, type, value, bits, why TEXT, at TEXT)";
constexpr const char* kSetApart =
    "INSERT INTO prefs_set_apart SELECT key, type, value, bits, ?2, datetime('now') FROM prefs WHERE key = ?1";
constexpr const char* kDropRow = "DELETE FROM prefs WHERE key = ?1";
constexpr int kLongestRetryGap = 32;  // commits; at 60 frames a second, about two retries a second
// How long opening waits, before the first frame, for a copy of the game that
// is ending to let go of the file, and for SQLite's locks of a moment (another
// connection's checkpoint as it closes, or its recovery of the log). Frames never wait.
constexpr int kOpenPatienceMs = 1000;
// How long the last save, as the game ends, waits for another program's lock:
// long enough for a transaction of a moment, short enough that quitting never hangs.
constexpr int kLastSavePatienceMs = 2000;
// The write-ahead log: a header, then one frame (a header and a page) per page
// written. Once it holds kCheckpointPages, the commit that brought it there
// copies them into the file (SQLite's checkpoint, its default size); the
// next one starts the log over. The log is kept long enough for that many and
// the transaction that crosses the mark.
constexpr int kLogHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
constexpr int kCheckpointPages = 1000;
constexpr int kLogPages = kCheckpointPages + 24;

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

// A row is ours only if its value has the storage its type says. Empty, or why not.
std::string parse_row(sqlite3_stmt* s, PrefValue& out) {
    const std::string_view type = column_text(s, 1);
    const auto known = std::find(kTypeNames.begin(), kTypeNames.end(), type);
    if (known == kTypeNames.end()) return "unknown type '" + std::string(type) + "'";
    out.type = static_cast<PrefType>(known - kTypeNames.begin());
    switch (out.type) {
        case PrefType::Int: {
            if (sqlite3_column_type(s, 2) != SQLITE_INTEGER) return "an int that holds no whole number";
            const sqlite3_int64 i = sqlite3_column_int64(s, 2);
            out.i = static_cast<int32_t>(i);
            return i == out.i ? "" : "an int beyond 32 bits";
        }
        case PrefType::Float: {
            const sqlite3_int64 bits = sqlite3_column_int64(s, 3);
            out.f = std::bit_cast<float>(static_cast<uint32_t>(bits));
            const bool ok = sqlite3_column_type(s, 3) == SQLITE_INTEGER && bits >= 0 &&
                            bits <= std::numeric_limits<uint32_t>::max();
            return ok ? "" : "a float without its bits";
        }
        case PrefType::String:
            out.s = column_text(s, 2);
            return sqlite3_column_type(s, 2) == SQLITE_TEXT ? "" : "a string that holds no text";
    }
    return "unknown type";
}

bool is_corruption(int code) {
    code &= 0xff;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// No room to write: a full disk, or a file at the size limit set for the
// game (ulimit -f), which the system refuses with EFBIG as it refuses a full
// disk with ENOSPC. SQLite calls a short write full and a refused one an I/O error.
bool out_of_room(int code, int system_errno) {
    return (code & 0xff) == SQLITE_FULL ||
           (code == SQLITE_IOERR_WRITE && (system_errno == EFBIG || system_errno == ENOSPC));
}

bool size_limited() {
    rlimit limit{};
    return getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
}

// SQLite's words for the troubles a player can do something about, in the player's words.
struct PlainWords {
    int code;
    const char* words;
};
constexpr PlainWords kPlainWords[] = {
    {SQLITE_BUSY, "another program is writing to the file"},
    {SQLITE_LOCKED, "another program is writing to the file"},
    {SQLITE_READONLY, "the file cannot be written"},
};

std::string in_words(int code, int system_errno, const std::string& sqlite_words) {
    if (out_of_room(code, system_errno)) {
        return system_errno == EFBIG || (system_errno != ENOSPC && size_limited())
                   ? "the file has reached the size limit set for the game (ulimit -f)"
                   : "the disk is full";
    }
    for (const PlainWords& w : kPlainWords) {
        if ((code & 0xff) == w.code) return w.words;
    }
    return sqlite_words;
}

int ms_until(std::chrono::steady_clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

// A path as a file: URI, for the immutable open.
std::string file_uri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Grows the log to kLogPages frames with zeros, written and synced now, at
// open. A commit then writes its frames over blocks the log already has, and
// their one sync changes no file size: the file system writes the data alone,
// with no inode or journal of its own behind it. Zeros past the last frame are
// no frame to SQLite, which reads a log up to the first frame that fails its
// check. Best effort: a log that cannot grow now grows as commits need it.
void presize_log(sqlite3* db) {
    sqlite3_file* log = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log || !log->pMethods) {
        return;
    }
    Stmt page = prepare(db, "PRAGMA page_size");
    if (!page || sqlite3_step(page.get()) != SQLITE_ROW) return;
    const sqlite3_int64 wanted =
        kLogHeaderBytes + kLogPages * (kFrameHeaderBytes + sqlite3_column_int64(page.get(), 0));
    sqlite3_int64 size = 0;
    if (log->pMethods->xFileSize(log, &size) != SQLITE_OK || size >= wanted) return;
    static constexpr std::array<char, 64 * 1024> kZeros{};
    while (size < wanted) {
        const int n = static_cast<int>(std::min<sqlite3_int64>(kZeros.size(), wanted - size));
        if (log->pMethods->xWrite(log, kZeros.data(), n, size) != SQLITE_OK) return;
        size += n;
    }
    log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
}

}  // namespace

struct SqliteStore::Connection {
    Db db;  // first, so it closes after the statements are finalized
    Stmt begin, put, commit, rollback, set_apart, drop_row;
    int error = SQLITE_OK;  // of the latest failure
    int system_error = 0;   // the errno behind it, where the system refused

    // Opens without creating: the file is there (FileLock made it). Reads wait
    // up to patience_ms for another connection's lock.
    static std::unique_ptr<Connection> open(const std::string& name, int flags, int patience_ms, std::string& why) {
        auto conn = std::make_unique<Connection>();
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
        conn->db.reset(raw);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(raw, 1);
            sqlite3_busy_timeout(raw, patience_ms);
            // The write-ahead log stays between runs, so a run's first commits cost what its later ones do.
            int persist = 1;
            sqlite3_file_control(raw, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            return conn;
        }
        why = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    std::string failed() {
        error = sqlite3_extended_errcode(db.get());
        system_error = sqlite3_system_errno(db.get());
        return in_words(error, system_error, sqlite3_errmsg(db.get()));
    }
    bool out_of_room() const { return store::out_of_room(error, system_error); }
};

// What reading a file found.
struct SqliteStore::Reading {
    enum class Verdict { Ours, Corrupt, NotOurs, Unreadable };
    Verdict verdict = Verdict::Ours;
    std::string why;
    Map values;
    std::vector<std::pair<std::string, std::string>> bad_rows;  // key, why

    static Reading of(sqlite3* db) {
        Reading r;
        r.read(db);
        return r;
    }

private:
    void fail(sqlite3* db) {
        verdict = is_corruption(sqlite3_extended_errcode(db)) ? Verdict::Corrupt : Verdict::Unreadable;
        why = sqlite3_errmsg(db);
    }
    void read(sqlite3* db) {
        Stmt check = prepare(db, "PRAGMA integrity_check(1)");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return fail(db);
        if (const std::string_view result = column_text(check.get(), 0); result != "ok") {
            verdict = Verdict::Corrupt;
            why = "integrity check: " + std::string(result);
            return;
        }
        if (!read_schema(db) || verdict != Verdict::Ours || !has_table) return;
        Stmt rows = prepare(db, "SELECT key, type, value, bits FROM prefs");
        if (!rows) return fail(db);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            PrefValue value;
            std::string key(column_text(rows.get(), 0));
            if (std::string bad = parse_row(rows.get(), value); !bad.empty()) {
                bad_rows.emplace_back(std::move(key), std::move(bad));
            } else {
                values.emplace(std::move(key), std::move(value));
            }
        }
        if (rc != SQLITE_DONE) fail(db);
    }
    // Ours: no tables yet, or a prefs table with our columns. Leaves verdict NotOurs otherwise.
    bool read_schema(sqlite3* db) {
        Stmt tables = prepare(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
        if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return fail(db), false;
        const int table_count = sqlite3_column_int(tables.get(), 0);
        Stmt info = prepare(db, "PRAGMA table_info(prefs)");
        if (!info) return fail(db), false;
        std::string columns;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            if (!columns.empty()) columns += ',';
            columns += column_text(info.get(), 1);
            if (sqlite3_column_int(info.get(), 5) != 0) columns += '*';
        }
        if (rc != SQLITE_DONE) return fail(db), false;
        has_table = !columns.empty();
        if (table_count > 0 && columns.empty()) {
            verdict = Verdict::NotOurs;
            why = "it holds other tables and no prefs table";
        } else if (has_table && columns != kColumns) {
            verdict = Verdict::NotOurs;
            why = "its prefs table has the columns " + columns;
        }
        return true;
    }

public:
    bool has_table = false;
};

SqliteStore::SqliteStore(const std::string& path, WarningSink warn) {
    path_ = path;
    warn_ = std::move(warn);
    state_ = StoreState::Ok;
    open_file();
}

SqliteStore::~SqliteStore() {
    writer_.reset();  // SQLite lets go of the file before the lock does
}

void SqliteStore::open_file() {
    std::string why = make_parent_dirs(path_);
    if (why.empty()) why = unusable_reason(path_);
    if (!why.empty()) return cannot_save(why);
    switch (lock_.take(path_, why, kOpenPatienceMs)) {
        case FileLock::Result::Failed: return cannot_save(why);
        case FileLock::Result::HeldByAnother: return open_held_by_another();
        case FileLock::Result::Held: break;
    }
    std::unique_ptr<Connection> conn = Connection::open(path_, SQLITE_OPEN_READWRITE, kOpenPatienceMs, why);
    Reading r = conn ? Reading::of(conn->db.get()) : Reading{Reading::Verdict::Unreadable, why, {}, {}};
    switch (r.verdict) {
        case Reading::Verdict::Corrupt: conn.reset(); return set_aside_and_start_fresh(r.why);
        case Reading::Verdict::NotOurs: return leave_alone(r.why);
        case Reading::Verdict::Unreadable: {
            // Its journal may be out of reach: the file alone still holds what was
            // last checkpointed, and the player plays from that. It may lack the
            // latest progress, so it is never written over until the whole file
            // reads the same (reconnect).
            conn.reset();
            std::string ignored;
            auto plain = Connection::open(file_uri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, 0, ignored);
            if (plain) {
                Reading main_only = Reading::of(plain->db.get());
                if (main_only.verdict == Reading::Verdict::Ours) {
                    adopt(main_only);
                    loaded_ = false;
                    read_in_part_ = values_;
                }
            }
            return cannot_save(r.why);
        }
        case Reading::Verdict::Ours: break;
    }
    adopt(r);
    if (std::string cannot = start_writing(std::move(conn)); !cannot.empty()) cannot_save(cannot);
}

void SqliteStore::open_held_by_another() {
    state_ = StoreState::Locked;
    give_up_ = true;
    why_not_saved_ = "another copy of the game holds the file";
    std::string why;
    if (auto conn = Connection::open(path_, SQLITE_OPEN_READONLY, kOpenPatienceMs, why)) {
        Reading r = Reading::of(conn->db.get());
        if (r.verdict == Reading::Verdict::Ours) adopt(r);
        why = r.why;
    }
    if (loaded_) {
        notice("Another copy of the game is using your progress: this one plays from what it read and saves nothing (" +
               path_ + ").");
    } else {
        notice("Another copy of the game is using your progress, and it could not be read (" + why +
               "): this one starts from scratch and saves nothing (" + path_ + ").");
    }
}

void SqliteStore::set_aside_and_start_fresh(const std::string& why) {
    lock_.release();
    const std::string aside = move_aside(path_);
    if (aside.empty()) {
        give_up_ = true;
        return cannot_save(why + "; it could not be moved aside: " + std::strerror(errno));
    }
    kept_ = aside;
    state_ = settled_ = StoreState::MovedAside;
    loaded_ = true;  // nothing to load: the fresh file is empty
    notice("Your saved progress is damaged (" + why + "): the game started fresh, and the old file is kept as " +
           aside + ".");
    std::string cannot;
    if (lock_.take(path_, cannot) != FileLock::Result::Held) return cannot_save(cannot);
    if (auto conn = Connection::open(path_, SQLITE_OPEN_READWRITE, 0, cannot)) cannot = start_writing(std::move(conn));
    if (!cannot.empty()) cannot_save(cannot);
}

void SqliteStore::leave_alone(const std::string& why) {
    lock_.release();
    state_ = StoreState::Memory;
    give_up_ = true;
    why_not_saved_ = "the file belongs to another program";
    notice("The progress file belongs to another program (" + why +
           "): it is left untouched, and this run's progress is not saved (" + path_ + ").");
}

void SqliteStore::cannot_save(const std::string& why) {
    state_ = give_up_ ? StoreState::Memory : StoreState::ReadOnly;
    failing_ = true;
    why_not_saved_ = why;
    if (give_up_) {
        notice("Progress cannot be saved (" + why + "): this run's progress is kept in memory only (" + path_ + ").");
    } else if (loaded_) {
        notice("Progress cannot be saved right now (" + why + "); it is loaded, and the game keeps trying (" + path_ +
               ").");
    } else if (!read_in_part_.empty()) {
        notice("Progress cannot be saved right now (" + why +
               "); what could be read is loaded, and the game keeps trying, never saving over what it did not read (" +
               path_ + ").");
    } else {
        notice("Saved progress cannot be read right now (" + why +
               "): the game starts from scratch, keeps trying, and never saves over what it did not read (" + path_ +
               ").");
    }
}

void SqliteStore::adopt(Reading& r) {
    values_ = std::move(r.values);
    ++revision_;
    loaded_ = true;
    for (auto& [key, why] : r.bad_rows) {
        notice("The saved " + key + " could not be read (" + why + "): it was set apart and its default is used.");
    }
    set_apart_ = std::move(r.bad_rows);
}

std::string SqliteStore::start_writing(std::unique_ptr<Connection> conn) {
    sqlite3* db = conn->db.get();
    if (sqlite3_db_readonly(db, "main") == 1) return "the file cannot be written";
    // A frame never waits for another program's transaction: the commit is retried later.
    sqlite3_busy_timeout(db, 0);
    // WAL with full sync: a commit writes its frames to the log and syncs the
    // log once (fdatasync), so a purchase the player saw survives a power cut,
    // not only a crash. The file itself is synced only by checkpoints.
    Stmt mode = prepare(db, "PRAGMA journal_mode=WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return conn->failed();
    if (column_text(mode.get(), 0) != "wal") return "no journal can be kept beside it";
    mode.reset();
    if (sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return conn->failed();
    }
    // The log kept from the last run is read as unsaved to the file; once it is,
    // this run's first commit writes over its start instead of growing it.
    sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    sqlite3_wal_autocheckpoint(db, kCheckpointPages);
    presize_log(db);
    conn->begin = prepare(db, "BEGIN IMMEDIATE");
    conn->put = prepare(db, kPut);
    conn->commit = prepare(db, "COMMIT");
    conn->rollback = prepare(db, "ROLLBACK");
    conn->drop_row = prepare(db, kDropRow);
    if (!conn->begin || !conn->put || !conn->commit || !conn->rollback || !conn->drop_row) return conn->failed();
    // The log then starts over at its first write, which also writes and syncs
    // its header: done here, with a write of nothing new, not in a frame, and
    // through the transaction statements a commit runs, whose first run costs
    // more than later ones. It is the last thing opening does to the log: a
    // look at the log's size after it would make the first commit's write
    // change the log's times (the file system then stamps the write to the
    // nanosecond), and on some file systems that costs its sync a second
    // write, of the log's inode.
    if (run(db, conn->begin.get()).empty()) {
        sqlite3_exec(db, "PRAGMA user_version = 0", nullptr, nullptr, nullptr);
        run(db, conn->commit.get());
        if (!sqlite3_get_autocommit(db)) run(db, conn->rollback.get());
    }
    writer_ = std::move(conn);
    if (!set_apart_.empty()) {
        if (std::string why = write_rows(values_, {}); !why.empty()) {
            writer_.reset();
            return why;
        }
    }
    return {};
}

// The trouble may have passed: open the file again. A run that did not read
// the whole file writes to it only if it holds just what this run read of it
// (nothing, when it read nothing).
bool SqliteStore::reconnect(int patience_ms) {
    std::string why;
    if (!lock_.held()) {
        why = make_parent_dirs(path_);
        if (why.empty()) why = unusable_reason(path_);
        if (!why.empty()) return why_not_saved_ = why, false;
        switch (lock_.take(path_, why)) {
            case FileLock::Result::Failed: return why_not_saved_ = why, false;
            case FileLock::Result::HeldByAnother:
                state_ = StoreState::Locked;
                give_up_ = true;
                why_not_saved_ = "another copy of the game holds the file";
                notice("Another copy of the game is using your progress: this run's progress is not saved (" + path_ +
                       ").");
                return false;
            case FileLock::Result::Held: break;
        }
    }
    std::unique_ptr<Connection> conn = Connection::open(path_, SQLITE_OPEN_READWRITE, patience_ms, why);
    if (!conn) return why_not_saved_ = why, false;
    if (!loaded_) {
        Reading r = Reading::of(conn->db.get());
        if (r.verdict != Reading::Verdict::Ours) return why_not_saved_ = r.why, false;
        if (!holds_just(r)) {
            give_up_ = true;
            state_ = StoreState::Memory;
            why_not_saved_ = "the file holds progress this run did not read";
            notice("Saved progress turned up that this run did not read: this run's progress is not saved over it (" +
                   path_ + ").");
            return false;
        }
        loaded_ = true;
        read_in_part_.clear();
    }
    why = start_writing(std::move(conn));
    if (!why.empty()) why_not_saved_ = why;
    return why.empty();
}

bool SqliteStore::holds_just(const Reading& r) const {
    const auto same_row = [&](const auto& row) {
        const auto it = read_in_part_.find(row.first);
        return it != read_in_part_.end() && same_value(it->second, row.second);
    };
    const auto same_bad_row = [](const auto& a, const auto& b) { return a.first == b.first; };
    return r.values.size() == read_in_part_.size() && std::all_of(r.values.begin(), r.values.end(), same_row) &&
           std::equal(r.bad_rows.begin(), r.bad_rows.end(), set_apart_.begin(), set_apart_.end(), same_bad_row);
}

bool SqliteStore::retry_due() {
    if (retry_wait_ > 0) {
        --retry_wait_;
        return false;
    }
    retry_wait_ = retry_gap_;
    retry_gap_ = std::min(kLongestRetryGap, retry_gap_ * 2);
    return true;
}

bool SqliteStore::write_batch(const Map& values, const KeySet& keys) {
    if (give_up_) return false;
    if (failing_ && !retry_due()) return false;
    return attempt(values, keys, std::chrono::steady_clock::now(), false);
}

// Whatever ends the session, the last save goes in if it can: a trouble that
// passed a frame ago must not cost the player what they did meanwhile.
bool SqliteStore::write_last_batch(const Map& values, const KeySet& keys) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLastSavePatienceMs);
    for (int tries = 0; tries < 2; ++tries) {
        if (give_up_) return false;
        if (attempt(values, keys, until, true)) return true;
    }
    return false;
}

bool SqliteStore::attempt(const Map& values, const KeySet& keys, std::chrono::steady_clock::time_point until,
                          bool last) {
    if (!writer_ && !reconnect(ms_until(until))) return false;
    sqlite3* db = writer_->db.get();
    sqlite3_busy_timeout(db, ms_until(until));
    const std::string why = write_rows(values, keys);
    sqlite3_busy_timeout(db, 0);
    if (why.empty()) {
        if (failing_) notice("Progress is being saved again.");
        failing_ = false;
        state_ = settled_;
        why_not_saved_.clear();
        retry_gap_ = 1;
        retry_wait_ = 0;
        return true;
    }
    if (!failing_ && !last) {
        notice("Progress cannot be saved right now (" + why + "); the game keeps trying (" + path_ + ").");
    }
    failing_ = true;
    state_ = StoreState::ReadOnly;
    why_not_saved_ = why;
    if (writer_->out_of_room()) {
        // The log may have filled the room left: copied into the file, it starts
        // over at its beginning with the next commit and needs no more.
        sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return false;
    }
    // Busy or locked pass by themselves; anything else may need the file opened afresh.
    const int code = writer_->error & 0xff;
    if (code != SQLITE_BUSY && code != SQLITE_LOCKED) writer_.reset();
    return false;
}

std::string SqliteStore::write_rows(const Map& values, const KeySet& keys) {
    Connection& c = *writer_;
    sqlite3* db = c.db.get();
    auto abandon = [&](const std::string& why) {
        std::string words = c.failed();  // read before the rollback, which has errors of its own
        if (!sqlite3_get_autocommit(db)) run(db, c.rollback.get());
        return words.empty() ? why : words;
    };
    if (std::string why = run(db, c.begin.get()); !why.empty()) return abandon(why);
    for (const auto& [key, bad] : set_apart_) {
        if (!c.set_apart) {
            if (sqlite3_exec(db, kCreateSetApart, nullptr, nullptr, nullptr) != SQLITE_OK) return abandon(sqlite3_errmsg(db));
            c.set_apart = prepare(db, kSetApart);
            if (!c.set_apart) return abandon(sqlite3_errmsg(db));
        }
        sqlite3_bind_text(c.set_apart.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(c.set_apart.get(), 2, bad.data(), static_cast<int>(bad.size()), SQLITE_STATIC);
        if (std::string why = run(db, c.set_apart.get()); !why.empty()) return abandon(why);
        sqlite3_bind_text(c.drop_row.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (std::string why = run(db, c.drop_row.get()); !why.empty()) return abandon(why);
    }
    for (const std::string& key : keys) {
        sqlite3_bind_text(c.put.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        bind_value(c.put.get(), values.find(key)->second);
        if (std::string why = run(db, c.put.get()); !why.empty()) return abandon(why);
    }
    if (std::string why = run(db, c.commit.get()); !why.empty()) return abandon(why);
    set_apart_.clear();
    return {};
}

}  // namespace store
