// The test program's start, as the modeller's: the package kinds are registered once.
#include <gtest/gtest.h>

#include "modeller/objects/packages/register_packages.hpp"

namespace {
class RegisterPackages : public ::testing::Environment {
 public:
  void SetUp() override { modeller::RegisterPackageKinds(); }
};
[[maybe_unused]] ::testing::Environment* const kRegistered = ::testing::AddGlobalTestEnvironment(new RegisterPackages);
}  // namespace
