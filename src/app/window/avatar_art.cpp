/*
 * Draws a round avatar in a box: an animal's head when the picture's name is in a small table,
 * else a helmet in the colours of the rider numbered at the end of the name. Heads are laid out in
 * head radii, so one set of proportions serves every size. is_avatar searches the same table, so
 * it agrees with draw_avatar on which names are animals.
 */
#include "app/window/avatar_art.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/window/bike_art.h"
#include "app/window/palette.h"

namespace window {
namespace {

enum class Ears { Pointed, Round, Tufts };

struct Animal {
    std::string_view name;
    Colour fur, muzzle, eyes;
    Ears ears;
    float eye_size;  // in head radii
};

const Animal kAnimals[] = {
    {"Fox", {232, 118, 40}, {250, 240, 228}, {30, 24, 20}, Ears::Pointed, 0.1f},
    {"Owl", {150, 110, 70}, {236, 214, 170}, {250, 200, 40}, Ears::Tufts, 0.24f},
    {"Wolf", {128, 136, 150}, {214, 218, 226}, {60, 150, 210}, Ears::Pointed, 0.1f},
    {"Bear", {120, 78, 48}, {200, 160, 120}, {24, 20, 18}, Ears::Round, 0.09f},
};

const Animal* animal(std::string_view name) {
    for (const Animal& a : kAnimals)
        if (a.name == name) return &a;
    return nullptr;
}

void draw_animal(Canvas& canvas, Point c, float r, const Animal& a) {
    // Maps head units to pixels: 0,0 is the head's centre and y grows downward, so the ears have
    // negative y.
    auto at = [&](float x, float y) { return Point{c.x + x * r, c.y + y * r}; };
    switch (a.ears) {
        case Ears::Pointed:
            for (float s : {-1.0f, 1.0f}) {
                Point ear[] = {at(0.35f * s, -0.55f), at(0.85f * s, -1.05f), at(0.85f * s, -0.2f)};
                canvas.polygon(ear, a.fur);
            }
            break;
        case Ears::Round:
            for (float s : {-1.0f, 1.0f}) canvas.disc(at(0.62f * s, -0.62f), 0.3f * r, a.fur);
            break;
        case Ears::Tufts:
            for (float s : {-1.0f, 1.0f}) {
                Point tuft[] = {at(0.3f * s, -0.7f), at(0.7f * s, -1.0f), at(0.75f * s, -0.45f)};
                canvas.polygon(tuft, a.fur);
            }
            break;
    }
    // Painted after the ears to cover their inner ends, and before the muzzle and eyes that lie on
    // it.
    canvas.disc(c, 0.8f * r, a.fur);
    canvas.disc(at(0, 0.28f), 0.42f * r, a.muzzle);
    for (float s : {-1.0f, 1.0f}) {
        canvas.disc(at(0.32f * s, -0.12f), (a.eye_size + 0.05f) * r, palette::kText);
        canvas.disc(at(0.32f * s, -0.12f), a.eye_size * r, a.eyes);
    }
    if (a.ears == Ears::Tufts) {
        Point beak[] = {at(-0.1f, 0.12f), at(0.1f, 0.12f), at(0, 0.38f)};
        canvas.polygon(beak, {240, 170, 40});
    } else {
        canvas.disc(at(0, 0.2f), 0.1f * r, {30, 24, 22});
    }
}

}  // namespace

bool is_avatar(std::string_view picture) { return animal(picture) != nullptr; }

void draw_avatar(Canvas& canvas, const Rect& box, std::string_view picture) {
    const float r = static_cast<float>(std::min(box.w, box.h)) / 2;
    if (r < 3) return;
    const Point c{static_cast<float>(box.x) + static_cast<float>(box.w) / 2, static_cast<float>(box.y) + static_cast<float>(box.h) / 2};
    canvas.disc(c, r, palette::kListBack);
    canvas.ring(c, r, std::max(2.0f, r * 0.06f), palette::kFocus);
    if (const Animal* a = animal(picture)) {
        // Shrunk and moved down a little, so that ears reaching 1.05 head radii above the centre
        // stay inside the round frame.
        draw_animal(canvas, {c.x, c.y + r * 0.1f}, r * 0.62f, *a);
        return;
    }
    // A picture numbered from 1 ("Pic 3") wears that rider's colours.
    const size_t digits = picture.find_last_not_of("0123456789") + 1;
    // digits is where the trailing number starts: 4 in "Pic 3", which gives number 3 and rider
    // index 2. A name that does not end in a digit counts as 1. For a name of digits alone, npos +
    // 1 wraps to 0, so all of it is read.
    const int number = digits < picture.size() ? std::atoi(std::string(picture.substr(digits)).c_str()) : 1;
    const RiderLook rider = rider_look(std::max(0, number - 1));
    canvas.disc(c, r * 0.6f, rider.helmet);
    Point visor[] = {{c.x - r * 0.45f, c.y - r * 0.1f}, {c.x + r * 0.45f, c.y - r * 0.1f}, {c.x + r * 0.35f, c.y + r * 0.2f},
                     {c.x - r * 0.35f, c.y + r * 0.2f}};
    canvas.polygon(visor, rider.visor);
}

}  // namespace window
