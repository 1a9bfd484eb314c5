/*
 * Exercises a preference store kept in a SQLite file: typed round trips, crashes, disk faults,
 * locks between copies, and the last save as a game ends. The fixture gives a test a temporary
 * folder and an open() that gathers the store's warnings, so a test can check what was told as
 * well as what was saved. What reached the disk is read back through separate SQLite connections
 * or as raw bytes, not through the store under test. Faults come as tables of functions: one makes
 * the trouble and leaves whatever sustains it in a Trouble, the test saves through it, then it is
 * released and the file is opened again. A store has to be closed before the same path is
 * reopened, because two open at once count as two copies of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/game.h"
#include "platform/store/preference_store.h"
#include "support/faulty_vfs.h"

namespace fs = std::filesystem;
using store::PreferenceStore;
using store::PrefType;
using store::StoreState;

namespace {

// GoogleTest builds a new fixture object for each test, so the folder is fresh and the list of
// warnings starts empty.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's in place. That is why the string is mutable,
        // and why dir_ is taken from it only after the call.
        std::string tmpl = (fs::temp_directory_path() / "store_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "prefs.db").string();
    }
    // Runs after the test body has returned, when the stores held in its local variables are
    // already closed.
    void TearDown() override { fs::remove_all(dir_); }

    // The callback keeps a pointer to the fixture, so a store opened here must not outlive the
    // test. The stores opened in one test share one list, which is why tests that look at a single
    // store's warnings inside a loop clear it first.
    std::unique_ptr<PreferenceStore> open(const std::string& path) {
        return PreferenceStore::open(path, [this](const std::string& w) { warnings_.push_back(w); });
    }
    std::unique_ptr<PreferenceStore> open() { return open(path_); }

    fs::path dir_;
    std::string path_;
    std::vector<std::string> warnings_;
};

// Counts by visiting, so it covers what the store holds in memory, whether committed or not.
size_t count_keys(const PreferenceStore& s) {
    size_t n = 0;
    s.for_each([&](const std::string&, const store::PrefValue&) { ++n; });
    return n;
}

// Rows of a query on the file through a connection of its own, as "a|b|c".
std::vector<std::string> query(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::vector<std::string> rows;
    char* err = nullptr;
    // A lambda without captures converts to the C callback SQLite wants, so the list of rows
    // travels through the void pointer. The callback runs once per result row, and statements
    // without results, such as CREATE TRIGGER, leave the list empty. Returning anything but 0
    // would abort the query.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int n, char** values, char**) {
            std::string row;
            // SQLite passes a null pointer for an SQL NULL, and building a std::string from that
            // is undefined, so the word NULL stands in. Two columns holding TotalCoins and 100
            // become "TotalCoins|100".
            for (int i = 0; i < n; ++i) row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            return 0;
        },
        &rows, &err);
    EXPECT_EQ(err, nullptr) << err << " in " << sql;
    // The message belongs to SQLite's allocator and has to go back to it; with no error the
    // pointer is null and this does nothing.
    sqlite3_free(err);
    sqlite3_close(db);
    return rows;
}

// A folder or a missing file gives a fixed text instead of bytes, so a comparison of before and
// after also notices a file that vanished or became a folder. A link to nothing reads as "(none)",
// since the check follows links.
std::string read_file(const fs::path& p) {
    if (!fs::is_regular_file(p)) return fs::is_directory(p) ? "(a folder)" : "(none)";
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

mode_t mode_of(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    // Drops the file type bits and keeps the read, write and execute bits for owner, group and
    // others, which can then be compared with an octal number such as 0600.
    return st.st_mode & 0777;
}

// Commits until one goes through, as frames do while a fault passes.
bool commit_soon(PreferenceStore& s) {
    // After failures the store spaces out its retries, so the first commit once a fault has passed
    // may still return false. There is no sleep here: the wait has to run out within a hundred
    // calls.
    for (int i = 0; i < 100; ++i) {
        if (s.commit()) return true;
    }
    return false;
}

// Builds a float from its exact bits, the only practical way to name one particular NaN or a minus
// zero in a table.
float float_bits(uint32_t bits) { return std::bit_cast<float>(bits); }

// Tricky keys and values, each type at its edges.
struct Entry {
    // Only the value field that matches the type is used; the others keep their defaults. The
    // three helpers below fill the struct by position, so the order of the fields must not change
    // without them.
    std::string key;
    PrefType type;
    int32_t i = 0;
    uint32_t bits = 0;
    std::string s;
};
Entry int_pref(std::string key, int32_t v) { return {std::move(key), PrefType::Int, v, 0, {}}; }
Entry float_pref(std::string key, uint32_t bits) { return {std::move(key), PrefType::Float, 0, bits, {}}; }
Entry string_pref(std::string key, std::string v) { return {std::move(key), PrefType::String, 0, 0, std::move(v)}; }

// Built once and shared, so the list written before a reopen is the very list checked after it.
// The keys must stay distinct, because the round trip test expects as many keys in the store as
// there are entries here. Several strings are there to catch a conversion: "007" must not come
// back as 7, and the word NULL must not become an absent value.
const std::vector<Entry>& tricky_entries() {
    static const std::vector<Entry> entries = {
        int_pref("Zero", 0),
        int_pref("Negative", -1),
        int_pref("IntMin", INT32_MIN),
        int_pref("IntMax", INT32_MAX),
        float_pref("PlusZero", 0x00000000),
        float_pref("MinusZero", 0x80000000),
        float_pref("Tenth", 0x3dcccccd),
        float_pref("NanPayload", 0x7fc12345),
        float_pref("NegativeSignallingNan", 0xffa00001),
        float_pref("SmallestDenormal", 0x00000001),
        float_pref("LargestDenormal", 0x007fffff),
        float_pref("FltMax", 0x7f7fffff),
        float_pref("MinusInfinity", 0xff800000),
        string_pref("Empty", ""),
        string_pref("Quotes", "it's \"quoted\" ''"),
        string_pref("Newlines", "line1\nline2\r\n\ttab "),
        string_pref("Unicode", "Ñandú 日本語 🏍️"),
        string_pref("Injection", "x'); DROP TABLE prefs;--"),
        string_pref("LooksNumeric", "007"),
        string_pref("TheWordNull", "NULL"),
        string_pref("Long", std::string(100000, 'x')),
        int_pref("key with spaces", 7),
        int_pref("ключ", 8),
        float_pref("BestTimeFloatAVeryLongSceneName", 0x42f6e979),
    };
    return entries;
}

void write_entry(PreferenceStore& s, const Entry& e) {
    switch (e.type) {
        case PrefType::Int: s.set_int(e.key, e.i); break;
        case PrefType::Float: s.set_float(e.key, float_bits(e.bits)); break;
        case PrefType::String: s.set_string(e.key, e.s); break;
    }
}

void expect_entry(const PreferenceStore& s, const Entry& e) {
    const store::PrefValue* v = s.find(e.key);
    // An ASSERT in a helper leaves only the helper. The calling test goes on to its next entry, so
    // one missing key does not hide the others.
    ASSERT_NE(v, nullptr) << e.key;
    ASSERT_EQ(v->type, e.type) << e.key;
    switch (e.type) {
        // The fallbacks 12345, 1.0f and "fallback" appear in none of the entries, so a read that
        // missed cannot pass for a stored value.
        case PrefType::Int: EXPECT_EQ(s.get_int(e.key, 12345), e.i) << e.key; break;
        case PrefType::Float:
            // Compared as bits, because as floats a NaN is unequal even to itself while minus zero
            // equals plus zero; the first would always fail and the second would hide a lost sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(s.get_float(e.key, 1.0f)), e.bits) << e.key;
            break;
        case PrefType::String: EXPECT_EQ(s.get_string(e.key, "fallback"), e.s) << e.key; break;
    }
}

}  // namespace

TEST_F(StoreTest, EveryTypeRoundTripsExactlyAcrossReopen) {
    {
        // The inner block closes this store before the next one opens. Were it still open, the
        // second would be another copy on a locked file.
        auto s = open();
        for (const Entry& e : tricky_entries()) write_entry(*s, e);
        // This first check reads values not yet committed, so a failure here points at memory, and
        // one after the reopen points at the file.
        for (const Entry& e : tricky_entries()) expect_entry(*s, e);
        ASSERT_TRUE(s->commit());
    }
    auto s = open();
    EXPECT_EQ(count_keys(*s), tricky_entries().size());
    for (const Entry& e : tricky_entries()) expect_entry(*s, e);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, FileReadsPlainlyWithTheSqliteTool) {
    auto s = open();
    s->set_int("TotalCoins", 620);
    s->set_float("BestTime", 0.1f);
    s->set_string("PlayerName", "Ada");
    ASSERT_TRUE(s->commit());
    // The float has to show as 0.1 in the file. Widened to a double, 0.1f would print as
    // 0.100000001490116, which is no longer what a person would expect to read.
    EXPECT_EQ(query(path_, "SELECT key, type, value FROM prefs ORDER BY key"),
              (std::vector<std::string>{"BestTime|float|0.1", "PlayerName|string|Ada", "TotalCoins|int|620"}));
}

TEST_F(StoreTest, WriteReplacesValueAndTypeAcrossReopen) {
    // Every type is written over every type, itself included, which makes nine pairs for the one
    // key K.
    const Entry as[] = {int_pref("K", 5), float_pref("K", 0x3fc00000), string_pref("K", "x")};
    for (const Entry& from : as) {
        for (const Entry& to : as) {
            SCOPED_TRACE(testing::Message() << int(from.type) << " -> " << int(to.type));
            fs::remove(path_);
            {
                auto s = open();
                write_entry(*s, from);
                ASSERT_TRUE(s->commit());
                write_entry(*s, to);
                ASSERT_TRUE(s->commit());
            }
            auto s = open();
            expect_entry(*s, to);
            // A read of another type gets its fallback, never a conversion.
            EXPECT_EQ(s->get_int("K", -9) == -9, to.type != PrefType::Int);
            // The fallbacks differ from all three values K can hold (5, 1.5 and "x"), so getting
            // the fallback back means that the read found no value of that type.
            EXPECT_EQ(s->get_float("K", -9.0f) == -9.0f, to.type != PrefType::Float);
            EXPECT_EQ(s->get_string("K", "fb") == "fb", to.type != PrefType::String);
            // The second write must replace the row. A table that told rows apart by key and type
            // together would hold two here.
            EXPECT_EQ(query(path_, "SELECT count(*) FROM prefs").at(0), "1");
        }
    }
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
    {
        auto s = open();
        // Two spellings that differ only in case have to live side by side, in memory and in the
        // file. A third and a fourth spelling below must find neither.
        s->set_string("PlayerName", "Career");
        s->set_string("playername", "FreePlay");
        ASSERT_TRUE(s->commit());
    }
    auto s = open();
    EXPECT_EQ(s->get_string("PlayerName"), "Career");
    EXPECT_EQ(s->get_string("playername"), "FreePlay");
    EXPECT_FALSE(s->has_key("PLAYERNAME"));
    EXPECT_EQ(s->get_string("Playername", "NoName"), "NoName");
}

TEST(InMemoryStore, AbsentKeysGiveFallbacksAndCommitNeedsNoFile) {
    // The two ways to get a store without a file must behave alike, so the same checks run on
    // both. The second goes through open() with no warning callback.
    std::unique_ptr<PreferenceStore> stores[] = {PreferenceStore::in_memory(), PreferenceStore::open(":memory:")};
    for (auto& s : stores) {
        EXPECT_EQ(s->get_int("TotalCoins"), 0);
        EXPECT_EQ(s->get_int("SoundSetting", 1), 1);
        EXPECT_EQ(s->get_float("BestTime"), 0.0f);
        EXPECT_EQ(s->get_string("FirstInstall", "Yes"), "Yes");
        // The reads above returned fallbacks without adding the key: asking for a value must not
        // create it.
        EXPECT_EQ(s->find("TotalCoins"), nullptr);
        s->set_int("TotalCoins", 120);
        EXPECT_EQ(s->get_int("TotalCoins"), 120);
        EXPECT_TRUE(s->has_pending());
        // With no file to write, a commit still succeeds and clears the pending changes, so
        // callers need no special case for this store.
        EXPECT_TRUE(s->commit());
        EXPECT_FALSE(s->has_pending());
        EXPECT_EQ(s->path(), ":memory:");
    }
}

// A reader that keeps a value reads it again only when the revision moves on.
TEST(InMemoryStore, TheRevisionMovesOnWhenAValueChangesAndOnlyThen) {
    auto s = PreferenceStore::in_memory();
    // The steps share one store and build on each other, so their order matters: "the same value"
    // leaves the revision alone only because the step before it stored 1.
    struct Step {
        const char* what;
        std::function<void(PreferenceStore&)> act;
        bool moves;
    } steps[] = {
        {"a new key", [](PreferenceStore& p) { p.set_int("MusicSetting", 1); }, true},
        {"the same value", [](PreferenceStore& p) { p.set_int("MusicSetting", 1); }, false},
        {"a commit", [](PreferenceStore& p) { p.commit(); }, false},
        {"a read", [](PreferenceStore& p) { p.get_int("MusicSetting"); }, false},
        {"a new value", [](PreferenceStore& p) { p.set_int("MusicSetting", 0); }, true},
        {"the same number as another type", [](PreferenceStore& p) { p.set_float("MusicSetting", 0); }, true},
        {"another key", [](PreferenceStore& p) { p.set_string("PlayerName", "Ada"); }, true},
    };
    for (const Step& step : steps) {
        // Read again before each step, so a step is judged by its own effect and not by what
        // earlier ones did.
        const uint64_t before = s->revision();
        step.act(*s);
        EXPECT_EQ(s->revision() != before, step.moves) << step.what;
    }
}

TEST_F(StoreTest, CrashLosesOnlyTheUncommittedBatch) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child opens its own store after the fork, since a SQLite connection must not be carried
    // across one.
    if (child == 0) {
        auto s = open();
        s->set_int("TotalCoins", 620);
        s->set_int("LockStatus3", 1);
        s->set_int("CurrentBike", 3);
        // A failed check in the child would not reach the parent's test result, so the outcome of
        // the commit travels back as the exit status.
        const bool ok = s->commit();
        s->set_int("TotalCoins", 120);
        s->set_int("LockStatus4", 1);
        _exit(ok ? 0 : 1);  // dies mid-frame: no destructors, no commit
    }
    int status = 0;
    // Waits until the child is gone before opening the file. By then its locks are released, and
    // the test sees what a dead process left behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    auto s = open();
    // The committed batch had 620 coins; the 120 and LockStatus4 were set after it and died with
    // the process.
    EXPECT_EQ(s->get_int("TotalCoins"), 620);
    EXPECT_EQ(s->get_int("LockStatus3"), 1);
    EXPECT_EQ(s->get_int("CurrentBike"), 3);
    EXPECT_FALSE(s->has_key("LockStatus4"));
}

TEST_F(StoreTest, FailedCommitWritesNothingWarnsOnceAndKeepsTheBatch) {
    auto s = open();
    s->set_int("TotalCoins", 100);
    ASSERT_TRUE(s->commit());
    // Whatever order the batch goes in, its second new row fails after some of it was written.
    query(path_,
          "CREATE TRIGGER full AFTER INSERT ON prefs WHEN (SELECT count(*) FROM prefs) >= 3 "
          "BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The table holds one row, and this batch changes it and adds two. The first new key makes two
    // rows, the second makes three, and there the trigger aborts. So the failure comes in the
    // middle of the batch, which is what puts the rollback to the test.
    s->set_int("TotalCoins", 600);
    s->set_int("LockStatus3", 1);
    s->set_int("CurrentBike", 3);
    EXPECT_FALSE(s->commit());
    // Fails a second time to show that a lasting fault is told once, not at every commit.
    EXPECT_FALSE(s->commit());
    EXPECT_TRUE(s->has_pending());
    EXPECT_EQ(s->get_int("TotalCoins"), 600);
    // Even the coins, which on their own would have met no error, must still be 100 in the file: a
    // batch goes in whole or not at all.
    EXPECT_EQ(query(path_, "SELECT key, value FROM prefs"), std::vector<std::string>{"TotalCoins|100"});
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("disk full"), std::string::npos) << warnings_[0];

    query(path_, "DROP TRIGGER full");
    EXPECT_TRUE(commit_soon(*s));
    EXPECT_FALSE(s->has_pending());
    // The old store must go first. In s = open() alone the new store would be opened while the old
    // one still held the file.
    s.reset();
    s = open();
    EXPECT_EQ(s->get_int("TotalCoins"), 600);
    EXPECT_EQ(s->get_int("LockStatus3"), 1);
    EXPECT_EQ(s->get_int("CurrentBike"), 3);
}

TEST_F(StoreTest, CommitWithNothingChangedWritesNothing) {
    auto s = open();
    s->set_int("SoundSetting", 1);
    s->set_float("NanPayload", float_bits(0x7fc12345));
    s->set_string("PlayerName", "Ada");
    ASSERT_TRUE(s->commit());

    sqlite3* watcher = nullptr;
    sqlite3_open(path_.c_str(), &watcher);
    auto data_version = [&] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(watcher, "PRAGMA data_version", -1, &st, nullptr);
        sqlite3_step(st);
        const int v = sqlite3_column_int(st, 0);
        // An unfinished statement would make sqlite3_close refuse the connection at the end.
        sqlite3_finalize(st);
        return v;
    };
    const int before = data_version();

    // Components store their current state at start: same values are no change.
    s->set_int("SoundSetting", 1);
    // The same NaN bits must count as no change. Comparing as floats would see a difference each
    // time, and a write at each start.
    s->set_float("NanPayload", float_bits(0x7fc12345));
    s->set_string("PlayerName", "Ada");
    EXPECT_FALSE(s->has_pending());
    EXPECT_TRUE(s->commit());
    EXPECT_EQ(data_version(), before);

    // Only the last bit differs from the stored NaN, so a test that merely asked whether both are
    // NaN would miss the change.
    s->set_float("NanPayload", float_bits(0x7fc12346));  // another NaN is a change
    EXPECT_TRUE(s->has_pending());
    EXPECT_TRUE(s->commit());
    EXPECT_NE(data_version(), before);
    sqlite3_close(watcher);
}

// A frame's commit syncs the log once and never the file, from the first commit
// of a session on; the log kept from the session before is never grown by it,
// and the zeros past its last frame read as nothing, to the store and to the
// sqlite3 tool alike.
TEST_F(StoreTest, ACommitSyncsOnlyTheLogOnceAndNeverGrowsIt) {
    auto s = open();  // the session before
    s->set_int("TotalCoins", 1);
    ASSERT_TRUE(s->commit());
    s.reset();
    // The counted commits belong to a new session on a log the last one left behind, so the very
    // first of them is covered too.
    s = open();
    // Taken after the reopen and before any commit, so growth caused by the loop below would show.
    const auto log_size = fs::file_size(path_ + "-wal");
    for (int n = 0; n < 40; ++n) {
        // Each turn writes values that differ from what the store holds, even the first (coins go
        // from 1 to 0, the other two keys are new). An unchanged batch would write nothing and
        // sync nothing.
        s->set_int("TotalCoins", n);
        s->set_int("LockStatus3", n);
        s->set_int("CurrentBike", n);
        // Reset right before the commit, so the tally covers that commit and neither the open nor
        // the turns before it.
        testing_support::reset_disk_tally();
        ASSERT_TRUE(s->commit());
        const testing_support::DiskTally t = testing_support::disk_tally();
        EXPECT_EQ(t.log_syncs, 1) << "commit " << n;
        EXPECT_EQ(t.file_syncs, 0) << "commit " << n;
    }
    EXPECT_EQ(fs::file_size(path_ + "-wal"), log_size);
    // Read through another connection while the store is still open, so the newest commit has to
    // be visible from the log. 39 is the last n.
    EXPECT_EQ(query(path_, "SELECT value FROM prefs WHERE key = 'TotalCoins'"), std::vector<std::string>{"39"});
    s.reset();
    s = open();
    EXPECT_EQ(s->get_int("TotalCoins"), 39);
    EXPECT_EQ(s->get_int("CurrentBike"), 39);
}

// ---- faults: one good store, then each kind of trouble --------------------------------

namespace {
// This and the next three builders set one field each and leave the rest at their defaults, so a
// case suffers one kind of fault at a time.
testing_support::DiskFault writes_fail(int code) {
    testing_support::DiskFault f;
    f.write_error = code;
    return f;
}
testing_support::DiskFault syncs_fail(int code) {
    testing_support::DiskFault f;
    f.sync_error = code;
    return f;
}
testing_support::DiskFault cannot_open(std::string suffix) {
    testing_support::DiskFault f;
    f.unopenable_suffix = std::move(suffix);
    return f;
}
testing_support::DiskFault read_only_files() {
    testing_support::DiskFault f;
    f.read_only_files = true;
    return f;
}
}  // namespace


namespace {

// For statements whose rows do not matter. It runs several in one string and marks the test failed
// on an error, unlike query(), which gathers rows.
void sql(const std::string& path, const std::string& statements) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, statements.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The file as it stands: its bytes and its log's.
std::string bytes_of(const std::string& path) { return read_file(path) + "|" + read_file(path + "-wal"); }

// Lists the databases that were set aside, leaving out the -wal and -shm files that may go with
// them, so one damaged store counts as one entry.
std::vector<fs::path> set_aside_files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& f : fs::directory_iterator(dir)) {
        const std::string name = f.path().filename().string();
        if (name.starts_with("prefs.db.corrupt-") && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(f.path());
        }
    }
    return found;
}

// What the trouble needs to stay in place: a second store, a connection, files kept open.
struct Trouble {
    std::unique_ptr<PreferenceStore> other_copy;
    // A connection that holds a lock or keeps a log alive. Closing it rolls back any transaction
    // it still has open.
    sqlite3* holder = nullptr;
    // Only a note for the test, which takes the descriptors itself just before the open. Taken any
    // earlier, there would be none left to read the file's bytes for comparison.
    bool no_descriptors_at_open = false;
    std::vector<int> fds;
    // The limit as it was before it was lowered; empty when it was not touched.
    std::optional<rlimit> fd_limit;
    // The fault lasts as long as the object inside, so emptying the optional ends it.
    std::optional<testing_support::ScopedDiskFault> disk;
    ~Trouble() { release(); }
    // May run several times for one Trouble: from a case's clear, from the test and from the
    // destructor. Each step leaves its field empty, so a later run finds nothing to do.
    void release() {
        other_copy.reset();
        if (holder) sqlite3_close(holder);
        holder = nullptr;
        for (int fd : fds) close(fd);
        fds.clear();
        if (fd_limit) setrlimit(RLIMIT_NOFILE, &*fd_limit);
        fd_limit.reset();
        disk.reset();
    }
};

// Judged by commits: Saves succeeds at the first one, SavesOnceCleared fails until the case's
// clear has run, and SavesNothing goes on failing even after that.
enum class Outcome { Saves, SavesOnceCleared, SavesNothing };
// Untouched means that the file and its log keep every byte, MovedAside that the old file lives on
// under another name, and RowsSetApart that only the rows that could not be read leave the prefs
// table.
enum class FileAfter { Untouched, MovedAside, RowsSetApart };

struct FaultCase {
    // Also the name of the folder the case runs in, so names must differ from each other and hold
    // no slash.
    const char* name;
    // Runs once the good store has been closed, and puts whatever must stay alive into the
    // Trouble.
    std::function<void(const std::string& path, Trouble&)> make;
    store::StoreState state;
    bool loads;  // the coins and the name come back
    // A piece of text that the first warning must contain.
    const char* told;
    FileAfter file;
    Outcome saving;
    // Empty where nothing can be cleared. Callers check before they call, since calling an empty
    // std::function throws.
    std::function<void(const std::string& path, Trouble&)> clear = {};
};

void damage_page(const std::string& path) {
    fs::remove(path + "-wal");  // the file alone, as a copy or a restore leaves it
    // Opened for reading as well as writing, because for output alone the stream would empty the
    // file first.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // With SQLite's default pages of 4096 bytes this lands in the second page, 8 bytes in. The
    // first page, with the file's header, stays whole, so the file still passes for a database
    // until the damaged page is read.
    f.seekp(4096 + 8);
    f << std::string(200, '\xff');
}

// Takes every free descriptor, as a game that leaks them would.
void exhaust_descriptors(Trouble& t) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    t.fd_limit = limit;
    rlimit low = limit;
    // Lowered to 512 at most, so the loop below ends soon even where the limit is huge. Only the
    // soft limit changes, which is what lets release() raise it again.
    low.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 512);
    setrlimit(RLIMIT_NOFILE, &low);
    // Copies standard input until the system refuses. The copies are kept so that release() can
    // close them.
    for (int fd; (fd = dup(0)) >= 0;) t.fds.push_back(fd);
}

// Each case starts from the same good store: 9200 coins, the name Ada, three speeds and 300 filler
// rows. What a case expects is to be read against that.
const std::vector<FaultCase>& fault_cases() {
    using store::StoreState;
    static const std::vector<FaultCase> cases = {
        {"unreadable rows",
         [](const std::string& p, Trouble&) {
             // Three ways for a row to be unreadable: a text where a number belongs, 2 to the
             // 40th, which does not fit in 32 bits, and a type the store does not know.
             sql(p, "UPDATE prefs SET value = 'lots' WHERE key = 'Speed1';"
                    "UPDATE prefs SET value = 1099511627776 WHERE key = 'Speed2';"
                    "UPDATE prefs SET type = 'bool' WHERE key = 'Speed3';");
         },
         StoreState::Ok, true, "Speed1", FileAfter::RowsSetApart, Outcome::Saves},
        {"not a database",
         [](const std::string& p, Trouble&) {
             // The log goes too, so that the junk stands alone and no pages from the old store
             // remain beside it.
             fs::remove(p + "-wal");
             write_file(p, std::string(5000, 'z'));
         },
         StoreState::MovedAside, false, "kept as", FileAfter::MovedAside, Outcome::Saves},
        {"a damaged page", [](const std::string& p, Trouble&) { damage_page(p); }, StoreState::MovedAside, false,
         "damaged", FileAfter::MovedAside, Outcome::Saves},
        {"another program's file",
         [](const std::string& p, Trouble&) {
             fs::remove(p);
             fs::remove(p + "-wal");
             // A perfectly valid database without a prefs table. It must not be treated as damage:
             // the file is someone else's, so it is neither moved nor written.
             sql(p, "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES(1, 'mine');");
         },
         StoreState::Memory, false, "another program", FileAfter::Untouched, Outcome::SavesNothing},
        {"a prefs table of another shape",
         [](const std::string& p, Trouble&) {
             fs::remove(p);
             fs::remove(p + "-wal");
             // The table's name matches but its columns do not, so the name alone cannot be what
             // marks a file as the game's own.
             sql(p, "CREATE TABLE prefs(k, v); INSERT INTO prefs VALUES('TotalCoins', 5);");
         },
         StoreState::Memory, false, "another program", FileAfter::Untouched, Outcome::SavesNothing},
        {"a folder at the path",
         [](const std::string& p, Trouble&) {
             // Renamed rather than deleted, which frees the path for the folder.
             fs::rename(p, p + ".away");
             fs::remove(p + "-wal");
             fs::create_directory(p);
         },
         StoreState::ReadOnly, false, "folder", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string& p, Trouble&) { fs::remove(p); }},
        {"a link to nothing",
         [](const std::string& p, Trouble&) {
             fs::rename(p, p + ".away");
             fs::remove(p + "-wal");
             fs::create_symlink(p + ".gone", p);
         },
         StoreState::ReadOnly, false, "link to nothing", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string& p, Trouble&) { fs::remove(p); }},
        {"no file descriptors left", [](const std::string&, Trouble& t) { t.no_descriptors_at_open = true; },
         // Back with descriptors, it finds progress it never read, and leaves it be.
         StoreState::ReadOnly, false, "cannot be read right now", FileAfter::Untouched, Outcome::SavesNothing},
        {"another copy of the game",
         [](const std::string& p, Trouble& t) { t.other_copy = PreferenceStore::open(p, [](const std::string&) {}); },
         StoreState::Locked, true, "Another copy", FileAfter::Untouched, Outcome::SavesNothing,
         [](const std::string&, Trouble& t) { t.release(); }},
        {"another program's exclusive lock",
         [](const std::string& p, Trouble& t) {
             sqlite3_open(p.c_str(), &t.holder);
             // In WAL mode BEGIN EXCLUSIVE by itself still lets others read. With the exclusive
             // locking mode readers are shut out as well, and the coins are still expected to
             // load.
             sqlite3_exec(t.holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         },
         StoreState::ReadOnly, true, "cannot be saved right now", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string&, Trouble& t) { t.release(); }},
        {"its -shm cannot be opened",
         [](const std::string&, Trouble& t) { t.disk.emplace(cannot_open("-shm")); },
         StoreState::ReadOnly, true, "cannot be saved right now", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string&, Trouble& t) { t.release(); }},
        {"its -wal cannot be opened",
         [](const std::string&, Trouble& t) { t.disk.emplace(cannot_open("-wal")); },
         StoreState::ReadOnly, true, "cannot be saved right now", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string&, Trouble& t) { t.release(); }},
        {"its -wal cannot be opened, and holds a purchase the file lacks",
         [](const std::string& p, Trouble& t) {
             // A connection kept open keeps its write in the log, as a game killed after it would.
             sqlite3_open(p.c_str(), &t.holder);
             sqlite3_exec(t.holder, "INSERT OR REPLACE INTO prefs VALUES('LockStatus2', 'int', 1, NULL)", nullptr,
                          nullptr, nullptr);
             // The fault begins only now, when the purchase is already in the log.
             t.disk.emplace(cannot_open("-wal"));
         },
         // Back with its log, the file holds more than was read: nothing is saved over it.
         StoreState::ReadOnly, true, "cannot be saved right now", FileAfter::Untouched, Outcome::SavesNothing,
         [](const std::string&, Trouble& t) { t.release(); }},
        {"a folder the player may not write",
         [](const std::string&, Trouble& t) { t.disk.emplace(read_only_files()); },
         StoreState::ReadOnly, true, "cannot be saved right now", FileAfter::Untouched, Outcome::SavesOnceCleared,
         [](const std::string&, Trouble& t) { t.release(); }},
    };
    return cases;
}

}  // namespace

TEST_F(StoreTest, EachFaultLoadsWhatCanBeReadKeepsTheFileAndTellsThePlayer) {
    for (const FaultCase& c : fault_cases()) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so files set aside by one are not counted in another.
        const fs::path case_dir = dir_ / c.name;
        fs::create_directory(case_dir);
        const std::string path = (case_dir / "prefs.db").string();
        {
            auto good = open(path);
            good->set_int("TotalCoins", 9200);
            good->set_string("PlayerName", "Ada");
            // Speeds of 80, 90 and 100, the rows that the "unreadable rows" case spoils.
            for (int i = 1; i <= 3; ++i) good->set_int("Speed" + std::to_string(i), 70 + 10 * i);
            // Enough rows that they cannot all fit in one page of 4096 bytes.
            for (int i = 0; i < 300; ++i) good->set_int("Filler" + std::to_string(i), i);
            ASSERT_TRUE(good->commit());
        }
        Trouble trouble;
        c.make(path, trouble);
        // Read after the trouble is made and before the store opens, so the comparison covers what
        // the store does and not what the case did.
        const std::string before = bytes_of(path);
        const std::string before_main = read_file(path);
        warnings_.clear();

        // Comes after the bytes were read, because reading them needs a descriptor as well.
        if (trouble.no_descriptors_at_open) exhaust_descriptors(trouble);
        auto s = open(path);
        if (trouble.no_descriptors_at_open) trouble.release();  // the test needs its own back
        EXPECT_EQ(s->state(), c.state) << store::state_name(s->state());
        // Where nothing could be loaded, the reads give their fallbacks, as in a new game.
        EXPECT_EQ(s->get_int("TotalCoins"), c.loads ? 9200 : 0);
        EXPECT_EQ(s->get_string("PlayerName", "NoName"), c.loads ? "Ada" : "NoName");
        // The store's own list must match, in text and order, what the callback was given.
        EXPECT_EQ(s->notices(), warnings_);
        ASSERT_FALSE(warnings_.empty());
        EXPECT_NE(warnings_[0].find(c.told), std::string::npos) << warnings_[0];

        // A value unlike the stored 9200, so the reopen at the end tells a saved change from an
        // old one.
        s->set_int("TotalCoins", 9300);
        const bool saved = s->commit();
        EXPECT_EQ(saved, c.saving == Outcome::Saves);
        EXPECT_EQ(s->save_summary() == "progress saved", saved) << s->save_summary();
        switch (c.file) {
            // Compared inside EXPECT_TRUE, so that a failure does not print both files in full.
            case FileAfter::Untouched: EXPECT_TRUE(bytes_of(path) == before) << "the file was changed"; break;
            case FileAfter::MovedAside: {
                const auto aside = set_aside_files(case_dir);
                ASSERT_EQ(aside.size(), 1u);
                EXPECT_EQ(s->kept_path(), aside[0].string());
                // Compared with the main file alone, since the copy set aside is looked at without
                // its log.
                EXPECT_TRUE(read_file(aside[0]) == before_main) << "the file set aside is not the file as it was";
                EXPECT_NE(warnings_[0].find(aside[0].string()), std::string::npos) << warnings_[0];
                break;
            }
            case FileAfter::RowsSetApart:
                EXPECT_EQ(query(path, "SELECT key FROM prefs_set_apart ORDER BY key"),
                          (std::vector<std::string>{"Speed1", "Speed2", "Speed3"}));
                EXPECT_EQ(query(path, "SELECT count(*) FROM prefs WHERE key LIKE 'Speed%'").at(0), "0");
                // One warning for each unreadable row.
                EXPECT_EQ(warnings_.size(), 3u);
                break;
        }
        if (c.saving == Outcome::SavesNothing) {
            // A hundred further commits must not write either: a retry may not wear down a refusal
            // to save.
            EXPECT_FALSE(commit_soon(*s));
            if (c.file == FileAfter::Untouched) {
                EXPECT_TRUE(bytes_of(path) == before) << "the file was changed";
            }
            if (c.clear) c.clear(path, trouble);  // the first copy quits: the second still saves nothing
            EXPECT_FALSE(commit_soon(*s));
        } else {
            if (c.clear) c.clear(path, trouble);
            EXPECT_TRUE(commit_soon(*s));
        }
        if (c.saving == Outcome::SavesOnceCleared) {
            // The player was told that saving had stopped, so the last warning has to say that it
            // works again.
            EXPECT_NE(warnings_.back().find("saved again"), std::string::npos) << warnings_.back();
            EXPECT_EQ(s->state(), StoreState::Ok);
        }
        // Both have to go before the file is opened again: the store so that its lock is free, the
        // trouble so that the file is read as it normally would be.
        s.reset();
        trouble.release();
        if (fs::is_regular_file(path)) {
            auto again = open(path);
            // A file not ours reads as empty again; one that saved nothing still has the good store's coins.
            const int32_t expected = c.saving != Outcome::SavesNothing ? 9300 : c.state == StoreState::Memory ? 0 : 9200;
            // Saved cases, such as a damaged page, hold 9300. "Another copy of the game" still
            // holds 9200, and another program's file gives 0.
            EXPECT_EQ(again->get_int("TotalCoins"), expected);
        }
    }
}

// A copy started the moment another is stopped: that one still saves and
// closes, and SQLite's own locks are held a moment as it does.
TEST_F(StoreTest, ASecondCopyWaitsAMomentForTheFirstToEndAndForSqliteLocks) {
    auto first = open();
    first->set_string("PlayerName", "Ada");
    first->set_int("TotalCoins", 9200);
    ASSERT_TRUE(first->commit());
    // From here until the join only this thread touches the first store.
    std::thread ending([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        first->set_int("TotalCoins", 9700);  // its last frame's win
        first->commit();
        first.reset();
    });
    // Starts while the first copy still holds the file. It must wait that one out and then load
    // 9700, not the 9200 that was there when it began.
    auto second = open();
    ending.join();
    EXPECT_EQ(second->state(), StoreState::Ok) << store::state_name(second->state());
    EXPECT_EQ(second->get_int("TotalCoins"), 9700);
    EXPECT_TRUE(warnings_.empty());

    // Gives the file up, so the lock below can be taken at once instead of waiting for ever.
    second.reset();

    // A copy that runs on holds the file (its lock taken as the game takes it),
    // and SQLite's lock is held a moment longer than a third copy waits for the file.
    const int running_copy = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // A flock belongs to one opening of the file, not to the process, so this descriptor shuts out
    // a store in the same process just as another running game would.
    ASSERT_EQ(flock(running_copy, LOCK_EX), 0);
    sqlite3* holder = nullptr;
    sqlite3_open(path_.c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(holder);
    std::thread letting_go([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1300));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    });
    // Meets two obstacles at once. The file's lock outlasts its patience, which makes it Locked,
    // but SQLite's lock ends after 1300 ms and the values must still load.
    auto third = open();
    letting_go.join();
    // Closing the descriptor drops the flock. The checks below show that the store stays Locked
    // and still refuses to save.
    close(running_copy);
    EXPECT_EQ(third->state(), StoreState::Locked) << store::state_name(third->state());
    EXPECT_EQ(third->get_string("PlayerName"), "Ada");
    EXPECT_EQ(third->get_int("TotalCoins"), 9700);
    EXPECT_EQ(warnings_.size(), 1u);
    third->set_int("TotalCoins", 9800);
    EXPECT_FALSE(third->commit());
    EXPECT_EQ(third->save_summary(), "1 change could not be saved: another copy of the game holds the file");
}

TEST_F(StoreTest, FilesSetAsideNeverReplaceEachOther) {
    const std::vector<std::string> junk = {"first junk", "second junk"};
    for (const std::string& j : junk) {
        fs::remove(path_ + "-wal");
        // The dots pad the junk to more than 5000 bytes and mark where its text ends, which is how
        // it is recognised further down.
        write_file(path_, j + std::string(5000, '.'));
        // The store is a temporary that closes at the end of this statement, so the path is free
        // for the next round.
        open();
    }
    std::vector<std::string> found;
    for (const auto& f : fs::directory_iterator(dir_)) {
        const std::string name = f.path().filename().string();
        if (!name.starts_with("prefs.db.corrupt-") || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        const std::string bytes = read_file(f.path());
        found.push_back(bytes.substr(0, bytes.find('.')));
    }
    // A folder is listed in no particular order, so the names are sorted; the expected list is
    // already in that order.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, junk);
    EXPECT_EQ(warnings_.size(), 2u);
}

TEST_F(StoreTest, CreatesDirectoriesAndFileOwnerOnly) {
    const mode_t old_umask = umask(0);  // so the modes seen are the ones asked for
    const mode_t top_mode = mode_of(dir_);
    const fs::path db = dir_ / "share" / "throttle" / "prefs.db";
    auto s = open(db.string());
    s->set_int("TotalCoins", 1);
    const bool committed = s->commit();
    // The umask belongs to the whole process, so it is put back before the ASSERT, which could
    // leave the test early.
    umask(old_umask);
    ASSERT_TRUE(committed);

    EXPECT_EQ(mode_of(dir_ / "share"), 0700u);
    EXPECT_EQ(mode_of(dir_ / "share" / "throttle"), 0700u);
    EXPECT_EQ(mode_of(db), 0600u);
    // The log holds the same progress as the file, so it must be just as private. It is checked
    // while the store is open and the log is there.
    EXPECT_EQ(mode_of(db.string() + "-wal"), 0600u);
    EXPECT_EQ(mode_of(dir_), top_mode);  // a directory we did not make is left alone
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(StoreTest, UnusablePlaceWarnsAndKeepsChangesInMemory) {
    // A regular file in place of the parent folder stops the store even for root, which permission
    // bits alone would not.
    write_file(dir_ / "share", "a file where a directory should be");
    const std::string path = (dir_ / "share" / "prefs.db").string();
    auto s = open(path);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find(path), std::string::npos) << warnings_[0];

    s->set_int("TotalCoins", 620);
    EXPECT_EQ(s->get_int("TotalCoins"), 620);
    EXPECT_FALSE(s->commit());
    EXPECT_TRUE(s->has_pending());
    // The file in the way is somebody's too: it may not be replaced to make room for a folder.
    EXPECT_EQ(read_file(dir_ / "share"), "a file where a directory should be");
    EXPECT_EQ(warnings_.size(), 1u);  // the open warning covers the failing commits
}

TEST(DefaultStorePath, PrefersAbsoluteXdgDataHomeThenHome) {
    // An unset variable is kept apart from an empty one, because both must lead to the folder
    // under HOME, as must a relative path.
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/throttle/prefs.db"},
        {std::nullopt, "/home/ada/.local/share/throttle/prefs.db"},
        {"", "/home/ada/.local/share/throttle/prefs.db"},
        {"relative/xdg", "/home/ada/.local/share/throttle/prefs.db"},
    };
    // Copies the text, since the pointer from getenv need not survive a later setenv.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    const auto old_xdg = saved("XDG_DATA_HOME");
    const auto old_home = saved("HOME");
    setenv("HOME", "/home/ada", 1);
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(store::default_store_path(), c.expected) << c.xdg.value_or("(unset)");
    }
    // The environment is shared by all tests in the process, so both variables go back to what
    // they were, including unset.
    put("XDG_DATA_HOME", old_xdg);
    put("HOME", old_home);
}

TEST_F(StoreTest, CommitFaultsKeepEachFramesWritesAndLandThemTogetherOnceTheyPass) {
    struct Case {
        const char* name;
        std::function<void(Trouble&)> make;
    };
    const Case cases[] = {
        {"another program's write transaction",
         [this](Trouble& t) {
             sqlite3_open(path_.c_str(), &t.holder);
             // Takes the write lock while others can still read, so the store's commits fail but
             // its values stay available.
             sqlite3_exec(t.holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         }},
        {"a full disk", [](Trouble& t) { t.disk.emplace(writes_fail(SQLITE_FULL)); }},
        {"a write error", [](Trouble& t) { t.disk.emplace(writes_fail(SQLITE_IOERR_WRITE)); }},
        {"an fsync error", [](Trouble& t) { t.disk.emplace(syncs_fail(SQLITE_IOERR_FSYNC)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // File and log go together, so each case starts from an empty store.
        fs::remove(path_);
        fs::remove(path_ + "-wal");
        warnings_.clear();
        auto s = open();
        s->set_int("TotalCoins", 100);
        ASSERT_TRUE(s->commit());

        // Declared after the store and so destroyed before it: should an ASSERT leave early, the
        // trouble ends before the store closes.
        Trouble trouble;
        c.make(trouble);
        s->set_int("TotalCoins", 700);  // a race won
        s->set_int("LockStatus3", 1);   // then a bike bought, a frame later
        EXPECT_FALSE(s->commit());
        // Replaces the 700 that never reached the file. Two keys are then pending, however many
        // writes there were, which is the count checked below.
        s->set_int("TotalCoins", 200);
        for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(s->commit());
        EXPECT_EQ(s->state(), StoreState::ReadOnly);
        EXPECT_EQ(s->pending_count(), 2u);
        // Eleven commits have failed by now, and the player was told once.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find("cannot be saved right now"), std::string::npos) << warnings_[0];

        trouble.release();
        // Never a part of a batch. (After a failed fsync SQLite may still count the batch as written.)
        const auto rows = query(path_, "SELECT key, value FROM prefs ORDER BY key");
        // Either the old single row is there or the whole batch is, and in key order the batch
        // begins with LockStatus3. A mixture would mean that it went in by parts.
        EXPECT_EQ(rows.at(0), rows.size() == 1 ? "TotalCoins|100" : "LockStatus3|1");
        ASSERT_TRUE(commit_soon(*s));
        EXPECT_EQ(s->state(), StoreState::Ok);
        EXPECT_NE(warnings_.back().find("saved again"), std::string::npos) << warnings_.back();
        EXPECT_EQ(query(path_, "SELECT key, value FROM prefs ORDER BY key"),
                  (std::vector<std::string>{"LockStatus3|1", "TotalCoins|200"}));
    }
}

// The last save, as the game ends, goes in once the trouble has passed, however
// recently it passed and however long the wait between retries had grown;
// where the trouble is still there, the summary names it as it is then.
TEST_F(StoreTest, TheLastSaveTriesEverythingPendingWhateverTheRetryWait) {
    struct Case {
        const char* name;
        std::function<void(Trouble&)> make;
        bool cleared;        // the trouble is gone by the last save
        const char* reason;  // the summary's, when it is not
    };
    // Keeps the write lock until the connection is closed by release().
    const auto hold = [this](Trouble& t) {
        sqlite3_open(path_.c_str(), &t.holder);
        sqlite3_exec(t.holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    };
    const auto full = [](Trouble& t) { t.disk.emplace(writes_fail(SQLITE_FULL)); };
    const auto write_error = [](Trouble& t) { t.disk.emplace(writes_fail(SQLITE_IOERR_WRITE)); };
    const Case cases[] = {
        {"nothing wrong", [](Trouble&) {}, true, ""},
        {"another program's transaction, ended just before", hold, true, ""},
        {"another program's transaction, still open", hold, false, "another program is writing to the file"},
        {"a full disk, freed just before", full, true, ""},
        {"a full disk, still full", full, false, "the disk is full"},
        {"a write error, passed just before", write_error, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path_);
        fs::remove(path_ + "-wal");
        auto s = open();
        s->set_int("TotalCoins", 100);
        ASSERT_TRUE(s->commit());
        Trouble trouble;
        c.make(trouble);
        // Thirty frames of coins won: the retries fall further apart as they fail.
        for (int frame = 1; frame <= 30; ++frame) {
            // Every frame changes the coins and adds a key, so there is always something pending
            // and each commit has a reason to try.
            s->set_int("TotalCoins", 100 + frame);
            s->set_int("Won" + std::to_string(frame), frame);
            s->commit();
        }
        // The trouble ends right before the last save, when the wait between retries is at its
        // longest.
        if (c.cleared) trouble.release();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(s->commit_last(), c.cleared);
        // A game that is closing may wait a little for the save, but it must not hang on it.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the last save hung";
        if (c.cleared) {
            EXPECT_EQ(s->save_summary(), "progress saved");
        } else {
            // Thirty keys from Won1 to Won30 and the coins make 31. The coins count once, though
            // they were set thirty times.
            EXPECT_EQ(s->save_summary(), std::string("31 changes could not be saved: ") + c.reason);
        }
        // Closed while any remaining trouble still holds, so the file opened next shows what the
        // last save achieved and nothing added later.
        s.reset();
        trouble.release();
        s = open();
        // 100 plus the thirtieth frame gives 130; where the trouble stayed, the 100 committed at
        // the start is what remains.
        EXPECT_EQ(s->get_int("TotalCoins"), c.cleared ? 130 : 100);
        EXPECT_EQ(s->has_key("Won30"), c.cleared);
    }
}

// A transaction of a moment, ended while the last save waits for it, costs nothing.
TEST_F(StoreTest, TheLastSaveWaitsAMomentForAnotherProgramsTransaction) {
    auto s = open();
    s->set_int("TotalCoins", 100);
    ASSERT_TRUE(s->commit());
    sqlite3* holder = nullptr;
    sqlite3_open(path_.c_str(), &holder);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    s->set_int("TotalCoins", 700);
    // An ordinary commit fails under the lock, which leaves the 700 for the last save to bring in.
    EXPECT_FALSE(s->commit());
    std::thread letting_go([&] {
        // The lock ends 400 ms from now, while commit_last is already waiting, so success depends
        // on that wait and not on the lock being gone beforehand.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    });
    EXPECT_TRUE(s->commit_last());
    letting_go.join();
    EXPECT_EQ(query(path_, "SELECT value FROM prefs WHERE key = 'TotalCoins'"), std::vector<std::string>{"700"});
}

TEST_F(StoreTest, AGameThatEndsWithWritesUnsavedSaysSo) {
    // Holds the file for the whole test, so the game's store opens as a second copy that may not
    // save.
    auto first_copy = open();
    app::GameOptions o;
    o.store_path = path_;
    o.scene = "MainMenu";
    app::Game game(o);
    game.start();
    // Gives the game something to lose; the message at the end is about this write.
    game.store().set_int("TotalCoins", 500);
    // The result is dropped on purpose: lines logged before the shutdown are not the ones to be
    // judged.
    game.world().log().take();
    game.shutdown();
    const auto lines = game.world().log().take();
    ASSERT_FALSE(lines.empty());
    // The complaint must be the last line, where a player who looks at the end of the log will
    // find it.
    EXPECT_NE(lines.back().find("could not be saved"), std::string::npos) << lines.back();
}
