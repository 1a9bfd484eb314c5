#pragma once
// Repeats in scene data: an entry written once and placed for every row of a
// table, with the row's values put in where the entry names its columns.
//
//   { "repeat": "Career/Levels", "grid": { "columns": 5, "step": [16, 1] },
//     "each": { "name": "Level{index}", "components": [{ "type": "Label", "text": "L{level}" }] } }
//
// In a list (of objects, or a field's values) the copies take the repeat's
// place (an "each" that is a list places all of it for every row); as a
// field's value they make its list. "{column}" inside a string is
// the row's value as text; a string that is nothing but "{column}" is the
// value itself, a number staying a number. "{index}" is the row's place, from
// 0. With a grid, the copies' screen rects ("rect") move a step right for
// each column and a step down for each line of the grid.

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class SceneCatalog;

// Expands every repeat in a scene or template file's JSON; throws SceneError
// naming the file, where the repeat is, the row and the field at fault.
void expand_repeats(nlohmann::ordered_json& j, const SceneCatalog& catalog, const std::string& file);

}  // namespace engine
