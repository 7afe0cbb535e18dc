#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_module.hpp"

using namespace solver;

namespace {

struct Counters {
  std::vector<int> values;
  std::string name = "fresh";
};

struct WithRelease {
  int* released = nullptr;
  void end_of_run() {
    if (released) ++*released;
  }
};

RunModule<Counters> counters;
RunValue<bool> flag{true};

}  // namespace

// Every module declared anywhere comes back fresh for the next run, without a list of them.
TEST(RunModule, RenewGivesEveryModuleItsFreshValue) {
  counters.values = {1, 2, 3};
  counters.name = "used";
  flag = false;
  Counters& seen_through_base = counters;  // how accessors hand the module out
  Renew_RunModules();
  EXPECT_TRUE(seen_through_base.values.empty());
  EXPECT_EQ(seen_through_base.name, "fresh");
  EXPECT_TRUE(static_cast<bool&>(flag));
}

// What assignment alone would not release (a temporary file, a descriptor) is released first.
TEST(RunModule, EndOfRunRunsBeforeTheFreshValue) {
  static RunModule<WithRelease> holder;
  int released = 0;
  holder.released = &released;
  Renew_RunModules();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(holder.released, nullptr);
  Renew_RunModules();
  EXPECT_EQ(released, 1);
}

// A module that ends its life (a function-local or test module) leaves the registry.
TEST(RunModule, DestroyedModuleIsNotRenewed) {
  const std::size_t before = Registered_RunModules();
  {
    RunModule<Counters> short_lived;
    EXPECT_EQ(Registered_RunModules(), before + 1);
  }
  EXPECT_EQ(Registered_RunModules(), before);
  Renew_RunModules();
}
