#pragma once
// The race seen from above: the track (its ground, kerbs, run-off, grid and
// scenery, drawn once), every bike drawn in its colours with its rider leaning
// into the corner and its name beside it (the player's on top), skid marks
// where a bike ran wide and dust where one fell, a camera that follows the
// player, looks ahead along the heading, widens with speed and may turn the
// player's heading up (the text never turns), the whole track in a minimap
// corner with a legend, and the HUD: the best lap, the next corner's way and
// speed, "Too fast!" and a fall said in large letters, the countdown and the
// slow-motion finish.

#include <array>
#include <vector>

#include "app/frontend/race_result.h"
#include "app/window/bike_art.h"
#include "app/window/canvas.h"
#include "app/window/grid.h"
#include "app/window/race_camera.h"
#include "app/window/track_layer.h"
#include "app/window/track_shape.h"
#include "platform/racekit/race_view.h"

namespace window {

// What the painter was told of the moment besides the race itself.
struct RaceMoment {
    float time_scale = 1;  // below 1 during the slow-motion finish
};

class RacePainter {
public:
    // The player's bike and rider from the roster, by number.
    void set_player_look(int bike, int rider);
    // The race intro's camera shot on now (0 on; < 0 outside the intro), the
    // seconds since it began, and that camera's height over the ground (metres)
    // and field of view (degrees): the view flies over the track, framed as it says.
    void set_intro(int shot, float seconds, float height, float field_of_view) {
        intro_shot_ = shot;
        intro_seconds_ = seconds;
        intro_framing_ = metres_high_framed(height, field_of_view);
    }
    // The game's clock in seconds, which the camera eases by.
    void set_clock(double seconds) { clock_ = seconds; }
    // The player's heading up the screen, or north (the minimap stays north up).
    void set_heading_up(bool on) { heading_up_ = on; }

    // The track and the bikes, filling `area`.
    void paint_world(Canvas& canvas, const racekit::RaceView& race, const Rect& area);
    // The HUD, the minimap and the big texts (the countdown, the finish), over the track;
    // the HUD's corners stand above `clear_below` (pixels; the scene's own controls along the bottom).
    void paint_hud(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& area,
                   const RaceMoment& moment, int clear_below);

    // Pieces of a frame, for measuring them apart.
    void paint_track(Canvas& canvas, const racekit::RaceView& race, const Rect& area);
    void paint_bikes(Canvas& canvas, const racekit::RaceView& race, const Rect& area);


    const TrackShape& shape() const { return shape_; }
    // The colour a racer is shown in on the track, the minimap and its name tag.
    static Colour racer_colour(const BikePlace& b);

private:
    struct View {
        float cx = 0, cz = 0;      // metres at the area's middle
        float scale = 4;           // pixels a metre
        float turn = 0;            // radians: the heading pointing up
        float cos = 1, sin = 0;    // of the turn
        float ox = 0, oy = 0;      // the area's middle in pixels
        Point to_screen(float x, float z) const {
            const float dx = x - cx, dz = z - cz;
            return {ox + (dx * cos - dz * sin) * scale, oy - (dx * sin + dz * cos) * scale};
        }
    };
    struct Mark {
        float x = 0, z = 0, heading = 0;
    };
    void follow_player(const racekit::RaceView& race, const Rect& area);
    bool chase(const Rect& area, CameraFrame& aim) const;
    CameraFrame fly_over() const;
    void lean_and_mark();
    void paint_tags(Canvas& canvas, const Grid& grid, bool racing);
    void paint_minimap(Canvas& canvas, const racekit::RaceView& race, const Rect& box, int text_size);
    // `widest`: the most pixels wide the panel may grow to hold its lines.
    void paint_panel(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& box, int widest);
    void paint_calls(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& area);

    TrackShape shape_;
    TrackLayer world_layer_, map_layer_;
    View view_;
    RaceCamera camera_;
    float layer_scale_ = 4;  // pixels a metre of the track's picture: the view's at rest
    bool camera_set_ = false;
    int camera_track_ = -1;  // the shape's revision the camera was set on
    double clock_ = 0, last_clock_ = 0;
    bool heading_up_ = false;
    int intro_shot_ = -1;
    float intro_seconds_ = 0, intro_framing_ = kRestMetresHigh;
    BikeLook player_bike_ = bike_look(0);
    RiderLook player_rider_ = rider_look(0);
    std::vector<Point> points_;     // reused for every shape drawn
    std::vector<BikePlace> bikes_;  // where each racer is this frame
    std::vector<float> headings_, leans_;  // last frame's heading and the lean, a racer each
    std::array<Mark, 240> skids_{};        // the latest skid marks, oldest overwritten
    size_t skid_next_ = 0, skid_count_ = 0;
    int skid_frame_ = 0;
};

}  // namespace window
