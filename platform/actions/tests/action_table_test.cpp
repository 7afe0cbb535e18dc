#include <gtest/gtest.h>

#include "platform/actions/action_table.hpp"

namespace {

using actions::Action;
using actions::ActionRegistry;
using actions::ActionTable;

TEST(ActionRegistry, FindsTheFirstRegisteredRecordAndNamesEveryIdDeclaredTwice) {
  ActionTable frame("frame"), document("document");
  frame.Add(Action(33189, "&Tools Bar"));
  frame.Add(Action(33080, "V&ariables Bar"));
  document.Add(Action(33035, "&Create Section"));
  document.Add(Action(33189, "a second Tools Bar"));  // across tables
  document.Add(Action(33035, "a second Create Section"));  // within one table
  ActionRegistry registry;
  registry.Register(frame);
  registry.Register(document);
  registry.Register(frame);  // once only
  EXPECT_EQ(registry.Tables().size(), 2u);
  ASSERT_NE(registry.Find(33189), nullptr);
  EXPECT_EQ(registry.Find(33189)->label, "&Tools Bar");
  EXPECT_EQ(registry.TableOf(33035), &document);
  EXPECT_EQ(registry.Find(1), nullptr);
  EXPECT_EQ(registry.DuplicateIds(), (std::vector<int>{33035, 33189}));
  registry.Unregister(document);
  EXPECT_TRUE(registry.DuplicateIds().empty());
  EXPECT_EQ(registry.Find(33035), nullptr);
}

TEST(ActionRegistry, ToolkitIdsGoDownByTheOffsetUnlessMappedOneByOne) {
  ActionRegistry registry(10000);
  registry.MapToolkitId(57643, 5107);
  EXPECT_EQ(registry.ToolkitId(33035), 23035);
  EXPECT_EQ(registry.FromToolkitId(23035), 33035);
  EXPECT_EQ(registry.ToolkitId(57643), 5107);
  EXPECT_EQ(registry.FromToolkitId(5107), 57643);
}

TEST(Action, WithoutPredicatesItIsEnabledAndNotChecked) {
  Action plain(1);
  EXPECT_TRUE(plain.IsEnabled());
  EXPECT_FALSE(plain.IsChecked());
  bool on = false;
  Action ruled = Action(2).EnabledWhen([&] { return on; }).CheckedWhen([&] { return on; });
  EXPECT_FALSE(ruled.IsEnabled());
  on = true;
  EXPECT_TRUE(ruled.IsEnabled());
  EXPECT_TRUE(ruled.IsChecked());
}

}  // namespace
