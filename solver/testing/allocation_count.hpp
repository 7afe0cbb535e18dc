// Counts the heap allocations of a program while `counting` is on. Include it in exactly one
// source file of a program: it replaces that program's global operator new and delete.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace solver::testing::allocation_count {

inline std::atomic<bool> counting{false};
inline std::atomic<long> allocations{0};

}  // namespace solver::testing::allocation_count

void* operator new(std::size_t size) {
  namespace ac = solver::testing::allocation_count;
  if (ac::counting.load(std::memory_order_relaxed)) ac::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The counting new takes its memory from malloc, so free is the matching release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
