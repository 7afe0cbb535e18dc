#include "fields/node_values.hpp"

#include <sys/mman.h>

#include <cstdlib>

namespace viewer {
namespace {
constexpr std::size_t kHugePage = std::size_t{2} << 20;
}

void* AllocateNodeValues(std::size_t bytes) {
  if (bytes < 4 * kHugePage) {
    if (void* p = std::malloc(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* p = std::aligned_alloc(kHugePage, rounded);
  if (!p) throw std::bad_alloc();
  ::madvise(p, rounded, MADV_HUGEPAGE);
  return p;
}

void FreeNodeValues(void* p, std::size_t) noexcept { std::free(p); }

}  // namespace viewer
