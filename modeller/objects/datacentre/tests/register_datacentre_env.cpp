// The unit classes are registered once for the whole test program.
#include <gtest/gtest.h>

#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace {
class RegisterDataCentreKindsOnce : public ::testing::Environment {
 public:
  void SetUp() override { modeller::RegisterDataCentreKinds(); }
};
const auto* const kDataCentreKindsRegistered = ::testing::AddGlobalTestEnvironment(new RegisterDataCentreKindsOnce);
}  // namespace
