// Whether a block is two-dimensional, and that the answer held while the pass loop holds the
// codes fixed is never the answer of codes changed outside that loop.
#include <gtest/gtest.h>

#include "codes/code_word.hpp"
#include "marking/two_dimensional.hpp"
#include "state/array_pools.hpp"
#include "state/fixed_codes.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace two_dimensional_test {

// A 3 x 2 x 1 block whose flowing cells all have symmetry faces on both z sides.
void symmetric_layer() {
  reset_task();
  solver::testing::TestModel({{{0.0, 1.0, 2.0, 3.0}, {0.0, 1.0, 2.0}, {0.0, 1.0}}}).build();
  const auto face = IntField(IntArray::idFaceZ, 1);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) face(i, j, 0) = face(i, j, 1) = Make_Code(kFaceSymm, 0);
}

void open_one_z_face() { IntField(IntArray::idFaceZ, 1)(2, 2, 1) = Make_Code(kFaceWall, 0); }

}  // namespace two_dimensional_test

TEST(TwoDimensional, NeedsSymmetryOnBothZSidesOfEveryFlowingCell) {
  using namespace two_dimensional_test;
  symmetric_layer();
  EXPECT_TRUE(Two_Dimensional(1));
  open_one_z_face();
  EXPECT_FALSE(Two_Dimensional(1));
  // A solid cell's faces do not count.
  IntField(IntArray::idCell, 1)(2, 2, 1) = Make_Code(kCellSolid, 1);
  EXPECT_TRUE(Two_Dimensional(1));
}

TEST(TwoDimensional, AnswerHeldWithinOneLoopOnly) {
  using namespace two_dimensional_test;
  symmetric_layer();
  {
    const FixedCodes loop;
    EXPECT_TRUE(Two_Dimensional(1));
  }
  open_one_z_face();
  EXPECT_FALSE(Two_Dimensional(1)) << "outside a loop the codes are read";
  {
    const FixedCodes loop;
    EXPECT_FALSE(Two_Dimensional(1)) << "a new loop reads the codes it starts with";
  }
  // A model built afresh (new pools) within one loop is read afresh too.
  const FixedCodes loop;
  EXPECT_FALSE(Two_Dimensional(1));
  symmetric_layer();
  EXPECT_TRUE(Two_Dimensional(1));
}
