// The test program's start, as the modeller's: the parametric kinds are registered once.
#include <gtest/gtest.h>

#include "modeller/objects/parametric/register_kinds.hpp"

namespace {
class ParametricKindsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { modeller::RegisterParametricKinds(); }
};
[[maybe_unused]] ::testing::Environment* const kParametricKinds = ::testing::AddGlobalTestEnvironment(new ParametricKindsEnvironment);
}  // namespace
