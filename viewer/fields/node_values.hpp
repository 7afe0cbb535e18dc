// Storage of a field block's node values: blocks are filled from the file straight away, so they
// are not zeroed first; a frame read again reuses the buffers of the frame before.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace viewer {

void* AllocateNodeValues(std::size_t bytes);
// How many threads make the pages of the large buffers a thread allocates: four unless a guard
// says otherwise for its life (0: the pages are left to MakeNodeValuePages or to the first writes).
inline constexpr int kDefaultPageThreads = 4;
class PageThreadsOfThisThread {
 public:
  explicit PageThreadsOfThisThread(int threads);
  ~PageThreadsOfThisThread();
  PageThreadsOfThisThread(const PageThreadsOfThisThread&) = delete;
  PageThreadsOfThisThread& operator=(const PageThreadsOfThisThread&) = delete;

 private:
  int before_;
};
// Makes the pages of a piece of a large buffer (page-aligned there) in one call; nothing elsewhere.
void MakeNodeValuePages(void* p, std::size_t bytes) noexcept;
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
