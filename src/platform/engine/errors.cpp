/*
 * Builds the message both at() overloads throw for a bad index.
 */
#include "platform/engine/errors.h"

namespace engine {

void throw_index_error(long long index, size_t size) {
    throw ScriptError("index " + std::to_string(index) + " outside an array of " + std::to_string(size));
}

}  // namespace engine
