#include "app/window/frame_painter.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/window/ad_painter.h"
#include "app/window/garage_cards.h"
#include "app/window/palette.h"
#include "app/window/question_box.h"
#include "app/window/result_panel.h"
#include "app/frontend/focus.h"
#include "app/window/scene_painter.h"
#include "app/window/help_line.h"
#include "app/window/menu_layout.h"
#include "app/window/menu_style.h"
#include "app/window/narrow_layout.h"
#include "app/window/touch_controls.h"
#include "platform/engine/bindings.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace window {
namespace {

// The top of the scene's own controls in its last rows (a ride's riding
// buttons: steering above, brake and throttle below), so the HUD stands clear
// of them; the grid's bottom when there are none.
int top_of_bottom_controls(const frontend::Layout& layout, const Grid& grid) {
    constexpr int kLastRows = 4;
    int row = frontend::kScreenHeight;
    for (const frontend::Widget& w : layout.widgets)
        if (w.kind != frontend::WidgetKind::Model && w.kind != frontend::WidgetKind::Panel &&
            w.rect.y >= frontend::kScreenHeight - kLastRows)
            row = std::min(row, w.rect.y);
    return grid.to_pixels({0, row, 1, 1}).y;
}

WidgetStates states_of(const frontend::Shown& s, bool caret_on) {
    WidgetStates states;
    states.focus = s.focus;
    states.hover = s.hover;
    states.pressed = s.pressed;
    states.editing = s.editing;
    states.typed = s.typed;
    states.caret_on = caret_on;
    states.over_race = s.race != nullptr;
    states.popup = s.popup;
    return states;
}

// The intro's camera on now ("cam1", "cam2", …): its shot (0 on), or none outside the intro.
const engine::Camera* intro_camera(const engine::World& world, int& shot) {
    static const engine::ClassInfo* const camera = engine::ClassTable::instance().find("Camera");
    shot = -1;
    for (const engine::Component* c : world.components()) {
        // A destroyed component leaves a null entry for a while.
        if (!c || &c->class_info() != camera || !c->is_active_and_enabled()) continue;
        const std::string& name = c->game_object().name();
        if (name.size() == 4 && name.rfind("cam", 0) == 0 && name[3] >= '1' && name[3] <= '9') {
            shot = name[3] - '1';
            return static_cast<const engine::Camera*>(c);
        }
    }
    return nullptr;
}

}  // namespace

void FramePainter::follow_intro(const engine::World& world, const racekit::RaceView& race) {
    const bool intro = race.state == racekit::RaceState::StartingGrid && race.countdown == racekit::CountdownPhase::None;
    int shot = -1;
    const engine::Camera* camera = intro ? intro_camera(world, shot) : nullptr;
    if (shot != shot_) {
        shot_ = shot;
        shot_began_ = world.game_time();
    }
    const float height = camera ? camera->game_object().position().y : 0, field = camera ? camera->field_of_view : 0;
    race_.set_intro(shot, static_cast<float>(world.game_time() - shot_began_), height, field);
    race_.set_clock(world.game_time());
}

void FramePainter::follow_refusals(const frontend::Shown& shown, const engine::World& world) {
    if (!events_read_) events_ = world.events().now();
    events_read_ = true;
    world.events().read(events_, [&](const engine::GameEvent& e) {
        if (e.kind != engine::EventKind::Refused || e.amount <= 0) return;
        refused_ = true;
        short_text_ = "Not enough coins: " + std::to_string(e.amount) + " more";
    });
    const engine::GameObject* popup =
        shown.popup >= 0 ? shown.layout->widgets[static_cast<size_t>(shown.popup)].object : nullptr;
    // The popup up when the refusal is first drawn is the one it brought up.
    if (std::exchange(refused_, false) && popup) short_popup_ = popup;
    if (popup != short_popup_) short_popup_ = nullptr;
}

namespace {

// The line a popup says first: its first label with something to say.
int first_line(const frontend::Layout& layout, int popup) {
    for (int i = popup + 1; i < popup_end(layout, popup); ++i) {
        const frontend::Widget& w = layout.widgets[static_cast<size_t>(i)];
        if (w.kind == frontend::WidgetKind::Label && !w.text.empty()) return i;
    }
    return -1;
}

}  // namespace

namespace {

// The scene's 80x24 grid over the window, a line kept below it for help and notices:
// on a phone tall enough for its least text.
int bottom_line_height(int width, int height) {
    const TypeScale type = type_scale(width, height);
    if (!type.phone()) return std::max(18, height / 30);
    // Held upright, room for two lines, for a help too long for one.
    const int lines = too_narrow(width, type) ? 2 : 1;
    return std::max({height / 30, type.least * 7 / 4, lines * type.body * 7 / 6 + 8});
}

// The result's panel holds the player as a popup does.
int centred_popup(const frontend::Shown& shown) {
    return shown.popup >= 0 || !shown.result ? shown.popup : frontend::top_panel(*shown.layout);
}

// The room kept in the result's panel for the facts, in pixels.
// The result's lines that may wrap onto another: a phone's, more held upright.
int result_wraps(int scene_width, const TypeScale& type) { return !type.phone() ? 0 : too_narrow(scene_width, type) ? kMostWraps : 1; }

int result_facts(const frontend::Shown& shown, int scene_width, int scene_height) {
    const TypeScale type = type_scale(scene_width, scene_height);
    const int lines = result_lines(result_wraps(scene_width, type));
    return shown.result ? lines * std::max({14, scene_height / 32, type.least * 4 / 3}) : 0;
}

}  // namespace

