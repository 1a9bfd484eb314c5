#include "app/web/page.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "progress/keys.h"

namespace web {

namespace {

using frontend::Intent;
using frontend::WidgetKind;
using nlohmann::json;

constexpr int kGridW = frontend::kScreenWidth, kGridH = frontend::kScreenHeight;
// A drag this share of the canvas's width sideways is full lock.
constexpr float kFullLockShare = 0.2f;
// The riding areas: this share of the canvas's width from each side, and of its height from the bottom.
constexpr float kAreaWidth = 0.3f, kAreaHeight = 0.4f;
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
constexpr NamedKey kKeys[] = {
    {"press", Intent::Press}, {"erase", Intent::Erase}, {"back", Intent::Back},
    {"pause", Intent::Pause}, {"quit", Intent::AskQuit},
};

constexpr const char* kKinds[] = {"panel", "label", "button", "slider", "image", "input", "list", "model"};

}  // namespace

Page::Page(engine::World& world) : world_(world), session_(world, "web") { resize(width_, height_); }

void Page::resize(float width, float height) {
    width_ = std::max(width, 1.0f);
    height_ = std::max(height, 1.0f);
    // Cells twice as tall as wide, the whole grid on the canvas.
    cell_w_ = std::min(width_ / kGridW, height_ / (2.0f * kGridH));
    cell_h_ = 2 * cell_w_;
    origin_x_ = (width_ - cell_w_ * kGridW) / 2;
    origin_y_ = (height_ - cell_h_ * kGridH) / 2;
}

Rect Page::cell(int x, int y, int w, int h) const {
    return {origin_x_ + x * cell_w_, origin_y_ + y * cell_h_, w * cell_w_, h * cell_h_};
}

Rect Page::brake_area() const { return {0, height_ * (1 - kAreaHeight), width_ * kAreaWidth, height_ * kAreaHeight}; }
Rect Page::throttle_area() const {
    return {width_ * (1 - kAreaWidth), height_ * (1 - kAreaHeight), width_ * kAreaWidth, height_ * kAreaHeight};
}
Rect Page::yes_button() const { return cell(26, 13, 12, 3); }
Rect Page::no_button() const { return cell(42, 13, 12, 3); }
Rect Page::ad_close() const { return cell(72, 0, 8, 3); }
Rect Page::ad_collect() const { return cell(30, 18, 20, 3); }
Rect Page::notice_bar() const { return cell(0, 0, kGridW, 2); }

bool Page::riding() const {
    const frontend::Situation s = session_.situation();
    return s.racing && !s.race_paused && !s.ad_open && s.asking == frontend::Question::None && !s.help;
}

// Taps that answer what covers the screen: the question, a full-screen ad, the store's notice.
bool Page::answer_tap(float x, float y) {
    const frontend::Situation s = session_.situation();
    if (s.asking != frontend::Question::None) {
        if (yes_button().contains(x, y)) session_.act(Intent::Yes);
        else if (no_button().contains(x, y)) session_.act(Intent::No);
        return true;
    }
    if (s.ad_open) {
        if (ad_close().contains(x, y)) session_.act(Intent::CloseAd);
        else if (ad_collect().contains(x, y)) session_.act(Intent::CollectAd);
        return true;
    }
    if (s.notice && notice_bar().contains(x, y)) {
        session_.act(Intent::DismissNotice);
        return true;
    }
    return false;
}

void Page::touch_start(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    held = {Finger::None, x};
    if (answer_tap(x, y)) return;
    if (riding() && brake_area().contains(x, y)) held.role = Finger::Brake;
    else if (riding() && throttle_area().contains(x, y)) held.role = Finger::Throttle;
    else {
        held.role = Finger::Pointer;
        session_.pointer_down(grid_x(x), grid_y(y));
    }
    update_controls();
}

void Page::touch_move(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    if (held.role != Finger::Pointer) return;
    session_.pointer_move(grid_x(x), grid_y(y));
    steer_from(held, x);
}

void Page::touch_end(int finger, float x, float y) {
    if (finger < 0 || finger >= kFingers) return;
    Held& held = fingers_[static_cast<size_t>(finger)];
    if (held.role == Finger::Pointer) {
        session_.pointer_up(grid_x(x), grid_y(y));
        steer_ = 0;
    }
    held = {};
    update_controls();
}

void Page::steer_from(const Held& held, float x) {
    if (!riding() || tilt_steers()) return;
    // Dragged right steers right, which the bike reads as negative.
    steer_ = std::clamp(-(x - held.start_x) / (width_ * kFullLockShare), -1.0f, 1.0f);
    update_controls();
}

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
    if (control_read_ != world_.load_count()) {
        tilt_chosen_ = progress::keys::Control.read(world_.store()) == kDeviceControl;
        control_read_ = world_.load_count();
    }
    return tilt_chosen_;
}

void Page::tilt(float degrees) {
    if (!std::isfinite(degrees)) return;
    tilt_heard_ = true;
    // Tilted right steers right, which the bike reads as negative.
    tilt_steer_ = riding() ? std::clamp(-degrees / kFullLockDegrees, -1.0f, 1.0f) : 0;
    if (tilt_steers()) update_controls();
}

void Page::key(std::string_view name) {
    for (const NamedKey& k : kKeys) {
        if (k.name == name) return session_.act(k.intent);
    }
}

