// Storage of a field block's node values: blocks are filled from the file straight away, so they
// are not zeroed first; a frame read again reuses the buffers of the frame before.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace viewer {

void* AllocateNodeValues(std::size_t bytes);
// How many threads make the pages of the large buffers this thread allocates (default four).
void SetPageThreadsOfThisThread(int threads);
void FreeNodeValues(void* p, std::size_t bytes) noexcept;

template <class T>
struct NodeValueAllocator {
  using value_type = T;
  NodeValueAllocator() = default;
  template <class U>
  NodeValueAllocator(const NodeValueAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateNodeValues(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeNodeValues(p, n * sizeof(T)); }
  // Elements are left uninitialised: the reader writes every one.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(static_cast<A&&>(a)...);
  }
  bool operator==(const NodeValueAllocator&) const { return true; }
};

using NodeValues = std::vector<float, NodeValueAllocator<float>>;

}  // namespace viewer
