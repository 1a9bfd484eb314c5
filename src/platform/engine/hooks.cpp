/*
 * Calls components' hooks in passes over lists, so an update pass walks only components whose
 * class has that hook. add files a component and sets the hook bits and sequence number that
 * wants_start reads, so it has to come first. run_starts then marks it started, which the update
 * passes require. Each hook runs through GameCode::run, so one that throws loses only its own
 * call.
 */
#include "platform/engine/hooks.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/game_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hot.h"

namespace engine {

static_assert(kHookListCount == 4, "a component keeps one slot per hook list");

Hooks::Hooks(GameCode& code) : code_(code) {
    // Room for a busy scene, so a steady frame never grows these.
    for (auto& l : lists_) l.reserve(1024);
    pending_.reserve(256);
    triggers_.reserve(16);
}

bool Hooks::in(const Component& c, List list) {
    switch (list) {
        case kAll: return true;
        case kUpdate: return c.hooks_ & kOnUpdate;
        case kLateUpdate: return c.hooks_ & kOnLateUpdate;
        case kAnimators: return c.hooks_ & kDrivesIkPass;
        case kListCount: break;
    }
    return false;
}

void Hooks::add(Component& c) {
    if (c.listed_) return;
    c.listed_ = true;
    c.hooks_ = c.class_info().hooks;
    c.seq_ = next_seq_++;
    for (int l = 0; l < kListCount; ++l)
        if (in(c, List(l))) c.list_slots_[l] = lists_[l].push_back(&c);
    index_.add(c);
}

void Hooks::remove(Component& c) {
    if (!c.listed_) return;
    c.listed_ = false;
    // Relies on hooks_ being unchanged since add, so the same lists are chosen and the stored
    // slots are still this component's. take leaves a null there, so a pass under way keeps its
    // indexes.
    for (int l = 0; l < kListCount; ++l)
        if (in(c, List(l))) lists_[l].take(c.list_slots_[l]);
    index_.remove(c);
}

THROTTLE_HOT void Hooks::close_gaps() {
    for (int l = 0; l < kListCount; ++l)
        if (lists_[l].worth_closing())
            lists_[l].close_gaps([l](Component* c, uint32_t slot) { c->list_slots_[l] = slot; });
    index_.close_gaps();
}

void Hooks::wants_start(Component& c) {
    // Components with an update or IK hook but no start hook queue too, because those passes skip
    // whatever has not started.
    constexpr uint32_t kNeedsStart = kOnStart | kOnUpdate | kOnLateUpdate | kOnAnimatorIk;
    if (c.started_ || c.pending_start_ || !(c.hooks_ & kNeedsStart)) return;
    c.pending_start_ = true;
    pending_.push_back({Ref<Component>(&c), c.seq_});
}

THROTTLE_HOT void Hooks::run_starts() {
    if (pending_.empty()) return;
    // In creation order, as if every component had been asked.
    std::sort(pending_.begin(), pending_.end(), [](const Pending& a, const Pending& b) { return a.seq < b.seq; });
    // A start may enable more components: they start in this pass too.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Component* c = pending_[i].component.get();
        if (!c) continue;
        // Cleared before the checks, so a component that is inactive now can be queued again
        // later.
        c->pending_start_ = false;
        if (c->started_ || !c->created_ || !c->is_active_and_enabled()) continue;
        // Set before the hook runs: a start that throws is not retried, and updates still follow.
        c->started_ = true;
        if (c->hooks_ & kOnStart) code_.run(*c, "Start", [&] { c->on_start(); });
    }
    pending_.clear();
}

template <class F>
THROTTLE_HOT void Hooks::pass(List list, const char* what, F&& hook) {
    // Components created meanwhile wait for the next frame: they have not started.
    size_t n = lists_[list].slots();
    for (size_t i = 0; i < n; ++i) {
        // Read afresh each turn: a hook may add to the list, moving its storage, or leave a gap
        // here.
        Component* c = lists_[list][i];
        if (c && c->started_ && c->is_active_and_enabled()) code_.run(*c, what, [&] { hook(*c); });
    }
}

THROTTLE_HOT void Hooks::run_updates() {
    pass(kUpdate, "Update", [](Component& c) { c.on_update(); });
}

THROTTLE_HOT void Hooks::run_late_updates() {
    pass(kLateUpdate, "LateUpdate", [](Component& c) { c.on_late_update(); });
}

THROTTLE_HOT void Hooks::run_ik_pass() {
    size_t n = lists_[kAnimators].slots();
    for (size_t i = 0; i < n; ++i) {
        Component* animator = lists_[kAnimators][i];
        // The animator itself need not be started; the components receiving the hook must be.
        if (!animator || !animator->drives_ik_pass() || !animator->is_active_and_enabled()) continue;
        GameObject& o = animator->game_object();
        for (size_t k = 0; k < o.components().size(); ++k) {
            Component* c = o.components()[k].get();
            if ((c->hooks_ & kOnAnimatorIk) && c->started_ && c->is_active_and_enabled())
                code_.run(*c, "OnAnimatorIK", [&] { c->on_animator_ik(); });
        }
    }
}

void Hooks::queue_trigger(GameObject& a, GameObject& b) { triggers_.emplace_back(&a, &b); }

THROTTLE_HOT void Hooks::run_triggers() {
    if (triggers_.empty()) return;
    auto tell = [&](GameObject& self, GameObject& other) {
        for (size_t k = 0; k < self.components().size(); ++k) {
            Component* c = self.components()[k].get();
            if ((c->hooks_ & kOnTriggerEnter) && c->is_active_and_enabled())
                code_.run(*c, "OnTriggerEnter", [&] { c->on_trigger_enter(other); });
        }
    };
    // The size is read again each turn, so pairs queued by a hook are handled in this same pass.
    for (size_t i = 0; i < triggers_.size(); ++i) {
        GameObject* a = triggers_[i].first.get();
        GameObject* b = triggers_[i].second.get();
        if (!a || !b) continue;
        tell(*b, *a);
        // An object paired with itself is told once.
        if (a != b && Ref<GameObject>(a) && Ref<GameObject>(b)) tell(*a, *b);
    }
    triggers_.clear();
}

}  // namespace engine
