#pragma once
// A fault inside game code (an index outside an array, an empty reference used)
// throws ScriptError; the engine catches it at the hook or operation boundary,
// logs it and goes on, as a script error does in an engine.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throw_index_error(long long index, size_t size);

template <class T>
T& at(std::vector<T>& v, long long i) {
    if (i < 0 || static_cast<size_t>(i) >= v.size()) throw_index_error(i, v.size());
    return v[static_cast<size_t>(i)];
}

template <class T>
const T& at(const std::vector<T>& v, long long i) {
    if (i < 0 || static_cast<size_t>(i) >= v.size()) throw_index_error(i, v.size());
    return v[static_cast<size_t>(i)];
}

}  // namespace engine
