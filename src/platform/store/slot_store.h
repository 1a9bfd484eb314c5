#pragma once
// The preference store on one slot of text (a page's own storage, where there
// are no files): every row in one JSON text, read whole at open and written
// whole at each commit, so a commit is one write that lands or does not.
//
// As on a file: a text that is not the store's is set aside (never deleted)
// and the store starts fresh; a row that cannot be read is set apart in the
// text and its default used; a slot that refuses to be read or written leaves
// the store "read-only", the changes waiting in memory and retried at later
// commits, and it never writes over saved progress it could not read.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/preference_store.h"

namespace store {

// Where the text is kept.
class Slot {
public:
    virtual ~Slot() = default;
    // The text kept; nullopt with `why` empty when there is none yet, with
    // `why` set when it could not be read.
    virtual std::optional<std::string> read(std::string& why) = 0;
    // Replaces the text in one write; false, with why, when it was refused
    // (and the text kept is as it was).
    virtual bool write(const std::string& text, std::string& why) = 0;
    // Keeps a damaged text apart under a name of its own and empties the
    // slot; the name, or empty with why.
    virtual std::string set_aside(const std::string& text, std::string& why) = 0;
    // Where this is, in the player's words ("the browser's storage").
    virtual std::string where() const = 0;
};

// A slot in memory, for tests: it can be told to refuse.
class MemorySlot final : public Slot {
public:
    std::optional<std::string> text;
    std::optional<std::string> kept;  // the last text set aside
    std::string refuse_reads, refuse_writes;  // non-empty: refused, with these words

    std::optional<std::string> read(std::string& why) override;
    bool write(const std::string& text, std::string& why) override;
    std::string set_aside(const std::string& text, std::string& why) override;
    std::string where() const override { return "memory"; }
};

class SlotStore final : public PreferenceStore {
public:
    // Never fails: what it could not do, it says through warn (see notices()).
    SlotStore(Slot& slot, WarningSink warn);

protected:
    bool write_batch(const Map& values, const KeySet& keys) override;

private:
    void load();
    bool adopt(const std::string& text);  // false when the text is not the store's
    std::string text_of(const Map& values) const;
    void failed(const std::string& why);

    Slot& slot_;
    bool loaded_ = false;      // the slot's progress is in memory (else nothing may be written over it)
    bool give_up_ = false;     // no retry can help this run
    bool failing_ = false;     // the player was told saving fails; told again once it works
    StoreState settled_ = StoreState::Ok;
    nlohmann::ordered_json set_apart_ = nlohmann::ordered_json::object();  // unreadable rows, kept as they were
};

}  // namespace store
