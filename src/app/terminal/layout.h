#pragma once
// What the loaded scene shows, as the terminal draws it: every active widget at
// its place on the 80x24 screen, in drawing order (later on top), and which of
// them the player can reach with the focus keys. Pure: reads the world, draws
// nothing, changes nothing.

#include <string>
#include <vector>

#include "platform/engine/game_object.h"

namespace engine { class World; class Component; }

namespace terminal {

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
    engine::LayoutRect rect;                  // on screen, always inside 80x24 and at least 1x1
    std::string text;    // label text, caption, sprite or object name, input text
    std::string placeholder;
    bool usable = true;  // a button that can be pressed now
    float value = 0, min = 0, max = 1;       // sliders
    std::vector<std::string> entries;        // lists
    int centred = -1;
    int depth = 0;                           // 0 for root objects
};

struct Layout {
    std::vector<Widget> widgets;  // drawing order: later ones on top
    std::vector<int> focus;       // indexes into widgets, in reading order
};

Layout lay_out(const engine::World& world);

// True when a later panel that is not one of its parents covers its middle:
// the player cannot reach it while that panel is up.
bool covered(const Layout& layout, int index);

// A control that takes the player back: a button whose caption or name says
// back, close, home, cancel or no.
bool is_back_control(const Widget& w);
// The back control of the screen on top, or -1.
int back_control(const Layout& layout);

enum class Direction { Up, Down, Left, Right };
// The focusable widget nearest to `from` in that direction, or `from` when
// there is none. `from` is an index into widgets (or -1: the first).
int move_focus(const Layout& layout, int from, Direction d);
// The next or previous in reading order, coming round at the ends.
int cycle_focus(const Layout& layout, int from, int step);
// The panel on top that holds a control the player can reach, or -1.
int top_panel(const Layout& layout);
// Where the focus goes on a new screen: into the panel on top if there is one;
// there an empty input first, else the first control.
int initial_focus(const Layout& layout);
// The focusable widget under the cell, or -1.
int widget_at(const Layout& layout, int x, int y);
// The index of the widget for this component (or object, for panels), or -1.
int find_widget(const Layout& layout, const void* component_or_object);

}  // namespace terminal
