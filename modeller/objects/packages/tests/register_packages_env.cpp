// The test program's start, as the modeller's: the package kinds are registered once.
#include <gtest/gtest.h>

#include "modeller/objects/packages/register_packages.hpp"

namespace {
class PackageKindsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { modeller::RegisterPackageKinds(); }
};
[[maybe_unused]] ::testing::Environment* const kPackageKinds = ::testing::AddGlobalTestEnvironment(new PackageKindsEnvironment);
}  // namespace
