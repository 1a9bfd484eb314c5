/*
 * Draws coroutine frames from the block pool and hands them back with the size they took.
 */
#include "platform/engine/routine.h"

#include "platform/engine/block_pool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) { return BlockPool::allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) { BlockPool::release(frame, size); }

}  // namespace engine
