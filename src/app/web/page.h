#pragma once
// The game in a web page: touches on the page's canvas turned into the
// player session's intents, the game's clock run from the page's animation
// frames, and what is shown now written as one JSON text for the page's
// script to draw (web/page.js). Nothing here knows of the browser: the page's
// glue (web/page_main.cpp) hands it touches and time and draws its text.
//
// The scene's 80x24 grid is laid on the canvas with cells twice as tall as
// wide, centred. In a race the canvas's lower corners are the brake (left) and
// throttle (right) areas, held down to ride; a touch anywhere else steers by
// how far it is dragged sideways, and a tap there presses what is under it
// (the pause button). When the player chose the device's control (the
// free-play menu's choice, kept in the store), the phone's tilt steers
// instead of a dragged finger, once the phone reports it (a browser without
// it, or refused it, steers by the finger still).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/frontend/player_session.h"

namespace engine { class World; }

namespace web {

class JsonText;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class Page {
public:
    explicit Page(engine::World& world);

    // The canvas's size in CSS pixels.
    void resize(float width, float height);
    // A finger (or the mouse, as finger 0) on the canvas, in CSS pixels.
    void touch_start(int finger, float x, float y);
    void touch_move(int finger, float x, float y);
    void touch_end(int finger, float x, float y);
    // Typed text (the page's hidden text field), and the keys that are not text.
    void type_text(std::string_view utf8) { session_.type_text(utf8); }
    void act(frontend::Intent intent) { session_.act(intent); }
    // The page's keys that are not text, by the names its script gives them ("press", "erase", "back").
    void key(std::string_view name);
    // How far the phone is tilted to the right as it is held now, in degrees
    // (the page's orientation events): steers when the device's control is chosen.
    void tilt(float degrees);
    bool wants_tilt();
    bool tilt_steers() { return tilt_heard_ && wants_tilt(); }
    // The page went out of sight: a race in progress pauses, and the clock owes nothing for the time away.
    void hidden();
    // Real time since the page's last animation frame: the frames it owes the game run,
    // `speed` times as many (a test's quick clock).
    void tick(double ms, int speed = 1);

    // What is shown now, for the page to draw: valid until the next call.
    const std::string& frame();

    frontend::PlayerSession& session() { return session_; }
    // Where things are on the canvas, in CSS pixels.
    Rect cell(int x, int y, int w = 1, int h = 1) const;
    Rect brake_area() const;
    Rect throttle_area() const;
    Rect yes_button() const;
    Rect no_button() const;
    Rect ad_close() const;
    Rect ad_collect() const;
    Rect notice_bar() const;

private:
    enum class Finger : uint8_t { None, Pointer, Brake, Throttle };
    struct Held {
        Finger role = Finger::None;
        float start_x = 0;
    };
    static constexpr int kFingers = 10;

    bool riding() const;
    bool answer_tap(float x, float y);
    float grid_x(float x) const { return (x - origin_x_) / cell_w_; }
    float grid_y(float y) const { return (y - origin_y_) / cell_h_; }
    void update_controls();
    void steer_from(const Held& held, float x);
    nlohmann::json widgets_json(const frontend::Shown& shown) const;
    const std::string& widgets_text(const frontend::Shown& shown);
    void race_text(JsonText& j, const frontend::Shown& shown);
    static void result_text(JsonText& j, const frontend::RaceResult& result);

    engine::World& world_;
    frontend::PlayerSession session_;
    float width_ = 390, height_ = 844;
    float cell_w_ = 1, cell_h_ = 2, origin_x_ = 0, origin_y_ = 0;
    std::array<Held, kFingers> fingers_{};
    float steer_ = 0;       // from a dragged finger
    float tilt_steer_ = 0;  // from the phone's tilt
    bool tilt_heard_ = false;
    // The control choice as read at the scene's load (0 for none read yet).
    bool tilt_chosen_ = false;
    uint64_t control_read_ = 0;
    double owed_ms_ = 0;
    // The track goes to the page once a scene: the load it was last sent in, 0 for none.
    uint64_t sent_track_ = 0;
    std::string frame_;
    // What the widgets' text was last built from.
    struct WidgetsSent {
        bool valid = false;
        frontend::Layout layout;
        int focus = -1, pressed = -1, editing = -1, popup = -1;
        std::string typed;
    } widgets_sent_;
    std::string widgets_text_;
};

}  // namespace web
