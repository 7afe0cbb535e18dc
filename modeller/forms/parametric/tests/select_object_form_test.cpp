#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace select_object_form_test {

namespace s = select_object_controls;

// A container holding a collapsed group of two blocks (the second disabled), a heat sink (whose
// pins are its own) and an unlisted block.
struct Tree {
  Tree() {
    root->SetName("Lib");
    group->SetName("Group");
    group->SetFlags(node_flags::kCollapsed, 0);
    root->AddChild(group.get());
    group->AddChild(Block("A").get());
    Ref<CCompObj> b = Block("B");
    b->SetFlags(node_flags::kDisabled, 0);
    group->AddChild(b.get());
    sink->SetName("Sink");
    sink->ResetLayout(nullptr);
    root->AddChild(sink.get());
    Ref<CCompObj> unlisted = Block("Unlisted");
    unlisted->SetFlags(node_flags::kUnlisted, 0);
    root->AddChild(unlisted.get());
  }
  static Ref<CCompObj> Block(const char* name) {
    Ref<CCompObj> c(CreateCompObj(kPropsSBL, kGeomBox));
    c->Release();
    c->SetName(name);
    return c;
  }
  std::vector<std::string> Names(const std::vector<CNodeObj*>& nodes) const {
    std::vector<std::string> out;
    for (const CNodeObj* n : nodes) out.push_back(n->GetName());
    return out;
  }
  CAppContext app;
  Ref<CContainerObj> root{new CContainerObj};
  Ref<CGroupObj> group{new CGroupObj};
  Ref<CHeatSinkPinsObj> sink{new CHeatSinkPinsObj};
};

TEST(SelectObjectForm, ListsTheTreeDepthFirstWithParametricObjectsWholeAndUnlistedLevelsLeftOut) {
  Tree t;
  const std::vector<SelectObjectEntry> entries = SelectObjectEntries(*t.root);
  ASSERT_EQ(entries.size(), 5u);
  const char* names[] = {"Lib", "Group", "A", "B", "Sink"};
  const int depths[] = {0, 1, 2, 2, 1};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].node->GetName(), names[i]);
    EXPECT_EQ(entries[i].depth, depths[i]) << names[i];
  }
  EXPECT_TRUE(entries[0].bold);
  EXPECT_FALSE(entries[1].bold);
  EXPECT_FALSE(entries[1].expanded);
  EXPECT_TRUE(entries[1].hasChildren);
  EXPECT_TRUE(entries[3].dimmed);
  EXPECT_FALSE(entries[2].dimmed);
  EXPECT_FALSE(entries[4].hasChildren);  // its pins are not offered
  EXPECT_GT(t.sink->GetChildCount(), 0);
}

// Single selection keeps the last pick; multiple toggles, and OK gives the tree's order, not the
// order of the picks; Cancel gives nothing and does not call back.
TEST(SelectObjectForm, OkGivesTheChosenInTreeOrderAndCancelNothing) {
  struct Row {
    bool multiple;
    std::vector<int> picks;
    std::vector<std::string> chosen;
  };
  const Row rows[] = {
      {false, {2, 4}, {"Sink"}},
      {true, {4, 2, 3}, {"B", "Sink"}},
      {true, {}, {"A"}},  // the initial object
  };
  for (const Row& row : rows) {
    Tree t;
    std::vector<CNodeObj*> got;
    int calls = 0;
    CSelectObjectForm form(FormHost{.units = &t.app.Units()}, *t.root, row.multiple, t.group->GetChildAt(0),
                           [&](const std::vector<CNodeObj*>& chosen) {
                             got = chosen;
                             ++calls;
                           });
    form.Open();
    for (int pick : row.picks) EXPECT_FALSE(form.Choose(s::kTree, pick));
    ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.Names(got), row.chosen);
    EXPECT_EQ(t.Names(form.Result()), row.chosen);
  }
  Tree t;
  int calls = 0;
  CSelectObjectForm form(FormHost{.units = &t.app.Units()}, *t.root, false, nullptr,
                         [&](const std::vector<CNodeObj*>&) { ++calls; });
  form.Open();
  form.Choose(s::kTree, 4);
  ASSERT_TRUE(form.Press(form_buttons::kCancel).closed);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(form.Result().empty());
}

}  // namespace select_object_form_test
}  // namespace modeller