void Page::hidden() {
    session_.minimised();
    fingers_.fill({});
    steer_ = tilt_steer_ = 0;
    update_controls();
    owed_ms_ = 0;
}

void Page::tick(double ms, int speed) {
    const double period = 1000.0 / world_.fps();
    speed = std::clamp(speed, 1, 50);
    owed_ms_ = std::min(owed_ms_ + std::max(ms, 0.0) * speed, period * kMostOwedFrames * speed);
    while (owed_ms_ >= period) {
        for (int i = session_.frames_per_tick(); i > 0; --i) session_.step_frame();
        owed_ms_ -= period;
    }
}

json Page::widgets_json(const frontend::Shown& shown) const {
    json out = json::array();
    const auto& widgets = shown.layout->widgets;
    for (size_t i = 0; i < widgets.size(); ++i) {
        const frontend::Widget& w = widgets[i];
        const int index = static_cast<int>(i);
        json one = {{"kind", kKinds[static_cast<size_t>(w.kind)]},
                    {"x", w.rect.x}, {"y", w.rect.y}, {"w", w.rect.w}, {"h", w.rect.h},
                    {"text", index == shown.editing ? std::string(shown.typed) : w.text},
                    {"usable", w.usable}};
        if (!w.placeholder.empty()) one["placeholder"] = w.placeholder;
        if (w.kind == WidgetKind::Slider) one["fill"] = w.max > w.min ? (w.value - w.min) / (w.max - w.min) : 0;
        if (w.kind == WidgetKind::List) {
            one["entries"] = w.entries;
            one["centred"] = w.centred;
        }
        if (index == shown.focus) one["focus"] = true;
        if (index == shown.pressed) one["pressed"] = true;
        if (index == shown.editing) one["editing"] = true;
        if (index < shown.popup) one["under_popup"] = true;
        out.push_back(std::move(one));
    }
    return out;
}

json Page::race_json(const frontend::Shown& shown) {
    const racing::RaceView& r = *shown.race;
    json racers = json::array();
    for (const racing::RacerView& v : r.racers) {
        racers.push_back({{"name", v.name}, {"player", v.player}, {"x", v.x}, {"z", v.z}, {"position", v.position},
                          {"lap", v.lap}, {"laps", v.laps}, {"speed", std::lround(v.speed)}, {"fallen", v.fallen}});
    }
    json out = {{"width", r.track.width},
                {"racers", std::move(racers)},
                {"time", r.race_time},
                {"paused", r.paused},
                {"countdown", racing::countdown_word(r.countdown, r.countdown_number)},
                {"finish", r.finish_text},
                {"throttle", r.player.throttle},
                {"brake", r.player.brake},
                {"steer", r.player.steer}};
    if (r.player.corner_ahead) {
        out["corner"] = {{"in", std::lround(r.player.corner_distance)}, {"advised", std::lround(r.player.corner_advised)}};
    }
    if (r.time_left >= 0) out["time_left"] = r.time_left;
    // The page keeps the track it was sent until another comes.
    if (sent_track_ != world_.load_count()) {
        json track = json::array();
        for (const engine::Vec3& p : r.track.points) track.push_back({p.x, p.z});
        out["track"] = std::move(track);
        sent_track_ = world_.load_count();
    }
    return out;
}

const std::string& Page::frame() {
    const frontend::Shown shown = session_.shown();
    const frontend::Situation& s = shown.situation;
    json out = {{"grid", {{"x", origin_x_}, {"y", origin_y_}, {"cw", cell_w_}, {"ch", cell_h_}}},
                {"widgets", widgets_json(shown)},
                {"message", shown.message},
                {"editing", s.editing},
                {"riding", riding()},
                {"tilt", riding() && wants_tilt()}};
    if (s.notice) out["notice"] = shown.notice;
    if (shown.race) out["race"] = race_json(shown);
    else sent_track_ = 0;
    if (riding()) {
        const Rect b = brake_area(), t = throttle_area();
        out["areas"] = {{"brake", {b.x, b.y, b.w, b.h}}, {"throttle", {t.x, t.y, t.w, t.h}}};
    }
    if (shown.result) {
        json order = json::array();
        for (const frontend::ResultRow& row : shown.result->order) {
            order.push_back({{"name", row.name}, {"player", row.player}, {"position", row.position}, {"time", row.time},
                             {"finished", row.finished}});
        }
        out["result"] = {{"order", std::move(order)},
                         {"coins_won", shown.result->coins_won},
                         {"balance", shown.result->balance},
                         {"next", frontend::next_level_line(*shown.result)}};
    }
    if (s.asking != frontend::Question::None) {
        const Rect y = yes_button(), n = no_button();
        out["question"] = {{"text", shown.question_text}, {"yes", {y.x, y.y, y.w, y.h}}, {"no", {n.x, n.y, n.w, n.h}}};
    }
    if (shown.ad) {
        const Rect c = ad_close(), k = ad_collect();
        out["ad"] = {{"network", shown.ad->network},
                     {"format", shown.ad->format},
                     {"seconds_left", std::ceil(shown.ad->seconds_left)},
                     {"rewarded", shown.ad->rewarded},
                     {"close", {c.x, c.y, c.w, c.h}},
                     {"collect", {k.x, k.y, k.w, k.h}}};
    }
    frame_ = out.dump(-1, ' ', false, json::error_handler_t::replace);
    return frame_;
}

}  // namespace web
