/*
 * Loads a JSON file into a table, checking its shape as it goes, and gives typed access to the
 * cells. read sets the file name and the columns before it looks at a row, because fail and the
 * row checks build their messages from them. The typed readers find a value through cell, then
 * check its kind before converting. Faults leave as SceneError, so a caller of read gets a whole
 * table or none.
 */
#include "platform/engine/data_table.h"

#include <limits>
#include <unordered_map>

#include "platform/engine/json_file.h"
#include "platform/engine/scene_builder.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

std::vector<std::string> read_columns(const json& j, const std::string& file) {
    // contains has to come first: operator[] on a const object may not be used with a missing key.
    if (!j.contains("columns") || !j["columns"].is_array() || j["columns"].empty())
        throw SceneError(file + ": expected \"columns\": [name, ...]");
    std::vector<std::string> out;
    for (const auto& c : j["columns"]) {
        if (!c.is_string() || c.get<std::string>().empty()) throw SceneError(file + ": a column's name must be a string");
        for (const auto& seen : out)
            if (seen == c.get<std::string>()) throw SceneError(file + ": two columns named \"" + seen + "\"");
        out.push_back(c.get<std::string>());
    }
    return out;
}

}  // namespace

DataTable DataTable::read(const std::string& file) {
    std::optional<json> read = read_json_file(file);
    if (!read) throw SceneError(file + ": cannot be read");
    json& j = *read;
    if (j.is_discarded()) throw SceneError(file + ": not valid JSON");
    if (!j.is_object()) throw SceneError(file + ": expected a JSON object");
    for (const auto& [k, v] : j.items())
        if (k != "key" && k != "columns" && k != "rows") throw SceneError(file + ": unknown key \"" + k + "\"");

    DataTable t;
    t.file_ = file;
    t.columns_ = read_columns(j, file);
    // Stays -1 when the file names no key, which turns off the duplicate check. A "key" that is
    // not a string, or is no column, also leaves -1 and throws.
    int key = -1;
    if (j.contains("key")) {
        if (j["key"].is_string()) key = t.column(j["key"].get<std::string>());
        if (key < 0) throw SceneError(file + ": \"key\" must name one of the columns");
    }
    if (!j.contains("rows") || !j["rows"].is_array()) throw SceneError(file + ": expected \"rows\": [[value, ...], ...]");
    std::unordered_map<std::string, size_t> keys;
    for (const auto& row : j["rows"]) {
        // The row joins rows_ only after its checks, so the size so far is its own index, from 0.
        const size_t r = t.rows_.size();
        if (!row.is_array()) t.fail(r, "", "expected [value, ...], a value for each column");
        if (row.size() > t.columns_.size()) t.fail(r, "", "more values than the table has columns");
        // Names the first column left without a value: a row of 2 in a table of 3 columns reports
        // columns_[2].
        if (row.size() < t.columns_.size()) t.fail(r, t.columns_[row.size()], "missing");
        for (size_t c = 0; c < row.size(); ++c)
            if (!row[c].is_primitive() || row[c].is_null())
                t.fail(r, t.columns_[c], "expected a number, a string or true/false");
        if (key >= 0) {
            const json& v = row[static_cast<size_t>(key)];
            // Text is compared without its quotes, so the string "5" and the number 5 count as the
            // same key.
            std::string id = v.is_string() ? v.get<std::string>() : v.dump();
            if (auto [it, fresh] = keys.emplace(id, r); !fresh)
                t.fail(r, t.columns_[static_cast<size_t>(key)], v.dump() + " is in row " + std::to_string(it->second) + " already");
        }
        t.rows_.push_back(row);
    }
    return t;
}

int DataTable::column(std::string_view name) const {
    for (size_t c = 0; c < columns_.size(); ++c)
        if (columns_[c] == name) return static_cast<int>(c);
    return -1;
}

void DataTable::fail(size_t row, std::string_view column, const std::string& what) const {
    std::string at = file_ + ": row " + std::to_string(row);
    if (!column.empty()) at += ": field '" + std::string(column) + "'";
    throw SceneError(at + ": " + what);
}

// Only the column is checked; the caller keeps row below size().
const json& DataTable::cell(size_t row, std::string_view column) const {
    const int c = this->column(column);
    if (c < 0) fail(row, column, "the table has no such column");
    return rows_[row][static_cast<size_t>(c)];
}

int32_t DataTable::integer(size_t row, std::string_view column) const {
    const json& v = cell(row, column);
    // The kind is tested first because get on a string would throw the library's own error,
    // without file or row. 300.0 is refused, being stored as a float.
    if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
        v.get<int64_t>() > std::numeric_limits<int32_t>::max())
        fail(row, column, "expected a whole number, found " + v.dump());
    return v.get<int32_t>();
}

float DataTable::number(size_t row, std::string_view column) const {
    const json& v = cell(row, column);
    if (!v.is_number()) fail(row, column, "expected a number, found " + v.dump());
    return v.get<float>();
}

std::string DataTable::text(size_t row, std::string_view column) const {
    const json& v = cell(row, column);
    if (!v.is_string()) fail(row, column, "expected a string, found " + v.dump());
    return v.get<std::string>();
}

}  // namespace engine
