// The numbers a storing archive gave the objects it wrote, by address: an open-addressing table
// that only grows (an archive never forgets an object), as an undo snapshot of a large model
// numbers hundreds of thousands of objects on every edit and a node-based map spent more time
// allocating, rehashing and freeing its entries than the writing itself.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace common {

class PointerNumbers {
 public:
  // The number of `p`, 0 when it has none.
  std::uint32_t find(const void* p) const;
  // Gives `p` (not null) its number; a later one replaces an earlier, and 0 takes it away.
  void assign(const void* p, std::uint32_t number);
  // Addresses ever given a number (one whose number was taken away still counts).
  std::size_t size() const { return count_; }

 private:
  std::size_t SlotOf(const void* p) const;
  void Grow();

  std::vector<std::pair<const void*, std::uint32_t>> slots_;  // a null address: a free slot
  std::size_t count_ = 0;
};

}  // namespace common
