#pragma once
// The race seen from above: the track (its ground, kerbs, run-off, grid and
// scenery, drawn once), every bike drawn in its colours with its rider leaning
// into the corner and its name beside it (the player's on top), skid marks
// where a bike ran wide and dust where one fell, a camera that follows the
// player and looks ahead along the heading, the whole track in a minimap
// corner with a legend, and the HUD: the best lap, the next corner's way and
// speed, "Too fast!" and a fall said in large letters, the countdown and the
// slow-motion finish.

#include <array>
#include <vector>

#include "app/frontend/race_result.h"
#include "app/window/bike_art.h"
#include "app/window/canvas.h"
#include "app/window/grid.h"
#include "app/window/track_layer.h"
#include "app/window/track_shape.h"
#include "platform/racing/race_view.h"

namespace window {

// What the painter was told of the moment besides the race itself.
struct RaceMoment {
    float time_scale = 1;  // below 1 during the slow-motion finish
};

class RacePainter {
public:
    // The player's bike and rider from the roster, by number.
    void set_player_look(int bike, int rider);
    // The race intro's camera shot on now (0 on; < 0 outside the intro) and the
    // seconds since it began: the camera flies over the track.
    void set_intro(int shot, float seconds) {
        intro_shot_ = shot;
        intro_seconds_ = seconds;
    }

    // The track and the bikes, filling `area`.
    void paint_world(Canvas& canvas, const racing::RaceView& race, const Rect& area);
    // The HUD, the minimap and the big texts (the countdown, the finish), over the track;
    // the HUD's corners stand above `clear_below` (pixels; the scene's own controls along the bottom).
    void paint_hud(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const Rect& area,
                   const RaceMoment& moment, int clear_below);

    // Pieces of a frame, for measuring them apart.
    void paint_track(Canvas& canvas, const racing::RaceView& race, const Rect& area);
    void paint_bikes(Canvas& canvas, const racing::RaceView& race, const Rect& area);


    const TrackShape& shape() const { return shape_; }
    // The colour a racer is shown in on the track, the minimap and its name tag.
    static Colour racer_colour(const BikePlace& b);

private:
    struct View {
        float cx = 0, cz = 0;      // metres at the area's middle
        float scale = 4;           // pixels a metre
        float ox = 0, oy = 0;      // the area's middle in pixels
        Point to_screen(float x, float z) const { return {ox + (x - cx) * scale, oy - (z - cz) * scale}; }
    };
    struct Mark {
        float x = 0, z = 0, heading = 0;
    };
    void follow_player(const racing::RaceView& race, const Rect& area);
    void fly_over();
    void lean_and_mark();
    void paint_tags(Canvas& canvas, const Grid& grid, bool racing);
    void paint_minimap(Canvas& canvas, const racing::RaceView& race, const Rect& box, int text_size);
    void paint_panel(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const Rect& box);
    void paint_calls(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const Rect& area);

    TrackShape shape_;
    TrackLayer world_layer_, map_layer_;
    View view_;
    bool camera_set_ = false;
    int intro_shot_ = -1;
    float intro_seconds_ = 0;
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
