/*
 * Copies the file into a string, then parses with exceptions off, so malformed text gives a
 * discarded value, not a throw.
 */
#include "platform/engine/json_file.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<nlohmann::ordered_json> read_json_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return nlohmann::ordered_json::parse(std::move(text).str(), nullptr, false);
}

}  // namespace engine
