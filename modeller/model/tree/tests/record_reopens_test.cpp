// An import's check that its objects open again: the reader's own words for the first value it
// refuses, the object named; a change tried on a copy leaves the node as it was.
#include <gtest/gtest.h>

#include "common/text/user_prompt.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/record_reopens.hpp"

namespace modeller {
namespace {

Ref<CGroupObj> GroupWithChildAt(double x) {
  Ref<CGroupObj> group(new CGroupObj);
  group->SetName("Imported");
  Ref<CGroupObj> child(new CGroupObj);
  child->SetName("Part");
  CTransform at;
  at.Trans = {x, 0, 0};
  child->SetTransform(at);
  group->AddChild(child.get());
  return group;
}

TEST(RecordReopens, TheReadersWordsNameTheInnermostObjectAndTheValue) {
  EXPECT_EQ(RecordRefusal(*GroupWithChildAt(1e4)), "");
  EXPECT_EQ(RecordRefusal(*GroupWithChildAt(-2e4)), "Object \"Part\": Position X -20000 is outside -10000 .. 10000");

  common::ScriptedPrompt prompt;
  EXPECT_FALSE(RefuseUnopenable(*GroupWithChildAt(0), "parts.txt", prompt));
  EXPECT_TRUE(prompt.shown().empty());
  EXPECT_TRUE(RefuseUnopenable(*GroupWithChildAt(1e35), "parts.txt", prompt));
  EXPECT_EQ(prompt.last(),
            "parts.txt: Object \"Part\": Position X 1e+35 is outside -10000 .. 10000 - the import is refused.");
}

TEST(RecordReopens, AChangeIsTriedOnACopy) {
  Ref<CGroupObj> group = GroupWithChildAt(0);
  const auto move_to = [](double x) {
    return [x](CNodeObj& copy) {
      CTransform at;
      at.Trans = {x, 0, 0};
      copy.AsGroupObj()->GetChildAt(0)->SetTransform(at);
    };
  };
  EXPECT_EQ(RecordRefusalAfter(*group, move_to(5e3)), "");
  EXPECT_EQ(RecordRefusalAfter(*group, move_to(3e4)), "Object \"Part\": Position X 30000 is outside -10000 .. 10000");
  EXPECT_EQ(group->GetChildAt(0)->GetTransform().Trans[0], 0.0);
}

}  // namespace
}  // namespace modeller
