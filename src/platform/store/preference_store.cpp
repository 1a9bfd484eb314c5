/*
 * Keeps preferences in a map in memory and tracks which keys have changed since they last reached
 * the backing storage. Setters build a typed value and pass it to mark(), which decides whether it
 * is a change; getters only look in the map. Commits hand the map and the changed keys to a
 * virtual write, and the keys are forgotten only when it reports success. open() picks the kind of
 * store from the path and the build, and save_summary() words the outcome from the same pending
 * keys and state.
 */
#include "platform/store/preference_store.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

#ifndef THROTTLE_NO_SQLITE
#include "platform/store/sqlite_store.h"
#endif

namespace store {

namespace {

// Overrides nothing: the base write_batch() reports success, so a commit here just clears the
// pending keys, and the state keeps its initial Memory.
struct MemoryStore final : PreferenceStore {};

}  // namespace

// Rewriting -0.0 over 0.0 (or one NaN over another) is a change, while
// rewriting the same NaN is not.
bool same_value(const PrefValue& a, const PrefValue& b) {
    // An int 0 and a float 0.0 under one key differ, so a key that changes type is written again.
    if (a.type != b.type) return false;
    switch (a.type) {
        case PrefType::Int: return a.i == b.i;
        case PrefType::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case PrefType::String: return a.s == b.s;
    }
    return false;
}

const char* state_name(StoreState s) {
    // Indexed by the enumerator's value, so the order is StoreState's (Locked is 4); a new state
    // needs an entry here and in kNeverSaved.
    static constexpr std::array<const char*, 5> kNames = {"ok", "memory", "read-only", "moved-aside", "locked"};
    return kNames[static_cast<size_t>(s)];
}

std::string PreferenceStore::save_summary() const {
    // Why this run's progress never reaches the file, by state; none where it can.
    static constexpr std::array<const char*, 5> kNeverSaved = {
        nullptr,                                    // ok
        "it is kept in memory only",                // memory
        nullptr,                                    // read-only
        nullptr,                                    // moved-aside
        "another copy of the game holds the file",  // locked
    };
    const char* never = kNeverSaved[static_cast<size_t>(state_)];
    if (dirty_.empty()) return never ? std::string("progress not saved: ") + never : "progress saved";
    // The latest failed attempt's own words come first, then the state's, then a general phrase.
    // The count is of keys: one key set five times is 1 change.
    std::string why = !why_not_saved_.empty() ? why_not_saved_ : never ? never : "the file cannot be written";
    const size_t n = dirty_.size();
    return std::to_string(n) + (n == 1 ? " change" : " changes") + " could not be saved: " + why;
}

void PreferenceStore::notice(std::string text) {
    notices_.push_back(std::move(text));
    if (warn_) {
        // The sink gets a reference into notices_, which the next notice may move: a sink that
        // keeps the text must copy it.
        warn_(notices_.back());
    } else {
        std::fprintf(stderr, "throttle: %s\n", notices_.back().c_str());  // the player's progress is never silently at risk
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::string& path, WarningSink warn) {
    if (path == ":memory:") {
        auto memory = in_memory();
        memory->warn_ = std::move(warn);
        return memory;
    }
#ifdef THROTTLE_NO_SQLITE
    // A build without SQLite (the page keeps rows in the browser: slot_store.h)
    // has no files to open.
    auto memory = in_memory();
    // Set before notice(), which would otherwise print to standard error.
    memory->warn_ = std::move(warn);
    memory->notice("progress cannot be kept in " + path + " here: it is kept in memory only");
    return memory;
#else
    return std::make_unique<SqliteStore>(path, std::move(warn));
#endif
}

std::unique_ptr<PreferenceStore> PreferenceStore::in_memory() { return std::make_unique<MemoryStore>(); }

const PrefValue* PreferenceStore::find(std::string_view key) const {
    auto it = values_.find(key);
    // The pointer survives the insertion of other keys, since the map's elements stay put, but a
    // later set of this key changes what it shows.
    return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::has_key(std::string_view key) const { return find(key) != nullptr; }

int32_t PreferenceStore::get_int(std::string_view key, int32_t fallback) const {
    const PrefValue* v = find(key);
    // A value of another type counts as absent and is not converted: a stored float 2.0 read with
    // fallback 7 gives 7, though has_key() is true.
    return v && v->type == PrefType::Int ? v->i : fallback;
}

float PreferenceStore::get_float(std::string_view key, float fallback) const {
    const PrefValue* v = find(key);
    return v && v->type == PrefType::Float ? v->f : fallback;
}

std::string PreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key);
    return v && v->type == PrefType::String ? v->s : std::string(fallback);
}

void PreferenceStore::set_int(std::string_view key, int32_t value) {
    mark(key, PrefValue{PrefType::Int, value, 0.0f, {}});
}

void PreferenceStore::set_float(std::string_view key, float value) {
    mark(key, PrefValue{PrefType::Float, 0, value, {}});
}

void PreferenceStore::set_string(std::string_view key, std::string_view value) {
    mark(key, PrefValue{PrefType::String, 0, 0.0f, std::string(value)});
}

// Components write their current state at start; an unchanged value must not
// cost a transaction.
void PreferenceStore::mark(std::string_view key, PrefValue&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // A key not yet held counts as changed even if the value equals its readers' default.
        values_.emplace(std::string(key), std::move(value));
    } else if (same_value(it->second, value)) {
        return;
    } else {
        it->second = std::move(value);
    }
    ++revision_;
    // The value is already in values_ here, as write_batch() needs for each key it is given. A key
    // stays pending even if its old value returns: 5, 6, 5 between commits still writes 5.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

bool PreferenceStore::commit() { return commit_with(&PreferenceStore::write_batch); }

bool PreferenceStore::commit_last() { return commit_with(&PreferenceStore::write_last_batch); }

bool PreferenceStore::commit_with(bool (PreferenceStore::*write)(const Map&, const KeySet&)) {
    if (dirty_.empty()) return true;
    // The pointer to member still dispatches virtually, so a derived store's override runs. On
    // failure the keys stay, and the next commit offers them again with any newer ones.
    if (!(this->*write)(values_, dirty_)) return false;
    dirty_.clear();
    return true;
}

bool PreferenceStore::write_batch(const Map&, const KeySet&) { return true; }

std::string default_store_path() {
    // Relative values of XDG_DATA_HOME are to be ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return std::string(xdg) + "/throttle/prefs.db";
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        // With no home directory on record for the user either, the path becomes relative to the
        // working directory.
        home = pw && pw->pw_dir ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/throttle/prefs.db";
}

}  // namespace store
