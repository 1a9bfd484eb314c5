/*
 * Saves preferences as one JSON text in a slot and reads them back when the store is constructed.
 * load() takes the text and adopt() turns its rows into values; a commit goes the other way,
 * through text_of() to one write of the slot. Three flags shared by these steps guard what was
 * saved before: loaded_ must be true before a write, give_up_ ends writing for the run, and
 * failing_ keeps a lasting trouble to one notice. The slot is held by reference, so it must
 * outlive the store.
 */
#include "platform/store/slot_store.h"

#include <cstdint>
#include <cstring>

namespace store {

namespace {

using Json = nlohmann::ordered_json;

// adopt() refuses a text with another number, and load() then sets it aside as damaged: raising
// this without teaching adopt() the old layout would make players start from scratch.
constexpr int kFormat = 1;  // the text's "throttle" member: which layout of rows it holds

uint32_t float_bits(float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float bits_float(uint32_t bits) {
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// A row is [type, value]; a float's value is its bits, so every float reads back as it was.
Json row_json(const PrefValue& v) {
    switch (v.type) {
        case PrefType::Int: return Json::array({"int", v.i});
        // 1.0f is written as 1065353216. Bits also carry NaN and infinity, which JSON numbers
        // cannot express.
        case PrefType::Float: return Json::array({"float", float_bits(v.f)});
        case PrefType::String: return Json::array({"string", v.s});
    }
    return nullptr;
}

// The row's value, or empty with `why` set.
std::optional<PrefValue> row_value(const Json& row, std::string& why) {
    // Tested in this order because row[0] may be touched only once the row is known to be an array
    // with elements.
    if (!row.is_array() || row.size() != 2 || !row[0].is_string()) {
        why = "not a row of the store";
        return std::nullopt;
    }
    const std::string type = row[0].get<std::string>();
    const Json& value = row[1];
    PrefValue v;
    if (type == "int" && value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
        value.get<int64_t>() <= INT32_MAX) {
        v.type = PrefType::Int;
        v.i = static_cast<int32_t>(value.get<int64_t>());
    } else if (type == "float" && value.is_number_unsigned() && value.get<uint64_t>() <= UINT32_MAX) {
        v.type = PrefType::Float;
        v.f = bits_float(static_cast<uint32_t>(value.get<uint64_t>()));
    } else if (type == "string" && value.is_string()) {
        v.type = PrefType::String;
        v.s = value.get<std::string>();
    } else {
        why = "a value of type " + type + " that is not one";
        return std::nullopt;
    }
    return v;
}

}  // namespace

std::optional<std::string> MemorySlot::read(std::string& why) {
    if (!refuse_reads.empty()) {
        why = refuse_reads;
        return std::nullopt;
    }
    // why is left as it was, so a caller must pass it empty to tell a slot with no text from a
    // refusal.
    return text;
}

bool MemorySlot::write(const std::string& t, std::string& why) {
    if (!refuse_writes.empty()) {
        why = refuse_writes;
        return false;
    }
    text = t;
    return true;
}

std::string MemorySlot::set_aside(const std::string& t, std::string& why) {
    if (!refuse_writes.empty()) {
        why = refuse_writes;
        return {};
    }
    kept = t;
    text.reset();
    return "memory (damaged)";
}

SlotStore::SlotStore(Slot& slot, WarningSink warn) : slot_(slot) {
    warn_ = std::move(warn);
    path_ = slot_.where();
    state_ = StoreState::Ok;
    // Last, since load() gives notices through warn_, names path_ in them and may replace state_.
    load();
}

void SlotStore::load() {
    std::string why;
    std::optional<std::string> text = slot_.read(why);
    if (!why.empty()) {
        state_ = StoreState::ReadOnly;
        // Set along with the notice, so that a failed retry does not repeat it and the first
        // commit that lands announces that saving works again. loaded_ stays false, which makes
        // write_batch() look at the slot before writing.
        failing_ = true;
        notice("Saved progress cannot be read right now (" + why +
               "): the game starts from scratch, keeps trying, and never saves over what it did not read (" + path_ +
               ").");
        return;
    }
    loaded_ = true;
    if (!text || adopt(*text)) return;
    std::string cannot;
    const std::string aside = slot_.set_aside(*text, cannot);
    if (aside.empty()) {
        // The damaged text is still in the slot and a commit would replace it: giving up leaves it
        // there.
        give_up_ = true;
        state_ = StoreState::Memory;
        notice("Progress cannot be saved (your saved progress is damaged, and it could not be set aside: " + cannot +
               "): this run's progress is kept in memory only (" + path_ + ").");
        return;
    }
    kept_ = aside;
    // settled_ is what a successful commit restores, so after a passing failure the state returns
    // to moved-aside, not ok.
    state_ = settled_ = StoreState::MovedAside;
    notice("Your saved progress is damaged (it is not the game's progress): the game started fresh, and the old copy "
           "is kept as " + aside + ".");
}

bool SlotStore::adopt(const std::string& text) {
    // With exceptions off, a text that does not parse comes back as a discarded value, which the
    // next test turns away.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || doc.value("throttle", 0) != kFormat || !doc.contains("rows") ||
        !doc["rows"].is_object())
        return false;
    for (const auto& [key, row] : doc["rows"].items()) {
        std::string why;
        if (std::optional<PrefValue> v = row_value(row, why)) {
            values_.emplace(key, std::move(*v));
            continue;
        }
        // One bad row does not cost the others: it keeps its raw form and the reason, and
        // text_of() writes it back under set_apart.
        set_apart_[key] = Json{{"row", row}, {"why", why}};
        notice("The saved " + key + " could not be read (" + why + "): it was set apart and its default is used.");
    }
    // Rows set apart in earlier runs stay apart, unless a value of that key has been saved since.
    if (doc.contains("set_apart") && doc["set_apart"].is_object()) {
        for (const auto& [key, row] : doc["set_apart"].items()) {
            if (!set_apart_.contains(key)) set_apart_[key] = row;
        }
    }
    // The values went in without mark(), so nothing is pending and opening writes no rows. Those
    // set apart just now leave the slot's rows at the next commit that lands.
    ++revision_;
    return true;
}

std::string SlotStore::text_of(const Map& values) const {
    Json rows = Json::object();
    for (const auto& [key, v] : values) rows[key] = row_json(v);
    Json doc = {{"throttle", kFormat}, {"rows", std::move(rows)}};
    if (!set_apart_.empty()) doc["set_apart"] = set_apart_;
    // The default handler would throw on a string that is not valid UTF-8; this one writes U+FFFD
    // for the bad bytes, so the rest can still be saved.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each commit writes every row: the slot holds one text, replaced whole.
bool SlotStore::write_batch(const Map& values, const KeySet&) {
    // False keeps the changes pending, so save_summary() still counts them.
    if (give_up_) return false;
    std::string why;
    if (!loaded_) {
        // The slot could not be read at the start: written only once it is found empty.
        std::optional<std::string> text = slot_.read(why);
        if (!why.empty()) return failed(why), false;
        // An empty text holds nothing to lose, so it counts as none.
        if (text && !text->empty()) {
            give_up_ = true;
            state_ = StoreState::Memory;
            why_not_saved_ = "saved progress turned up that this run did not read";
            notice("Saved progress turned up that this run did not read: this run's progress is not saved over it (" +
                   path_ + ").");
            return false;
        }
        loaded_ = true;
    }
    if (!slot_.write(text_of(values), why)) return failed(why), false;
    if (failing_) notice("Progress is being saved again.");
    failing_ = false;
    state_ = settled_;
    why_not_saved_.clear();
    return true;
}

void SlotStore::failed(const std::string& why) {
    // Commits try again while changes are pending, so only the first of a run of failures is
    // announced; the reason kept below is renewed each time.
    if (!failing_) notice("Progress cannot be saved right now (" + why + "); the game keeps trying (" + path_ + ").");
    failing_ = true;
    state_ = StoreState::ReadOnly;
    why_not_saved_ = why;
}

}  // namespace store
