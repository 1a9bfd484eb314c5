/*
 * Expands repeats in place while walking the JSON from the top down. walk() finds a repeat,
 * expand() copies its "each" for every table row, fill() puts the cell values in, and
 * shift_rects() spreads the copies over a grid. The walk then goes on into the copies, so a repeat
 * nested in an entry is expanded after the outer row has filled the braces inside it. The path and
 * place strings carried along serve only the error messages. A fault throws at once and leaves the
 * tree partly expanded.
 */
#include "platform/engine/scene_repeats.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/data_table.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_catalog.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

constexpr int64_t kGridLimit = 1000;

bool is_repeat(const json& j) { return j.is_object() && j.contains("repeat"); }

class Repeats {
public:
    Repeats(const SceneCatalog& catalog, const std::string& file) : catalog_(catalog), file_(file) {}

    // Walks the JSON below the object at `path`, naming where it is as the
    // scene's own faults do.
    void walk(json& j, const std::string& path, const std::string& where) {
        if (j.is_array()) {
            // Splicing comes first, so the loop below walks the copies and not the repeat they
            // came from.
            if (std::any_of(j.begin(), j.end(), is_repeat)) splice(j, where);
            for (auto& e : j) walk(e, path, where);
        } else if (j.is_object()) {
            std::string inner = path, here = where;
            // An entry with a type adds it to the place but not to the object path; a name extends
            // the path, so "Level3" under "Menu" is reported as object 'Menu/Level3'. Type is
            // tested first and wins when both are there.
            if (j.contains("type") && j["type"].is_string()) {
                here = where + ": " + j["type"].get<std::string>();
            } else if (j.contains("name") && j["name"].is_string()) {
                inner = path.empty() ? j["name"].get<std::string>() : path + "/" + j["name"].get<std::string>();
                here = "object '" + inner + "'";
            }
            for (auto& [key, v] : j.items()) {
                if (v.is_primitive()) continue;  // nothing in it to expand
                // What these keys hold names itself further down, so the place is passed on
                // without a field name.
                if (key == "children" || key == "components" || key == "objects" || key == "object") {
                    walk(v, inner, here);
                    continue;
                }
                std::string field = here + ": field '" + key + "'";
                // Only the value under an existing key is replaced, so the loop over the object's
                // items is not disturbed.
                if (is_repeat(v)) v = expand(v, field);
                walk(v, inner, field);
            }
        }
    }

private:
    // Puts each repeat's copies where it stands in the list.
    void splice(json& j, const std::string& where) {
        json out = json::array();
        for (auto& e : j) {
            if (!is_repeat(e)) {
                out.push_back(std::move(e));
                continue;
            }
            // Several entries for each row are placed a row at a time.
            const bool several = e["each"].is_array();
            // With entries a and b in "each" and two rows, the list gets a0, b0, a1, b1.
            for (auto& copy : expand(e, where)) {
                if (!several) out.push_back(std::move(copy));
                else for (auto& entry : copy) out.push_back(std::move(entry));
            }
        }
        j = std::move(out);
    }

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw SceneError(file_ + ": " + (where.empty() ? "top" : where) + ": " + what);
    }

    json expand(const json& r, const std::string& where) {
        const std::string at = (where.empty() ? std::string("top") : where);
        // Unknown keys are refused so that a misspelt "grid" is reported instead of being passed
        // over.
        for (const auto& [key, v] : r.items())
            if (key != "repeat" && key != "each" && key != "grid") fail(at, "unknown key \"" + key + "\" in a repeat");
        if (!r["repeat"].is_string()) fail(at, "\"repeat\" must name a table");
        if (!r.contains("each")) fail(at, "a repeat needs \"each\": what to place for every row");
        const std::string name = r["repeat"].get<std::string>();
        const std::string over = at + ": repeat over '" + name + "'";
        const DataTable* table = nullptr;
        try {
            table = &catalog_.table(name);
        } catch (const SceneError& e) {
            // The catalog's message knows only the table, so it is thrown again with the file and
            // the place of the repeat in front.
            fail(over, e.what());
        }
        std::array<int32_t, 3> grid{0, 0, 0};  // columns, step right, step down
        if (r.contains("grid")) grid = read_grid(r["grid"], over);

        json out = json::array();
        for (size_t row = 0; row < table->size(); ++row) {
            json copy = r["each"];
            // Filling comes before shifting: a rect whose numbers come from columns holds strings
            // until now, and shift_rects() moves only numbers.
            fill(copy, *table, row, over + ": row " + std::to_string(row));
            if (grid[0] > 0) {
                const auto i = static_cast<int64_t>(row);
                shift_rects(copy, (i % grid[0]) * grid[1], (i / grid[0]) * grid[2]);
            }
            out.push_back(std::move(copy));
        }
        return out;
    }

    // A grid beyond the scenes' screen is a mistake, never meant.
    static bool small(const json& v, int64_t least) {
        // Fractions are refused, even 2.0, and both bounds are included.
        return v.is_number_integer() && v.get<int64_t>() >= least && v.get<int64_t>() <= kGridLimit;
    }

    std::array<int32_t, 3> read_grid(const json& g, const std::string& over) const {
        // The order matters: on const JSON a key may be read only once contains() has found it.
        // The size test refuses extra keys.
        const bool ok = g.is_object() && g.size() == 2 && g.contains("columns") && small(g["columns"], 1) &&
                        g.contains("step") && g["step"].is_array() && g["step"].size() == 2 &&
                        small(g["step"][0], -kGridLimit) && small(g["step"][1], -kGridLimit);
        if (!ok) fail(over, "\"grid\" must be { \"columns\": N, \"step\": [right, down] }, each within 1000");
        return {g["columns"].get<int32_t>(), g["step"][0].get<int32_t>(), g["step"][1].get<int32_t>()};
    }

    // Puts the row's values in for the columns a string names.
    void fill(json& j, const DataTable& t, size_t row, const std::string& at) const {
        // Numbers, booleans and null match no branch and stay as they are.
        if (j.is_string()) {
            j = filled(j.get<std::string>(), t, row, at);
        } else if (j.is_array()) {
            for (auto& v : j) fill(v, t, row, at);
        } else if (j.is_object()) {
            // Names of fields and override paths may name columns too.
            json out = json::object();
            // A key can't be changed in place, so the object is rebuilt in the same order. If two
            // keys fill to the same text, one entry remains, with the later value.
            for (auto& [key, v] : j.items()) {
                json k = filled(key, t, row, at);
                fill(v, t, row, at);
                // A key that is nothing but a column may come back as a number, and keys must be
                // text: 3 becomes "3".
                out[k.is_string() ? k.get<std::string>() : k.dump()] = std::move(v);
            }
            j = std::move(out);
        }
    }

    // For a level of 4, "L{level}" gives the text "L4", while "{level}" alone returns the number
    // 4. The search goes on after the closing brace in the source string, so braces within a
    // cell's own text are not filled again.
    json filled(const std::string& s, const DataTable& t, size_t row, const std::string& at) const {
        std::string out;
        size_t from = 0;
        while (true) {
            size_t open = s.find('{', from);
            size_t close = open == std::string::npos ? open : s.find('}', open);
            // An opening brace that is never closed ends the search, and the rest is kept as plain
            // text.
            if (close == std::string::npos) break;
            const std::string column = s.substr(open + 1, close - open - 1);
            json value = cell(t, row, column, at);
            if (open == 0 && close + 1 == s.size()) return value;
            out += s.substr(from, open - from);
            out += value.is_string() ? value.get<std::string>() : value.dump();
            from = close + 1;
        }
        return out + s.substr(from);
    }

    json cell(const DataTable& t, size_t row, const std::string& column, const std::string& at) const {
        // Tested before the table's columns, so a column that is itself called "index" can't be
        // reached.
        if (column == "index") return row;
        const int c = t.column(column);
        if (c < 0) fail(at, "field '" + column + "': no such column in " + t.file());
        return t.at(row, static_cast<size_t>(c));
    }

    // A whole number stays one; whatever the value, the sum cannot overflow.
    static json moved(const json& v, int64_t by) {
        const double d = v.get<double>() + static_cast<double>(by);
        // A double holds every whole number up to 2^53, about 9e15, so below 1e15 the cast back is
        // exact. Larger sums stay doubles.
        if (v.is_number_integer() && std::fabs(d) < 1e15) return static_cast<int64_t>(d);
        return d;
    }

    static void shift_rects(json& j, int64_t right, int64_t down) {
        if (j.is_array()) {
            for (auto& v : j) shift_rects(v, right, down);
        } else if (j.is_object()) {
            for (auto& [key, v] : j.items()) {
                // Only the first two of the four values move. Matching rects at any depth of the
                // copy are shifted, those of child objects included; a "rect" of another shape is
                // searched like any other value.
                if (key == "rect" && v.is_array() && v.size() == 4 && v[0].is_number() && v[1].is_number()) {
                    v[0] = moved(v[0], right);
                    v[1] = moved(v[1], down);
                } else {
                    shift_rects(v, right, down);
                }
            }
        }
    }

    // Both members are references, so a Repeats may not outlive the catalog and file name it was
    // given.
    const SceneCatalog& catalog_;
    const std::string& file_;
};

}  // namespace

void expand_repeats(json& j, const SceneCatalog& catalog, const std::string& file) {
    Repeats r(catalog, file);
    // An empty place is reported as "top".
    r.walk(j, "", "");
}

}  // namespace engine
