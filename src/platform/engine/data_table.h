#pragma once
// A table of scene data (the bikes of the garage, the career's levels): named
// columns and a row a line, read from scenes/resources/<Name>.json:
//
//   { "key": "name", "columns": ["name", "price"], "rows": [["Rookie 125", 300], ["Street 250", 900]] }
//
// Every row has a value, a number, string or true/false, for every column; no
// two rows share a value in the "key" column. A fault throws SceneError naming
// the file, the row and the column.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class DataTable {
public:
    static DataTable read(const std::string& file);

    const std::string& file() const { return file_; }
    const std::vector<std::string>& columns() const { return columns_; }
    size_t size() const { return rows_.size(); }
    // -1 when the table has no such column.
    int column(std::string_view name) const;
    const nlohmann::ordered_json& at(size_t row, size_t column) const { return rows_[row][column]; }
    // The value of a column every reader needs: a fault naming the row when
    // the table has no such column, or the value is not of the kind asked.
    int32_t integer(size_t row, std::string_view column) const;
    float number(size_t row, std::string_view column) const;
    std::string text(size_t row, std::string_view column) const;

    [[noreturn]] void fail(size_t row, std::string_view column, const std::string& what) const;

private:
    const nlohmann::ordered_json& cell(size_t row, std::string_view column) const;

    std::string file_;
    std::vector<std::string> columns_;
    std::vector<nlohmann::ordered_json> rows_;
};

}  // namespace engine
