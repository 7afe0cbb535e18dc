#include "common/archive/pointer_numbers.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace common {
namespace {

TEST(PointerNumbers, EveryAddressKeepsItsNumberAcrossGrowthAndOthersHaveNone) {
  // Addresses 8 and 64 bytes apart (packed small parts, nodes), enough to grow the table often.
  for (const std::size_t stride : {std::size_t{1}, std::size_t{8}}) {
    SCOPED_TRACE(stride);
    std::vector<std::uint64_t> storage(2 * 50000 * stride);
    PointerNumbers numbers;
    for (std::uint32_t i = 0; i < 50000; ++i) numbers.assign(&storage[2 * i * stride], i + 1);
    EXPECT_EQ(numbers.size(), 50000u);
    for (std::uint32_t i = 0; i < 50000; ++i) {
      ASSERT_EQ(numbers.find(&storage[2 * i * stride]), i + 1);
      ASSERT_EQ(numbers.find(&storage[2 * i * stride + 1]), 0u);
    }
    EXPECT_EQ(numbers.find(nullptr), 0u);
    numbers.assign(&storage[0], 7);  // a later number replaces the earlier
    EXPECT_EQ(numbers.find(&storage[0]), 7u);
    numbers.assign(&storage[2 * stride], 0);  // taken away: found no more, the others stay
    EXPECT_EQ(numbers.find(&storage[2 * stride]), 0u);
    EXPECT_EQ(numbers.find(&storage[4 * stride]), 3u);
    EXPECT_EQ(numbers.size(), 50000u);
  }
}

}  // namespace
}  // namespace common
