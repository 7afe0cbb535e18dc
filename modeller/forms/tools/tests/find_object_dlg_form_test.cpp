// The find dialog over a small model: every listed node in tree order, the name modes with and
// without the path, the power modes' sense, the settings kept for the next opening, and the
// found nodes selected, deselected and made current.
#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/core/tests/notice_reach.hpp"
#include "modeller/forms/tools/find_object_dlg_form.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace find_object_dlg_form_test {

namespace f = find_controls;

struct World {
  World() {
    f.doc.InitNewDocument();
    CGroupObj& interior = *f.doc.GetRoot()->GetInterior();
    Ref<CGroupObj> group(new CGroupObj);
    group->SetName("Group");
    interior.AddChild(group.get());
    Add(*group, "Block", kPropsSBL, 5);
    Add(interior, "Hot", kPropsHS3, 2);
    Add(interior, "Cold", kPropsSBL, 0);
    Add(interior, "Inner", kPropsSBL, 1)->SetFlags(node_flags::kInternal, 0);
  }
  CNodeObj* Add(CGroupObj& parent, const char* name, std::int32_t kind, double power) {
    Ref<CCompObj> comp(CreateCompObj(kind, kGeomBox));
    comp->Release();
    comp->SetName(name);
    EXPECT_NE(comp->SetParam(param_ids::kPower, power), 0) << name;
    parent.AddChild(comp.get());
    return comp.get();
  }
  std::unique_ptr<CFindObjectDlgForm> Open() {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<CFindObjectDlgForm>(&f.doc, host);
    form->Open();
    return form;
  }
  // The names of the found nodes among those this model adds.
  static std::vector<std::string> Ours(const CFindObjectDlgForm& form) {
    std::vector<std::string> names;
    for (const FoundNode& row : form.Found())
      for (const char* mine : {"Group", "Block", "Hot", "Cold", "Inner"})
        if (row.node->GetName() == mine) names.push_back(mine);
    return names;
  }
  doc_testing::DocFixture f;
};

TEST(FindObjectDlgFormTest, WithEveryModeIgnoredEveryListedNodeIsFoundInTreeOrderByItsPath) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Control(f::kText)->enabled);
  EXPECT_FALSE(form->Control(f::kTypeList)->enabled);
  EXPECT_FALSE(form->Control(f::kPowerValue)->enabled);
  ASSERT_FALSE(form->Press(f::kFind).closed);
  EXPECT_EQ(World::Ours(*form), (std::vector<std::string>{"Group", "Block", "Hot", "Cold"}));
  const std::string root = w.f.doc.GetRoot()->GetName();
  ASSERT_FALSE(form->Found().empty());
  EXPECT_EQ(form->Found().front().path, root);
  const auto block = std::find_if(form->Found().begin(), form->Found().end(),
                                  [](const FoundNode& r) { return r.node->GetName() == "Block"; });
  EXPECT_EQ(block->path, root + "/Interior/Group/Block");
}

TEST(FindObjectDlgFormTest, APartOfThePathFindsTheChildOnlyInThePathMode) {
  const struct {
    int mode;
    const char* key;
    bool case_sensitive;
    std::vector<std::string> found;
  } cases[] = {
      {3, "group/bl", false, {"Block"}}, {2, "group/bl", false, {}},     {3, "group/bl", true, {}},
      {1, "hot", false, {"Hot"}},        {1, "Ho", false, {}},          {2, "O", false, {"Group", "Block", "Hot", "Cold"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + k.key);
    World w;
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(f::kNameMode, k.mode));
    ASSERT_TRUE(form->SetText(f::kText, k.key));
    if (k.case_sensitive) ASSERT_FALSE(form->SetCheck(f::kCaseSensitive, true));
    form->Press(f::kFind);
    EXPECT_EQ(World::Ours(*form), k.found);
  }
}

