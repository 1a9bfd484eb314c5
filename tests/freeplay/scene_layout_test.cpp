/*
 * Reads two free-play scene files as plain JSON and checks the geometry of their panels without
 * building a world. Each panel under Canvas is flattened by collect into a list of rects, with
 * captionless buttons gathered on the same walk, and the test then compares each rect with its box
 * and with the rects after it. Only a scene file that will not open stops the test at once; the
 * other checks carry on, so one run can report several bad widgets.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/scene_catalog.h"

namespace {

using json = nlohmann::json;

struct Placed {
    std::string path;
    std::string parent;
    int x, y, w, h;
    // Edges are half-open, so widgets that only touch do not overlap: x 0 with width 10 beside x
    // 10 gives 10 < 10, which is false.
    bool overlaps(const Placed& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
    bool same_place(const Placed& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// Walks depth first and adds a node before its children. A node without a rect adds no entry, but
// its children are still visited. Rects are kept as written, with no parent offset added.
void collect(const json& o, const std::string& parent, std::vector<Placed>& out, std::vector<std::string>& uncaptioned) {
    std::string path = parent + "/" + o["name"].get<std::string>();
    if (o.contains("rect")) {
        const json& r = o["rect"];
        out.push_back({path, parent, r[0], r[1], r[2], r[3]});
    }
    for (const json& c : o.value("components", json::array()))
        if (c["type"] == "Button" && c.value("caption", "").empty()) uncaptioned.push_back(path);
    for (const json& child : o.value("children", json::array())) collect(child, path, out, uncaptioned);
}

// Each panel fits the 80x24 terminal (a popup, its own box) and its widgets do not cover one another;
// showcase entries that take turns in one place are siblings with the same rect.
TEST(FreePlayLayout, PanelsFitTheTerminalWithoutOverlaps) {
    for (const char* scene : {"FreePlayMenu", "Completeplayer"}) {
        std::ifstream in(engine::SceneCatalog(engine::default_scenes_dir()).scene_path(scene));
        ASSERT_TRUE(in) << scene;
        json j = json::parse(in);
        int panels = 0;
        for (const json& root : j["objects"]) {
            if (root["name"] != "Canvas") continue;
            for (const json& panel : root["children"]) {
                ++panels;
                std::vector<Placed> widgets;
                std::vector<std::string> uncaptioned;
                collect(panel, scene, widgets, uncaptioned);
                // A popup's own box holds its widgets.
                Placed box{scene, "", 0, 0, 80, 24};
                if (panel.contains("rect")) {
                    // The panel has a rect, so collect put it first. It must leave the list, or it
                    // would count as covering the widgets inside it.
                    box = widgets.front();
                    widgets.erase(widgets.begin());
                }
                EXPECT_TRUE(uncaptioned.empty()) << uncaptioned.front();
                for (size_t a = 0; a < widgets.size(); ++a) {
                    const Placed& w = widgets[a];
                    EXPECT_TRUE(w.x >= box.x && w.y >= box.y && w.w > 0 && w.h > 0 && w.x + w.w <= box.x + box.w &&
                                w.y + w.h <= box.y + box.h && box.x + box.w <= 80 && box.y + box.h <= 24)
                        << w.path;
                    for (size_t b = a + 1; b < widgets.size(); ++b) {
                        const Placed& v = widgets[b];
                        // The same rect under two different parents still counts as an overlap.
                        bool take_turns = w.parent == v.parent && w.same_place(v);
                        EXPECT_TRUE(take_turns || !w.overlaps(v)) << w.path << " covers " << v.path;
                    }
                }
            }
        }
        // Without this, a scene with no Canvas or no panels would pass unchecked.
        EXPECT_GT(panels, 0) << scene;
    }
}

}  // namespace
