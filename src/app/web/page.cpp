/*
 * Turns touches, tilt and named keys into calls on the player session, and elapsed time into game
 * frames. A finger gets its role when it lands and keeps it until it lifts; the ride controls are
 * then rebuilt from all held fingers plus one steering source. Hit areas, painting and the state
 * text all start from what the session shows at that moment, so nothing about the layout is kept
 * between calls. Time is collected as a debt in milliseconds and paid off in whole frames.
 */
#include "app/web/page.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/window/ad_painter.h"
#include "app/window/question_box.h"
#include "app/window/touch_controls.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace web {

namespace {

using frontend::Intent;
using frontend::WidgetKind;
using nlohmann::json;

// A drag this share of the canvas's width sideways is full lock.
constexpr float kFullLockShare = 0.2f;
// A tilt this far to either side is full lock.
constexpr float kFullLockDegrees = 30;
// The stored control choice that steers by the device.
constexpr int32_t kDeviceControl = 2;
// A stall (the tab in the background, a slow phone) is not raced through to catch up.
constexpr double kMostOwedFrames = 5;

struct NamedKey {
    std::string_view name;
    Intent intent;
};
// A name missing from this table is ignored by Page::key.
constexpr NamedKey kKeys[] = {
    {"press", Intent::Press}, {"erase", Intent::Erase}, {"back", Intent::Back},
    {"pause", Intent::Pause}, {"quit", Intent::AskQuit},
};

// Indexed by the number of the widget's kind, so the order must match the WidgetKind enum.
constexpr const char* kKinds[] = {"panel", "label", "button", "slider", "image", "input", "list", "model"};

int pixel(float v) { return static_cast<int>(std::lround(v)); }

json rect_json(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

// The size set here stands until the page calls resize with its own.
Page::Page(engine::World& world, window::TextMetrics& metrics)
    : world_(world), session_(world, "web"), canvas_(metrics), painter_(canvas_) {
    painter_.set_touch(true);
    resize(390, 844);
}

void Page::resize(int width, int height) { canvas_.resize(width, height); }

// A tap can change the screen before the next frame is drawn: taps and the
// state go by the screen now, which the next frame draws where this says.
window::Grid Page::grid() const { return window::frame_layout(session_.shown(), canvas_.width(), canvas_.height()).grid; }

// These boxes are laid out within the grid's size, not the canvas's, which keeps them clear of the
// notice bar below the grid.
Rect Page::brake_area() const { return window::riding_areas(grid().width(), grid().height()).brake; }
Rect Page::throttle_area() const { return window::riding_areas(grid().width(), grid().height()).throttle; }
Rect Page::yes_button() const { return window::question_buttons(grid().width(), grid().height()).yes; }
Rect Page::no_button() const { return window::question_buttons(grid().width(), grid().height()).no; }
Rect Page::ad_close() const { return window::ad_buttons(grid().width(), grid().height()).close; }
Rect Page::ad_collect() const { return window::ad_buttons(grid().width(), grid().height()).collect; }
// The line below the scene: the store's notice, put away by a tap.
Rect Page::notice_bar() const {
    // The bar takes whatever height the grid leaves: a grid 800 high on a canvas of 844 gives a
    // bar of 44.
    const int top = grid().height();
    return {0, top, canvas_.width(), canvas_.height() - top};
}

// Brake and throttle areas count only while riding; at other times a touch in those corners is an
// ordinary pointer. Only pointer touches are passed to pointer_, so holding a pedal never presses
// a widget beneath it.
void Page::touch_start(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    held = {Finger::Pointer, x};
    if (window::riding(session_.situation())) {
        if (brake_area().contains(pixel(x), pixel(y))) held.role = Finger::Brake;
        else if (throttle_area().contains(pixel(x), pixel(y))) held.role = Finger::Throttle;
    }
    if (held.role == Finger::Pointer) pointer_.down(pixel(x), pixel(y), grid(), session_);
    update_controls();
}

void Page::touch_move(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    // A finger that slides off its pedal keeps holding it, and a mouse moving with no button down
    // has no role and does nothing.
    if (held.role != Finger::Pointer) return;
    pointer_.move(pixel(x), pixel(y), grid(), session_);
    steer_from(held, x);
}

void Page::touch_end(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    if (held.role == Finger::Pointer) {
        pointer_.up(pixel(x), pixel(y), grid(), session_);
        steer_ = 0;
    }
    // Cleared before the controls are rebuilt, or the lifted finger would still count as holding
    // its pedal.
    held = {};
    update_controls();
}

// Steering is measured from where the finger landed, not from its last move. On a canvas 390 wide
// full lock is 78 pixels, so 39 to the right gives -0.5. While the tilt steers, dragging leaves
// the steering alone.
void Page::steer_from(const Held& held, float x) {
    if (!window::riding(session_.situation()) || tilt_steers()) return;
    // Dragged right steers right, which the bike reads as negative.
    steer_ = std::clamp(-(x - held.start_x) / (static_cast<float>(canvas_.width()) * kFullLockShare), -1.0f, 1.0f);
    update_controls();
}

// Built afresh from every held finger, so with two fingers on the throttle, lifting one leaves it
// open.
void Page::update_controls() {
    frontend::RideControls c;
    for (const Held& h : fingers_) {
        if (h.role == Finger::Brake) c.brake = 1;
        if (h.role == Finger::Throttle) c.throttle = 1;
    }
    c.steer = tilt_steers() ? tilt_steer_ : steer_;
    session_.ride(c);
}

bool Page::wants_tilt() {
    // The store is read once per scene load, since this is asked on many touches and tilts; a
    // choice changed in the middle of a scene counts from the next load.
    if (control_read_ != world_.load_count()) {
        tilt_chosen_ = progress::keys::Control.read(world_.store()) == kDeviceControl;
        control_read_ = world_.load_count();
    }
    return tilt_chosen_;
}

void Page::tilt(float degrees) {
    // A NaN would pass through the clamp and reach the bike as steering. Otherwise 15 degrees to
    // the right gives -0.5, and outside a ride the tilt counts as 0.
    if (!std::isfinite(degrees)) return;
    tilt_heard_ = true;
    // Tilted right steers right, which the bike reads as negative.
    tilt_steer_ = window::riding(session_.situation()) ? std::clamp(-degrees / kFullLockDegrees, -1.0f, 1.0f) : 0;
    if (tilt_steers()) update_controls();
}

void Page::key(std::string_view name) {
    for (const NamedKey& k : kKeys) {
        if (k.name == name) return session_.act(k.intent);
    }
}

void Page::hidden() {
    session_.minimised();
    // With the roles gone, a touch that ends after the page was hidden finds none and presses
    // nothing.
    fingers_.fill({});
    steer_ = tilt_steer_ = 0;
    update_controls();
    owed_ms_ = 0;
}

void Page::tick(double ms, int speed) {
    const double period = 1000.0 / world_.fps();
    speed = std::clamp(speed, 1, 50);
    // This clock takes real time without the speed factor or the cap below; it is what the painter
    // is given as its time.
    clock_ms_ += std::max(ms, 0.0);
    // At 60 frames a second a period is about 16.7 ms: 40 ms runs two periods and carries some 6.7
    // ms over to the next tick. The cap grows with speed, so a quick clock may still owe five
    // periods for each unit of speed.
    owed_ms_ = std::min(owed_ms_ + std::max(ms, 0.0) * speed, period * kMostOwedFrames * speed);
    while (owed_ms_ >= period) {
        // Asked again for each period, as the session may want more than one frame in it.
        for (int i = session_.frames_per_tick(); i > 0; --i) session_.step_frame();
        owed_ms_ -= period;
    }
}

const window::RecordingCanvas& Page::paint() {
    canvas_.begin_frame();
    painter_.paint(session_, false, static_cast<uint64_t>(clock_ms_), pointer_.question_hover());
    return canvas_;
}

// Optional parts such as notice, race, areas, result, question and ad are left out when they do
// not apply, so a reader must test for the key first. The text is kept in a member because a
// reference to it is returned.
const std::string& Page::state() {
    const frontend::Shown shown = session_.shown();
    const frontend::Situation& s = shown.situation;
    const window::Grid cells = grid();
    json widgets = json::array();
    for (size_t i = 0; i < shown.layout->widgets.size(); ++i) {
        const frontend::Widget& w = shown.layout->widgets[i];
        const int index = static_cast<int>(i);
        json one = {{"kind", kKinds[static_cast<size_t>(w.kind)]},
                    {"px", rect_json(cells.to_pixels(w.rect))},
                    {"text", index == shown.editing ? std::string(shown.typed) : w.text},
                    {"usable", w.usable}};
        if (w.kind == WidgetKind::List) {
            one["entries"] = w.entries;
            one["centred"] = w.centred;
        }
        if (index == shown.focus) one["focus"] = true;
        // Widgets listed before the popup's index lie under it: with the popup at 3, widgets 0, 1
        // and 2 are marked.
        if (index < shown.popup) one["under_popup"] = true;
        widgets.push_back(std::move(one));
    }
    json out = {{"size", {canvas_.width(), canvas_.height()}},
                {"widgets", std::move(widgets)},
                {"message", shown.message},
                {"editing", s.editing},
                {"riding", window::riding(s)},
                {"tilt", window::riding(s) && wants_tilt()},
                {"notice_bar", rect_json(notice_bar())}};
    if (s.notice) out["notice"] = shown.notice;
    if (shown.race) {
        const racekit::RaceView& r = *shown.race;
        json racers = json::array();
        for (const racekit::RacerView& v : r.racers)
            racers.push_back({{"name", v.name}, {"player", v.player}, {"position", v.position}, {"lap", v.lap}});
        out["race"] = {{"racers", std::move(racers)},
                       {"throttle", r.player.throttle},
                       {"brake", r.player.brake},
                       {"steer", r.player.steer}};
    }
    if (window::riding(s)) out["areas"] = {{"brake", rect_json(brake_area())}, {"throttle", rect_json(throttle_area())}};
    if (shown.result) out["result"] = {{"coins_won", shown.result->coins_won}, {"balance", shown.result->balance}};
    if (s.asking != frontend::Question::None)
        out["question"] = {{"text", shown.question_text}, {"yes", rect_json(yes_button())}, {"no", rect_json(no_button())}};
    if (shown.ad)
        out["ad"] = {{"network", shown.ad->network},
                     {"closable", s.ad_closable},
                     {"close", rect_json(ad_close())},
                     {"collect", rect_json(ad_collect())}};
    // By default dump throws on text that is not valid UTF-8; this handler puts a replacement
    // character there instead.
    state_ = out.dump(-1, ' ', false, json::error_handler_t::replace);
    return state_;
}

}  // namespace web