TEST(FindObjectDlgFormTest, ThePowerModesCompareTheSmallestAboveAndTheLargestBelowTheValue) {
  const struct {
    int mode;
    const char* value;
    std::vector<std::string> found;
  } cases[] = {
      {1, "0", {"Block", "Hot"}}, {2, "0", {"Cold"}}, {3, "3", {"Block"}}, {4, "3", {"Hot", "Cold"}}, {3, "5", {}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.mode) + " " + k.value);
    World w;
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(f::kPowerMode, k.mode));
    if (k.mode >= 3) ASSERT_TRUE(form->SetText(f::kPowerValue, k.value));
    form->Press(f::kFind);
    EXPECT_EQ(World::Ours(*form), k.found);
  }
  // With the type: heat sources only.
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(f::kPowerMode, 1));
  ASSERT_FALSE(form->Choose(f::kTypeMode, 1));
  const auto& types = form->Control(f::kTypeList)->items;
  const auto heat = std::find(types.begin(), types.end(), "Heat Source 3D");
  ASSERT_NE(heat, types.end());
  ASSERT_FALSE(form->Choose(f::kTypeList, static_cast<int>(heat - types.begin())));
  form->Press(f::kFind);
  EXPECT_EQ(World::Ours(*form), (std::vector<std::string>{"Hot"}));
}

TEST(FindObjectDlgFormTest, ReopeningShowsTheLastTextAndModesButTheSolidBlockType) {
  World w;
  {
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(f::kNameMode, 3));
    ASSERT_TRUE(form->SetText(f::kText, "Group/Bl"));
    ASSERT_FALSE(form->Choose(f::kTypeMode, 1));
    ASSERT_FALSE(form->Choose(f::kTypeList, 0));
    form->Press(f::kFind);
    form->Press(form_buttons::kCancel);
  }
  auto again = w.Open();
  EXPECT_EQ(again->Control(f::kNameMode)->value, 3);
  EXPECT_EQ(again->Control(f::kText)->text, "Group/Bl");
  EXPECT_TRUE(again->Control(f::kText)->enabled);
  EXPECT_EQ(again->Control(f::kTypeMode)->value, 1);
  const FormControl& type = *again->Control(f::kTypeList);
  EXPECT_EQ(type.items[static_cast<std::size_t>(type.value)], "Solid Block");
  EXPECT_TRUE(std::is_sorted(type.items.begin(), type.items.end()));
  EXPECT_EQ(type.items.size(), 28u);
}

TEST(FindObjectDlgFormTest, SelectFoundItemsMarksAndClearsTheFoundNodesAndARowBecomesCurrent) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(f::kPowerMode, 1));
  form->Press(f::kFind);
  ASSERT_EQ(World::Ours(*form), (std::vector<std::string>{"Block", "Hot"}));
  ASSERT_FALSE(form->SetCheck(f::kSelectFound, true));
  for (const FoundNode& row : form->Found()) EXPECT_TRUE(row.node->HasFlags(node_flags::kSelected)) << row.path;
  CNodeObj* cold = w.f.doc.GetRoot()->GetInterior()->FindChildByName("Cold");
  EXPECT_FALSE(cold->HasFlags(node_flags::kSelected));
  ASSERT_FALSE(form->SetCheck(f::kSelectFound, false));
  for (const FoundNode& row : form->Found()) EXPECT_FALSE(row.node->HasFlags(node_flags::kSelected)) << row.path;
  ASSERT_TRUE(form->ChooseRow(1));
  EXPECT_EQ(w.f.doc.GetCurrentObject()->GetName(), "Hot");
  EXPECT_FALSE(form->ChooseRow(2));
  EXPECT_FALSE(w.f.doc.IsModified());
}

// Marking the found objects is a selection: the manager's rows and the views' marks follow, the
// manager's tree keeps its shape (its open branches) and the project is not changed.
TEST(FindObjectDlgFormTest, MarkingTheFoundObjectsRedrawsTheMarksAndKeepsTheManagersTree) {
  World w;
  auto form = w.Open();
  ASSERT_FALSE(form->Choose(f::kPowerMode, 1));
  form->Press(f::kFind);
  doc_testing::RecordingListener listener;
  w.f.doc.DocListeners().Add(&listener);
  ASSERT_FALSE(form->SetCheck(f::kSelectFound, true));
  w.f.doc.DocListeners().Remove(&listener);
  using doc_testing::Reach;
  const std::vector<Reach> told = doc_testing::ReachedBy(listener);
  for (Reach r : {Reach::kManagerRows, Reach::kViewsRedrawAll})
    EXPECT_NE(std::find(told.begin(), told.end(), r), told.end()) << doc_testing::ReachName(r);
  for (Reach r : {Reach::kManagerTree, Reach::kManagerMates, Reach::kViewsFit})
    EXPECT_EQ(std::find(told.begin(), told.end(), r), told.end()) << doc_testing::ReachName(r);
  EXPECT_FALSE(w.f.doc.IsModified());
}

}  // namespace find_object_dlg_form_test
}  // namespace modeller
