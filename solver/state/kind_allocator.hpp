// One allocator for every element kind: a kind lists its fields (array, default, shape) in
// allocation order in its `fields` member, and Allocate_Kind creates them in that order,
// writes the defaults and ends the run with the not-enough-RAM stop at the first failure.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "state/store_array.hpp"

namespace solver {

// Symbolic extents of a field's shape; any positive value is a fixed extent.
inline constexpr long kElem = -1;    // 1..the kind's largest per-block count
inline constexpr long kBlock = -2;   // 1..NBlocks
inline constexpr long kPoints = -3;  // 1..maxTbl, the common table length

// Common shapes.
inline constexpr std::array<long, 2> kPerElement{kElem, kBlock};            // (n, ib)
inline constexpr std::array<long, 4> kTable2{kElem, 2, kPoints, kBlock};    // (n, c, k, ib)
inline constexpr std::array<long, 4> kTable3{kElem, 3, kPoints, kBlock};    // three columns
inline constexpr std::array<long, 3> kPerSide{kElem, 2, kBlock};            // (n, side, ib)

struct KindSizes {
  long maxN = 0;     // largest per-block count of the kind
  long maxTbl = 0;   // largest "Max. Table Size"
  long nBlocks = 0;  // NBlocks
};

// How an allocator ends the run on failure: through Error_Stop(42), or writing the same text
// and stopping itself. Both print "It is not enough available RAM to run the case.".
enum class RamStop { ErrorStop42, Plain };

[[noreturn]] void Stop_StoreAllocation(RamStop stop);

// The sizes every kind takes from the block tables.
KindSizes Kind_Sizes(long maxN);

template <typename Store>
void Allocate_Kind(Store& store, std::string_view label, const KindSizes& sizes, RamStop stop);

// ---- implementation ----

inline long Resolve_Extent(long token, const KindSizes& s) {
  switch (token) {
    case kElem: return s.maxN > 0 ? s.maxN : 0;
    case kBlock: return s.nBlocks > 0 ? s.nBlocks : 0;
    case kPoints: return s.maxTbl > 0 ? s.maxTbl : 0;
    default: return token > 0 ? token : 0;
  }
}

void Set_AllocatorLabel(std::string_view label);

template <typename Store>
void Allocate_Kind(Store& store, std::string_view label, const KindSizes& sizes, RamStop stop) {
  Set_AllocatorLabel(label);
  store = Store{};
  store.sizes = sizes;
  try {
    store.fields([&](auto& array, const auto& value, const auto& shape) {
      using Array = std::remove_reference_t<decltype(array)>;
      static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(shape)>> == Array::rank, "shape rank");
      std::array<long, Array::rank> extent{};
      for (std::size_t d = 0; d < Array::rank; ++d) extent[d] = Resolve_Extent(shape[d], sizes);
      array.create(extent, static_cast<typename Array::value_type>(value));
    });
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(stop);
  }
}

}  // namespace solver
