#include "app/web/page.h"

#include <algorithm>
#include <cmath>

#include "app/web/json_text.h"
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

void Page::race_text(JsonText& j, const frontend::Shown& shown) {
    const racing::RaceView& r = *shown.race;
    j.open('{').key("width").value(r.track.width).key("racers").open('[');
    for (const racing::RacerView& v : r.racers) {
        j.open('{').key("name").value(v.name).key("player").value(v.player).key("x").value(v.x).key("z").value(v.z);
        j.key("position").value(v.position).key("lap").value(v.lap).key("laps").value(v.laps);
        j.key("speed").value(static_cast<int64_t>(std::lround(v.speed))).key("fallen").value(v.fallen).close('}');
    }
    j.close(']').key("time").value(r.race_time).key("paused").value(r.paused);
    j.key("countdown").value(racing::countdown_word(r.countdown, r.countdown_number)).key("finish").value(r.finish_text);
    j.key("throttle").value(r.player.throttle).key("brake").value(r.player.brake).key("steer").value(r.player.steer);
    if (r.player.corner_ahead) {
        j.key("corner").open('{').key("in").value(static_cast<int64_t>(std::lround(r.player.corner_distance)));
        j.key("advised").value(static_cast<int64_t>(std::lround(r.player.corner_advised))).close('}');
    }
    if (r.time_left >= 0) j.key("time_left").value(r.time_left);
    // The page keeps the track it was sent until another comes.
    if (sent_track_ != world_.load_count()) {
        j.key("track").open('[');
        for (const engine::Vec3& p : r.track.points) j.open('[').value(p.x).value(p.z).close(']');
        j.close(']');
        sent_track_ = world_.load_count();
    }
    j.close('}');
}

void Page::result_text(JsonText& j, const frontend::RaceResult& result) {
    j.open('{').key("order").open('[');
    for (const frontend::ResultRow& row : result.order) {
        j.open('{').key("name").value(row.name).key("player").value(row.player).key("position").value(row.position);
        j.key("time").value(row.time).key("finished").value(row.finished).close('}');
    }
    j.close(']').key("coins_won").value(result.coins_won).key("balance").value(result.balance);
    j.key("next").value(frontend::next_level_line(result)).close('}');
}

// The widgets' text is built again only when what they show moved: in a race,
// frame after frame, they stay as they were while the riders move.
const std::string& Page::widgets_text(const frontend::Shown& shown) {
    const bool same = widgets_sent_.valid && *shown.layout == widgets_sent_.layout && shown.focus == widgets_sent_.focus &&
                      shown.pressed == widgets_sent_.pressed && shown.editing == widgets_sent_.editing &&
                      shown.popup == widgets_sent_.popup && shown.typed == widgets_sent_.typed;
    if (!same) {
        widgets_sent_ = {true, *shown.layout, shown.focus, shown.pressed, shown.editing, shown.popup, std::string(shown.typed)};
        widgets_text_ = widgets_json(shown).dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return widgets_text_;
}

const std::string& Page::frame() {
    const frontend::Shown shown = session_.shown();
    const frontend::Situation& s = shown.situation;
    frame_.clear();
    JsonText j(frame_);
    j.open('{').key("grid").open('{').key("x").value(origin_x_).key("y").value(origin_y_);
    j.key("cw").value(cell_w_).key("ch").value(cell_h_).close('}');
    j.key("widgets").raw(widgets_text(shown)).key("message").value(shown.message);
    j.key("editing").value(s.editing).key("riding").value(riding()).key("tilt").value(riding() && wants_tilt());
    if (s.notice) j.key("notice").value(shown.notice);
    if (shown.race) race_text(j.key("race"), shown);
    else sent_track_ = 0;
    if (riding()) {
        const Rect b = brake_area(), t = throttle_area();
        j.key("areas").open('{').key("brake").box(b.x, b.y, b.w, b.h).key("throttle").box(t.x, t.y, t.w, t.h).close('}');
    }
    if (shown.result) result_text(j.key("result"), *shown.result);
    if (s.asking != frontend::Question::None) {
        const Rect y = yes_button(), n = no_button();
        j.key("question").open('{').key("text").value(shown.question_text);
        j.key("yes").box(y.x, y.y, y.w, y.h).key("no").box(n.x, n.y, n.w, n.h).close('}');
    }
    if (shown.ad) {
        const Rect c = ad_close(), k = ad_collect();
        j.key("ad").open('{').key("network").value(shown.ad->network).key("format").value(shown.ad->format);
        j.key("seconds_left").value(std::ceil(shown.ad->seconds_left)).key("rewarded").value(shown.ad->rewarded);
        j.key("close").box(c.x, c.y, c.w, c.h).key("collect").box(k.x, k.y, k.w, k.h).close('}');
    }
    j.close('}');
    return frame_;
}

}  // namespace web
