#pragma once
// The preference store: the one place the player's progress lives.
// Reads come from memory; writes are visible at once and reach the backing file
// when commit() runs (the engine calls it once at the end of every frame).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace store {

enum class PrefType { Int, Float, String };

struct PrefValue {
    PrefType type = PrefType::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

// The same type and value; floats compare by bit pattern, so -0.0 is not 0.0
// and the same NaN is the same.
bool same_value(const PrefValue& a, const PrefValue& b);

// What the store can do with the player's progress right now. The front ends
// show it (with the notices below); the console's `store` command reports it.
enum class StoreState {
    Ok,          // read from the file, and commits reach it
    Memory,      // no file: progress lasts as long as this run (":memory:", or a file that is not ours)
    ReadOnly,    // what could be read is loaded, but cannot be saved now; commits are retried
    MovedAside,  // the file was damaged: it was kept at kept_path() and a fresh one is in use
    Locked,      // another copy of the game holds the file: this one plays from what it read and saves nothing
};
const char* state_name(StoreState s);  // "ok", "memory", "read-only", "moved-aside", "locked"

// Where the bytes go. The in-memory store has none.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    virtual std::string describe() const = 0;
};

// Hears each notice as it is given (see PreferenceStore::notices).
using WarningSink = std::function<void(const std::string&)>;

class PreferenceStore {
public:
    // ":memory:" keeps everything in memory. Any other path is a SQLite file,
    // created owner-only if absent; an unreadable or corrupt file is moved
    // aside (never deleted) and the store starts empty, with a warning.
    static std::unique_ptr<PreferenceStore> open(const std::string& path, WarningSink warn = {});
    static std::unique_ptr<PreferenceStore> in_memory();

    virtual ~PreferenceStore() = default;

    int32_t get_int(std::string_view key, int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;
    bool has_key(std::string_view key) const;
    const PrefValue* find(std::string_view key) const;  // nullptr when absent

    void set_int(std::string_view key, int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);
    // Moves on whenever a value changes (a new value written, or the values
    // read again from the file), so a reader that keeps a value knows when to
    // read it again.
    uint64_t revision() const { return revision_; }

    // Writes everything changed since the last commit in one transaction.
    // Does nothing (and touches no file) when nothing changed. Returns false
    // when the write failed; the changes stay pending for the next commit.
    bool commit();
    // The last save, as the game ends: everything pending, now, whatever the
    // wait between retries. It waits a moment (about two seconds, never more)
    // for another program's lock and tries once more after a failed write.
    bool commit_last();
    bool has_pending() const { return !dirty_.empty(); }
    size_t pending_count() const { return dirty_.size(); }  // keys written but not yet on disk
    const std::string& path() const { return path_; }
    void set_warning_sink(WarningSink warn) { warn_ = std::move(warn); }

    StoreState state() const { return state_; }
    const std::string& kept_path() const { return kept_; }  // the damaged file's new name; empty if none
    // Everything the store told the player, oldest first, in plain words: a
    // file moved aside, a value that could not be read, progress that cannot be
    // saved now, saving again. Each also went to the warning sink as it came.
    const std::vector<std::string>& notices() const { return notices_; }
    // Whether this run's progress is on disk, in a few words for the last
    // line as the game ends: "progress saved", or "3 changes could not be
    // saved: another copy of the game holds the file", the reason as it
    // stands now.
    std::string save_summary() const;

    // Every key in the store, for tools.
    template <class F> void for_each(F&& f) const {
        for (const auto& [k, v] : values_) f(k, v);
    }

protected:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, PrefValue, Hash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, Hash, std::equal_to<>>;

    PreferenceStore() = default;
    // Writes the given keys (all present in values_) in one transaction.
    virtual bool write_batch(const Map& values, const KeySet& keys);
    virtual bool write_last_batch(const Map& values, const KeySet& keys) { return write_batch(values, keys); }

    // Records a notice and hands it to the sink (standard error when there is none).
    void notice(std::string text);

    Map values_;
    uint64_t revision_ = 1;  // moved on by whatever changes values_
    KeySet dirty_;
    std::string path_ = ":memory:";
    WarningSink warn_;
    StoreState state_ = StoreState::Memory;
    std::string kept_;
    std::vector<std::string> notices_;
    std::string why_not_saved_;  // why the latest attempt failed, in the player's words; empty once one works

private:
    bool commit_with(bool (PreferenceStore::*write)(const Map&, const KeySet&));
    void mark(std::string_view key, PrefValue&& value);
};

// $XDG_DATA_HOME/throttle/prefs.db, or ~/.local/share/throttle/prefs.db.
std::string default_store_path();

}  // namespace store
