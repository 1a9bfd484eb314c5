#pragma once
// What the loaded scene shows, as any front end draws it: every active widget
// at its place on the scene's 80x24 grid of cells, in drawing order (later on
// top), and which of them the player can reach with the focus keys. Pure:
// reads the world, draws nothing, changes nothing.

#include <string>
#include <vector>

#include "platform/engine/widgets.h"

namespace engine { class World; class Component; class GameObject; }

namespace frontend {

// The grid the scenes place their widgets on; a front end scales it to its screen.
inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 24;

enum class WidgetKind {
    Panel,   // an object with a place and children: drawn as a box over what is below
    Label,
    Button,
    Slider,
    Image,
    Input,
    List,    // a circular scrolling list
    Model,   // an object with a place but no widget (a 3D model): its name
};

struct Widget {
    WidgetKind kind = WidgetKind::Label;
    engine::GameObject* object = nullptr;
    engine::Component* component = nullptr;  // the widget component; null for panels and models
    engine::LayoutRect rect;                  // on the grid, always inside 80x24 and at least 1x1
    std::string text;    // label text, caption, sprite or object name, input text
    std::string placeholder;
    bool usable = true;  // a button that can be pressed now
    engine::ButtonRole role = engine::ButtonRole::None;  // buttons: what the scene says it is for
    float value = 0, min = 0, max = 1;       // sliders
    std::vector<std::string> entries;        // lists
    int centred = -1;
    bool wraps = true;                       // stepping past an end comes round to the other
    int depth = 0;                           // 0 for root objects
    bool operator==(const Widget&) const = default;
};

struct Layout {
    std::vector<Widget> widgets;  // drawing order: later ones on top
    std::vector<int> focus;       // indexes into widgets, in reading order
    bool operator==(const Layout&) const = default;
};

Layout lay_out(const engine::World& world);
// The same into `out`, refilled in place: its widgets' texts keep their room,
// so laying out a screen that stands still asks for no memory.
void lay_out(const engine::World& world, Layout& out);

// Where the scene places an object on the grid (its ScreenRect), empty when nowhere.
engine::LayoutRect placed_rect(const engine::GameObject& o);

bool contains(const engine::LayoutRect& r, int x, int y);
// The entry of a list `k` steps from the centred one, as the player can step
// to it: round the end of a list that wraps, none past the end of one that
// does not (the riders' list stops at Storm); null when there is none.
const std::string* list_entry(const Widget& w, int k);
// True when `ancestor` is a parent (or a parent's parent...) of `o`.
bool is_ancestor(const engine::GameObject* ancestor, const engine::GameObject* o);

// True when a later panel that is not one of its parents covers its middle:
// the player cannot reach it while that panel is up.
bool covered(const Layout& layout, int index);
// The same for one cell of it.
bool covered_at(const Layout& layout, int index, int x, int y);

}  // namespace frontend
