#pragma once
// A referable thing that is neither a scene object nor a component (an ad
// network's handle) shows itself to the console through this.

#include <nlohmann/json.hpp>

namespace engine {

class Described {
public:
    virtual ~Described() = default;
    virtual nlohmann::ordered_json describe_json() const = 0;
};

}  // namespace engine
