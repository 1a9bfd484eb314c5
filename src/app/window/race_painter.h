#pragma once
// The race seen from above: the track (surface, edges, start line, the
// checkpoint ring), every bike a coloured arrow turned to its heading with the
// player's highlighted, a camera that follows the player, the whole track in a
// minimap corner, and the HUD: speed, position, lap, time, best lap, the next
// corner's advised speed, the countdown and the slow-motion finish.

#include <SDL.h>

#include <vector>

#include "app/frontend/race_result.h"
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
    // The track and the bikes, filling `area`.
    void paint_world(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& area);
    // The HUD, the minimap and the big texts (the countdown, the finish), over the track;
    // the HUD's corners stand above `clear_below` (pixels; the scene's own controls along the bottom).
    void paint_hud(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& area,
                   const RaceMoment& moment, int clear_below);

    // Pieces of a frame, for measuring them apart.
    void paint_track(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& area);
    void paint_bikes(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& area);

    // What the race came to, under the scene's result panel.
    void paint_result(Canvas& canvas, const frontend::RaceResult& result, const Grid& grid);

    const TrackShape& shape() const { return shape_; }

private:
    struct View {
        float cx = 0, cz = 0;      // metres at the area's middle
        float scale = 4;           // pixels a metre
        float ox = 0, oy = 0;      // the area's middle in pixels
        Point to_screen(float x, float z) const { return {ox + (x - cx) * scale, oy - (z - cz) * scale}; }
    };
    void follow_player(const racing::RaceView& race, const SDL_Rect& area);
    void paint_minimap(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& box);
    void paint_panel(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& box);
    static int panel_lines(const racing::RaceView& race);
    static int panel_height(Canvas& canvas, const racing::RaceView& race, const Grid& grid);

    TrackShape shape_;
    TrackLayer world_layer_, map_layer_;
    View view_;
    std::vector<Point> points_;     // reused for every shape drawn
    std::vector<BikePlace> bikes_;  // where each racer is this frame
};

}  // namespace window
