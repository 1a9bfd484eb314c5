/*
 * Keeps the per-type lists in step as components come and go, and answers a find from them. add
 * and remove both ask lists_of which lists a class is on, while first builds a list it lacks
 * through make. remove only blanks an entry, so positions hold until close_gaps packs the list.
 */
#include "platform/engine/component_index.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/hot.h"

namespace engine {

namespace {
bool live(const Component* c) { return c && !c->doomed() && !c->game_object().destroying(); }
}  // namespace

uint32_t ComponentIndex::new_key() {
    static uint32_t next = 0;
    return next++;
}

// known counts the matchers already tried on this class: with 3 lists made and known at 2, only
// the third cast runs.
const std::vector<uint32_t>& ComponentIndex::lists_of(const Component& c) {
    uint32_t id = c.class_info().id;
    if (id >= classes_.size()) classes_.resize(id + 1);
    ClassLists& cls = classes_[id];
    for (; cls.known < made_.size(); ++cls.known)
        if (made_[cls.known](&c)) cls.keys.push_back(made_keys_[cls.known]);
    return cls.keys;
}

void ComponentIndex::add(Component& c) {
    for (uint32_t key : lists_of(c)) {
        List& l = lists_[key];
        l.entries.push_back({c.seq_, &c});
        ++l.live;
    }
}

void ComponentIndex::remove(Component& c) {
    for (uint32_t key : lists_of(c)) {
        List& l = lists_[key];
        // A blanked entry keeps its seq, so the list stays sorted and this search stays valid. The
        // pointer test below keeps live from dropping twice.
        auto at = std::lower_bound(l.entries.begin(), l.entries.end(), c.seq_,
                                   [](const Entry& e, uint64_t seq) { return e.seq < seq; });
        if (at == l.entries.end() || at->component != &c) continue;
        at->component = nullptr;
        --l.live;
        left_ = true;
    }
}

void ComponentIndex::make(uint32_t key, Matches matches, const std::vector<Component*>& all) {
    if (key >= lists_.size()) lists_.resize(key + 1);
    List& l = lists_[key];
    l.made = true;
    for (Component* c : all)
        if (c && matches(c)) l.entries.push_back({c->seq_, c});
    l.live = l.entries.size();
    // Appended together, so one index serves both, and never reordered, since known counts into
    // them.
    made_.push_back(matches);
    made_keys_.push_back(key);
}

Component* ComponentIndex::first(uint32_t key, Matches matches, const std::vector<Component*>& all) {
    if (key >= lists_.size() || !lists_[key].made) make(key, matches, all);
    List& l = lists_[key];
    while (l.front < l.entries.size() && !l.entries[l.front].component) ++l.front;
    for (size_t i = l.front; i < l.entries.size(); ++i)
        if (live(l.entries[i].component)) return l.entries[i].component;
    return nullptr;
}

// Asked every frame: with no one gone since the last look, no list is newly worth closing.
THROTTLE_HOT void ComponentIndex::close_gaps() {
    if (!left_) return;
    left_ = false;
    // Of 16 entries, 7 live are packed and 8 are not.
    for (List& l : lists_)
        if (l.entries.size() >= 16 && l.live * 2 < l.entries.size()) {
            std::erase_if(l.entries, [](const Entry& e) { return e.component == nullptr; });
            l.front = 0;
        }
}

}  // namespace engine
