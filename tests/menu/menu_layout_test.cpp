#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene_catalog.h"
#include "platform/engine/scene_repeats.h"

namespace {

using json = nlohmann::json;

// A widget's rectangle in terminal cells. The parent path is kept because widgets may share a
// place only under the same parent.
struct Placed {
    std::string path, parent;
    int x, y, w, h;
    // Edges are half-open: a widget at x 0 with width 10 covers columns 0 to 9, so a neighbour
    // starting at x 10 does not overlap it.
    bool overlaps(const Placed& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool same_place(const Placed& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
    bool inside(int bx, int by, int bw, int bh) const { return x >= bx && y >= by && x + w <= bx + bw && y + h <= by + bh; }
};

// A component type missing from this list makes its object count as a plain container, so its
// place would go unchecked.
const char* const kWidgets[] = {"Label", "Button", "Slider", "Image", "InputField", "CircularScrollList"};

bool is_widget(const json& o) {
    for (const json& c : o.value("components", json::array()))
        for (const char* w : kWidgets)
            if (c["type"] == w) return true;
    return false;
}

// Widgets below `o`; a boxed panel's widgets must sit inside its border.
void collect(const json& o, const std::string& parent, std::vector<Placed>& out) {
    const std::string path = parent + "/" + o["name"].get<std::string>();
    if (is_widget(o)) {
        EXPECT_TRUE(o.contains("rect")) << path << " has no place";
        // The expectation above does not stop the test, so this return keeps the missing rectangle
        // from being read.
        if (!o.contains("rect")) return;
        const json& r = o["rect"];
        out.push_back({path, parent, r[0], r[1], r[2], r[3]});
        for (const json& c : o["components"]) {
            if (c["type"] == "Button") {
                EXPECT_FALSE(c.value("caption", "").empty()) << path;
            }
        }
    }
    // Descendants are gathered apart from `out`, so the border check below sees this panel's
    // widgets and not those of its siblings.
    std::vector<Placed> inner;
    for (const json& child : o.value("children", json::array())) collect(child, path, inner);
    if (o.contains("rect") && !is_widget(o)) {
        const json& r = o["rect"];
        const int x = r[0], y = r[1], w = r[2], h = r[3];
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= 80 && y + h <= 23) << path;
        // For example, a box at (10, 5) of 20 x 6 leaves columns 11 to 28 and rows 6 to 9 for its
        // widgets.
        for (const Placed& p : inner) {
            // A one-line holder keeps entries that take turns in its place; a box keeps them inside its border.
            if (h == 1) EXPECT_TRUE(p.inside(x, y, w, h)) << p.path;
            else EXPECT_TRUE(p.inside(x + 1, y + 1, w - 2, h - 2)) << p.path << " crosses the border of " << path;
        }
    }
    out.insert(out.end(), inner.begin(), inner.end());
}

// Each screen, with the pop-ups that may stand over it, fits the terminal above its key-help line (80x23)
// and no two of its widgets cover one another.
TEST(MenuLayout, ScreensFitTheTerminalWithoutOverlaps) {
    const engine::SceneCatalog catalog(engine::default_scenes_dir());
    const std::string file = catalog.scene_path("MainMenu");
    std::ifstream in(file);
    ASSERT_TRUE(in);
    // The scene as the loader sees it, its repeats placed.
    nlohmann::ordered_json read = nlohmann::ordered_json::parse(in);
    engine::expand_repeats(read, catalog, file);
    const json scene = json::parse(read.dump());
    const json* menu = nullptr;
    for (const json& root : scene["objects"])
        if (root["name"] == "Menu") menu = &root;
    ASSERT_NE(menu, nullptr);

    std::vector<Placed> popups;
    for (const json& child : (*menu)["children"])
        if (child.contains("rect")) collect(child, "Menu", popups);
    int screens = 0;
    for (const json& child : (*menu)["children"]) {
        if (child.contains("rect")) continue;
        ++screens;
        std::vector<Placed> widgets;
        collect(child, "Menu", widgets);
        widgets.insert(widgets.end(), popups.begin(), popups.end());
        for (size_t a = 0; a < widgets.size(); ++a) {
            const Placed& p = widgets[a];
            EXPECT_TRUE(p.w > 0 && p.h > 0 && p.inside(0, 0, 80, 23)) << p.path;
            for (size_t b = a + 1; b < widgets.size(); ++b) {
                const Placed& q = widgets[b];
                const bool take_turns = p.parent == q.parent && p.same_place(q);
                // The garage's card for a focused bike is shown only while no pop-up is up.
                const bool never_together = p.path == "Menu/Garage/BikeCard" && q.parent != p.parent;
                EXPECT_FALSE(p.overlaps(q) && !take_turns && !never_together) << p.path << " covers " << q.path;
            }
        }
    }
    EXPECT_EQ(screens, 7);
}

}  // namespace
