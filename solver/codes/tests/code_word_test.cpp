#include "codes/code_word.hpp"

#include <gtest/gtest.h>

namespace solver {
namespace {

TEST(CodeWord, DecodesTheWordsTheMarkingWrites) {
  struct {
    CodeWord word;
    std::int32_t kind, index;
  } cases[] = {
      {Make_Code(kCellSolid, 7), 2, 7},
      {kGhostCellWord, 1, 1},
      {kBlockInterfaceWord, 11, 0},
      {Make_Code(kFaceCyclic, kMaxElementIndex), 12, kMaxElementIndex},
      {-(3 * kKindUnit + 5), -3, -5},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Code_Kind(c.word), c.kind) << c.word;
    EXPECT_EQ(Code_Index(c.word), c.index) << c.word;
  }
  EXPECT_EQ(Make_Code(kCellSolid, 7), 33554439);
  EXPECT_EQ(kGhostCellWord, 0x01000001);
  EXPECT_EQ(kBlockInterfaceWord, 184549376);
}

TEST(CodeWord, NegativeWordIsOccupiedAndNeverAPositiveKind) {
  const CodeWord negative = -(3 * kKindUnit + 5);
  EXPECT_NE(Code_Kind(negative), kCellPorous);
  EXPECT_NE(Code_Kind(negative), kCellFluid);
}

TEST(CodeWord, AxisMarksRoundTrip) {
  for (int axis = 1; axis <= 3; ++axis) EXPECT_EQ(Axis_Of_Code(Axis_Code(axis)), axis);
  EXPECT_EQ(static_cast<std::uint32_t>(kAxisCodeZ), 0x80000000u);
}

}  // namespace
}  // namespace solver
