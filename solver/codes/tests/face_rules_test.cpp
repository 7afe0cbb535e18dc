#include "codes/face_rules.hpp"

#include <gtest/gtest.h>

namespace solver {
namespace {

// A negated word (kind -k) and a kind the table does not hold must follow no rule, as the
// kind comparisons they replace never matched them.
TEST(FaceRules, KindsOutsideTheTableFollowNoRule) {
  for (const std::int32_t kind : {Code_Kind(-Make_Code(kFaceVent, 4)), Code_Kind(-Make_Code(kFaceWall, 1)), -1, 13, 255}) {
    EXPECT_FALSE(Face_PassesAir(kind) || Face_NoSlip(kind) || Face_HeatLink(kind) || Face_HeatCrosses(kind) ||
                 Face_LossCoefficient(kind) || Face_Sheet(kind) || Face_TurbulenceWall(kind))
        << kind;
  }
}

}  // namespace
}  // namespace solver