MenuLayout frame_layout(const frontend::Shown& shown, int width, int height) {
    const int h = height - bottom_line_height(width, height);
    const int popup = centred_popup(shown);
    // A menu is laid out over the whole window; over a race the grid stays even, with a margin.
    if (shown.race) return {race_grid(*shown.layout, popup, width, h, result_facts(shown, width, h)), {}, 0};
    return lay_out_menu(*shown.layout, popup, width, h);
}

void FramePainter::paint(const frontend::PlayerSession& session, bool console, uint64_t ms, int question_hover) {
    int w = canvas_.width(), h = canvas_.height();
    int bottom = bottom_line_height(w, h);
    const frontend::Shown shown = session.shown();
    const MenuLayout menu = frame_layout(shown, w, h);
    grid_ = menu.grid;
    const int popup = centred_popup(shown);
    const int facts = result_facts(shown, w, h - bottom);
    if (shown.ad) {
        paint_ad(canvas_, *shown.ad);
    } else {
        // A race covers the window with its track; anything else stands on the plain background.
        const racekit::RaceView* race = shown.race;
        const store::PreferenceStore& prefs = session.world().store();
        const int bike = progress::keys::CurrentBike.read(prefs), rider = progress::keys::CurrentCharacter.read(prefs);
        // The HUD goes under the scene's widgets, so a popup's veil dims it with the track.
        if (race) {
            race_.set_player_look(bike, rider);
            race_.set_heading_up(progress::keys::WindowHeadingUp.read(prefs) == 1);
            follow_intro(session.world(), *race);
            race_.paint_world(canvas_, *race, {0, 0, w, h - bottom});
            int clear_below = top_of_bottom_controls(*shown.layout, grid_);
            if (touch_) clear_below = std::min(clear_below, riding_areas(w, h - bottom).brake.y);
            race_.paint_hud(canvas_, *race, grid_, {0, 0, w, h - bottom}, {shown.time_scale}, clear_below);
        } else {
            canvas_.clear(palette::kBackground);
        }
        WidgetStates states = states_of(shown, (ms / 500) % 2 == 0);
        states.popup = popup;
        states.backdrop_bike = bike;
        states.backdrop_rider = rider;
        states.header = menu.header;
        states.header_rows = menu.header_rows;
        const Roster roster = read_roster(session.world());
        if (roster.count > 0) states.roster = &roster;
        const RiderCards riders = read_rider_cards(session.world());
        if (riders.count > 0) states.riders = &riders;
        follow_refusals(shown, session.world());
        if (short_popup_) {
            states.retold = first_line(*shown.layout, shown.popup);
            states.retold_text = short_text_;
        }
        paint_scene(canvas_, grid_, *shown.layout, states);
        if (shown.card) paint_scene(canvas_, grid_, *shown.card, {});
        if (shown.result && room_row(*shown.layout, popup) >= 0) {
            const int wraps = result_wraps(w, type_scale(w, h - bottom));
            const engine::LayoutRect& panel = shown.layout->widgets[static_cast<size_t>(popup)].rect;
            const Rect row = grid_.to_pixels({panel.x + 2, room_row(*shown.layout, popup), panel.w - 4, 1});
            paint_result(canvas_, *shown.result, {row.x, row.y + row.h - facts, row.w, facts},
                         std::max(grid_.type().least, std::min(grid_.text_size(), facts / result_lines(wraps) * 7 / 10)),
                         grid_.type().least, wraps);
        }
        const adsdk::ShownBanners banners = adsdk::banners_on_screen(session.world());
        paint_banners(canvas_, banners, place_banners(banners, {0, 0, w, h - bottom}));
        if (touch_ && riding(shown.situation)) paint_riding_areas(canvas_, riding_areas(w, h - bottom), session.controls());
    }
    if (shown.question != frontend::Question::None) paint_question(canvas_, shown.question_text, question_hover, w, h - bottom);
    if (!shown.ad) bottom_line(shown, console, {0, h - bottom, w, bottom});
}

void FramePainter::bottom_line(const frontend::Shown& shown, bool console, const Rect& area) {
    canvas_.fill(area, palette::kNotice);
    int size = std::max(10, area.h * 6 / 10);
    if (grid_.type().phone()) size = std::min(size, grid_.type().body);
    int y = area.y + (area.h - canvas_.text().line_height(size)) / 2;
    if (!shown.notice.empty()) {
        canvas_.fill(area, palette::kStoreNotice);
        int w = canvas_.print(touch_ ? "Tap here to dismiss" : "Click here to dismiss", area.x + area.w - 8, y, size, palette::kText, Align::Right);
        canvas_.print(shown.notice, area.x + 8, y, size, palette::kText, Align::Left, Face::Bold, area.w - w - 32);
        return;
    }
    if (!shown.message.empty()) {
        canvas_.print(shown.message, area.x + 8, y, size, palette::kFocus, Align::Left, Face::Bold, area.w - 16);
        return;
    }
    std::string_view help = console ? "Driven from the console"
                            : touch_  ? touch_help_line(shown.situation)
                                      : help_line(shown.situation);
    // Too long for a line where there is room for two, it goes on over the second.
    std::array<std::string_view, 2> lines{help};
    const int line_h = canvas_.text().line_height(size);
    const int n = canvas_.text().width(help, size) > area.w - 16 && area.h >= 2 * line_h
                      ? std::min(2, wrap(canvas_, help, size, area.w - 16, Face::Regular, lines))
                      : 1;
    y = area.y + (area.h - n * line_h) / 2;
    for (int k = 0; k < n; ++k)
        canvas_.print(lines[static_cast<size_t>(k)], area.x + 8, y + k * line_h, size, palette::kDimText, Align::Left, Face::Regular,
                      area.w - 16);
}

}  // namespace window
