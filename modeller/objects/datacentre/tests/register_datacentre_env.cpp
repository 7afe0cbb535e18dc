// The unit classes are registered once for the whole test program.
#include <gtest/gtest.h>

#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace {
class RegisterDataCentre : public ::testing::Environment {
 public:
  void SetUp() override { modeller::RegisterDataCentreKinds(); }
};
const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new RegisterDataCentre);
}  // namespace
