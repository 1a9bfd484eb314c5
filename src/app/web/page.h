#pragma once
// The game in a web page: the window's painters drawing each frame on a
// recording canvas whose commands the page's script replays on its <canvas>
// (web/page.js), touches on it turned into the player session's intents
// where the painters drew things, and the game's clock run from the page's
// animation frames. Nothing here knows of the browser: the page's glue
// (web/page_main.cpp) hands it touches and time, measures text for it, and
// hands its commands on.
//
// In a race the canvas's lower corners are the brake (left) and throttle
// (right) areas, held down to ride; a touch anywhere else steers by how far
// it is dragged sideways, and a tap there presses what is under it (the pause
// button). Elsewhere a tap presses, and a drag scrolls a list. When the player
// chose the device's control (the free-play menu's choice, kept in the store),
// the phone's tilt steers instead of a dragged finger, once the phone reports
// it (a browser without it, or refused it, steers by the finger still).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/frontend/player_session.h"
#include "app/window/frame_painter.h"
#include "app/window/pointer_map.h"
#include "app/window/recording_canvas.h"

namespace engine { class World; }

namespace web {

using window::Rect;

class Page {
public:
    // `metrics` measures text as the page's canvas draws it.
    Page(engine::World& world, window::TextMetrics& metrics);

    // The canvas's size in CSS pixels.
    void resize(int width, int height);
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

    // Paints what is shown now; the commands stay until the next paint.
    const window::RecordingCanvas& paint();
    // What is shown now and where, as one JSON text (for tests to find things
    // by, not for drawing): valid until the next call.
    const std::string& state();

    frontend::PlayerSession& session() { return session_; }
    // Where things are on the canvas, in CSS pixels.
    Rect place(const engine::LayoutRect& cells) const { return grid().to_pixels(cells); }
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

    // The scene's cells where the frame of what is shown now puts them.
    window::Grid grid() const;
    void update_controls();
    void steer_from(const Held& held, float x);

    engine::World& world_;
    frontend::PlayerSession session_;
    window::RecordingCanvas canvas_;
    window::FramePainter painter_;
    window::PointerMap pointer_;
    std::array<Held, kFingers> fingers_{};
    float steer_ = 0;       // from a dragged finger
    float tilt_steer_ = 0;  // from the phone's tilt
    bool tilt_heard_ = false;
    // The control choice as read at the scene's load (0 for none read yet).
    bool tilt_chosen_ = false;
    uint64_t control_read_ = 0;
    double owed_ms_ = 0;
    double clock_ms_ = 0;
    std::string state_;
};

}  // namespace web
