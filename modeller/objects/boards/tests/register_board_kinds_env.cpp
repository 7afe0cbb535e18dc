// The test program's start, as the modeller's: the parametric and board kinds are registered once.
#include <gtest/gtest.h>

#include "modeller/objects/boards/register_board_kinds.hpp"
#include "modeller/objects/parametric/register_kinds.hpp"

namespace {
class BoardKindsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    modeller::RegisterParametricKinds();
    modeller::RegisterBoardKinds();
  }
};
[[maybe_unused]] ::testing::Environment* const kBoardKinds = ::testing::AddGlobalTestEnvironment(new BoardKindsEnvironment);
}  // namespace
