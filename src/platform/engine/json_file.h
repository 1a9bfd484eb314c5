#pragma once
// A JSON file read whole and parsed: scenes, templates, data tables and the
// scene catalogue. Parsed from the text in memory, several times quicker
// than from the stream, and a race's load reads a dozen.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace engine {

// Nothing when the file cannot be read; a discarded value when it is not JSON.
std::optional<nlohmann::ordered_json> read_json_file(const std::filesystem::path& file);

}  // namespace engine
