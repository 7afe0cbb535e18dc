#include "fields/node_values.hpp"

#include <cstdlib>

namespace viewer {

// Plain pages: asking for huge pages made the kernel compact memory on every fault of a
// fragmented machine, many times slower than the small pages' faults.
void* AllocateNodeValues(std::size_t bytes) {
  if (void* p = std::malloc(bytes ? bytes : 1)) return p;
  throw std::bad_alloc();
}

void FreeNodeValues(void* p, std::size_t) noexcept { std::free(p); }

}  // namespace viewer
