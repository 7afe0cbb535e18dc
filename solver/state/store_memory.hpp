// Memory guard of the element store: every array size is computed with overflow checks and
// compared with the memory the machine can still give before the array is created, because
// Linux overcommit would otherwise accept an impossible size and kill the run later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>

namespace solver {

// Thrown by the store's array creation when an array cannot (or must not) be created.
class StoreAllocationFailure : public std::runtime_error {
 public:
  StoreAllocationFailure() : std::runtime_error("element store allocation failed") {}
};

// Byte count of an array with these extents (negative extents count as 0) and element size,
// or nothing when it does not fit in 64 bits.
std::optional<std::uint64_t> Checked_ByteCount(std::span<const long> extents, std::size_t element_size);

// Bytes the system can still give (MemAvailable + SwapFree of /proc/meminfo), or nothing when
// that cannot be read.
std::optional<std::uint64_t> Available_Memory();

// Throws StoreAllocationFailure when `bytes` exceed the available memory (or the test limit).
// Counts the bytes against the test limit when one is set.
void Reserve_StoreMemory(std::uint64_t bytes);

// Test hook: from now on at most `bytes` more bytes may be reserved in total.
void Set_StoreMemoryLimit(std::uint64_t bytes);
void Clear_StoreMemoryLimit();

}  // namespace solver
