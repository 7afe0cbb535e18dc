// The DXF outline import's two dialogs as the import runs them: the grouping method, then the
// kind of each component, remembered per class of outline, with Stop and assume-for-all.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/dxf_outline_dialogs.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace dxf_outline_dialogs_test {

namespace dc = dxf_outline_controls;

TEST(DxfOutlineDialogs, EachModeListsItsKindsOnly) {
  struct Row {
    std::int32_t mode, kind;
    bool listed;
  };
  for (const Row& r : {Row{0, kPropsSBL, true}, Row{0, kPropsPLT, true}, Row{3, kPropsPLT, true},
                       Row{3, kPropsSBL, false}, Row{4, kPropsSBL, true}, Row{4, kPropsPLT, false}}) {
    const std::vector<std::int32_t> kinds = DxfKindsForMode(r.mode);
    EXPECT_EQ(std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end(), r.listed) << r.mode << " " << r.kind;
  }
  EXPECT_EQ(DxfKindsForMode(0).size(), static_cast<std::size_t>(kPropsKindCount));
  EXPECT_EQ(DxfKindsForMode(7).size(), static_cast<std::size_t>(kPropsKindCount));
  for (std::int32_t k : DxfKindsForMode(3)) EXPECT_TRUE(IsPlanarPropsKind(k) && IsInteriorPropsKind(k)) << k;
}

// Plays each dialog the import shows with the next step.
struct Played {
  doc_testing::DocFixture f;
  std::deque<std::function<void(CPropDlgBaseForm&)>> steps;
  std::vector<std::string> shown;  // captions and, for the type dialog, the component's name
  std::vector<std::int32_t> offered;  // the kind chosen when each type dialog opened
  CDxfOutlineDialogs ui{FormHost{.units = &f.app.Units()}, [this](const std::shared_ptr<CPropDlgBaseForm>& form) {
                          shown.push_back(form->Caption());
                          if (auto* type = dynamic_cast<CDxfCompTypeDlgForm*>(form.get())) {
                            shown.back() += " " + form->Control(dc::kName)->text;
                            const int row = form->Control(dc::kKinds)->value;
                            offered.push_back(row < 0 ? -1 : type->Listed()[static_cast<std::size_t>(row)]);
                          }
                          if (steps.empty()) return false;
                          steps.front()(*form);
                          steps.pop_front();
                          return form->Accepted();
                        }};
};

std::function<void(CPropDlgBaseForm&)> Continue(std::int32_t kind, bool all = false) {
  return [kind, all](CPropDlgBaseForm& form) {
    auto& type = dynamic_cast<CDxfCompTypeDlgForm&>(form);
    const auto& listed = type.Listed();
    const auto at = std::find(listed.begin(), listed.end(), kind);
    ASSERT_NE(at, listed.end()) << kind;
    ASSERT_FALSE(form.Choose(dc::kKinds, static_cast<int>(at - listed.begin())));
    ASSERT_FALSE(form.SetCheck(dc::kAssumeForAll, all));
    ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
  };
}
void Stop(CPropDlgBaseForm& form) { ASSERT_TRUE(form.Press(form_buttons::kCancel).closed); }

TEST(DxfOutlineDialogs, TheMethodIsTheChosenRadioAndCancelEndsTheImport) {
  Played p;
  p.steps = {[](CPropDlgBaseForm& form) {
               ASSERT_FALSE(form.Choose(dc::kMethod, 2));
               ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
             },
             Stop};
  std::int32_t method = 0;
  ASSERT_TRUE(p.ui.ChooseMethod(method));
  EXPECT_EQ(method, kDxfByEntity);
  EXPECT_FALSE(p.ui.ChooseMethod(method));
  EXPECT_EQ(p.shown, (std::vector<std::string>{"DXF Import Options", "DXF Import Options"}));
}

TEST(DxfOutlineDialogs, TheUnitDialogOffersTheLengthUnitsFromTheCurrentOneAndCancelGivesNone) {
  Played p;
  const common::CUnitsCategory& length = p.f.app.Units().Category(unit_categories::kLength);
  std::size_t mm = length.units.size();
  for (std::size_t u = 0; u < length.units.size(); ++u)
    if (length.units[u].name == "mm") mm = u;
  ASSERT_LT(mm, length.units.size());
  p.steps = {[&](CPropDlgBaseForm& form) {
               const FormControl& unit = *form.Control(dc::kUnit);
               EXPECT_EQ(unit.items.size(), length.units.size());
               EXPECT_EQ(unit.value, length.current);
               ASSERT_FALSE(form.Choose(dc::kUnit, static_cast<int>(mm)));
               ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
             },
             Stop};
  double metres = 0;
  ASSERT_TRUE(p.ui.ChooseUnit(metres));
  EXPECT_DOUBLE_EQ(metres, 0.001);
  EXPECT_FALSE(p.ui.ChooseUnit(metres));
  EXPECT_EQ(p.shown, (std::vector<std::string>{"DXF Drawing Unit", "DXF Drawing Unit"}));
}

TEST(DxfOutlineDialogs, KindsAreRememberedPerClassStopKeepsThemAndAssumeForAllAsksNoMore) {
  Played p;
  p.f.doc.InitNewDocument();
  const std::vector<DxfOutline> made = {{"pad1", {0, 0, 0}, {1, 1, 0}},
                                        {"pad2", {2, 0, 0}, {3, 1, 0}},
                                        {"box1", {0, 0, 0}, {1, 1, 1}},
                                        {"box2", {2, 0, 0}, {3, 1, 1}},
                                        {"box3", {4, 0, 0}, {5, 1, 1}}};
  std::vector<DxfOutline> outlines = made;
  p.steps = {Continue(kPropsPPR), Stop, Continue(kPropsHS3, true)};
  CDxfKindPrototypes kinds;
  AddDxfOutlineGroup(p.f.doc, "parts.dxf", kDxfByLayer, outlines, p.ui, kinds);
  EXPECT_EQ(p.shown, (std::vector<std::string>{"Component Type pad1", "Component Type pad2", "Component Type box1"}));
  // The first of each class offers the import's starting kind, the next the one chosen before.
  EXPECT_EQ(p.offered, (std::vector<std::int32_t>{kPropsPLT, kPropsPPR, kPropsSBL}));
  CContainerObj* objects = p.f.doc.GetProjectObjects();
  CGroupObj* group = objects->GetChildAt(objects->GetChildCount() - 1)->AsGroupObj();
  ASSERT_EQ(group->GetChildCount(), 5);
  EXPECT_EQ(group->GetName(), "parts.dxf");
  const std::int32_t expected[5] = {kPropsPPR, kPropsPPR, kPropsHS3, kPropsHS3, kPropsHS3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(group->GetChildAt(i)->AsCompObj()->GetProps()->GetKind(), expected[i]) << i;
}

double PowerOf(CNodeObj* node) {
  CDependentPropImpl* power = nullptr;
  CCompObj* c = node ? node->AsCompObj() : nullptr;
  return c && c->GetProps()->GetPower(power) && power ? power->GetIndependentValue() : -1.0;
}

// "&Properties..." edits the import's own set of the chosen kind, in the kind's dialog: enabled
// only while that kind has a registered dialog; what the dialog keeps goes to every component of
// the kind in this import, and the next import starts from fresh sets.
TEST(DxfOutlineDialogs, PropertiesEditsTheImportsSetOfTheChosenKindOnly) {
  const PropsKindHooks kept = GetPropsKindHooks(kPropsSBL);
  int edits = 0;
  PropsKindHooks hooks;
  hooks.edit_properties = [&edits](CModelProps& set, CCompObj* comp, IModelDocument*, CParentWindow*) {
    ++edits;
    EXPECT_NE(comp, nullptr);
    CDependentPropImpl* power = nullptr;
    if (set.GetPower(power) && power) power->SetValue(7.0);
    return true;
  };
  ASSERT_TRUE(RegisterPropsKindHooks(kPropsSBL, hooks));

  Played p;
  p.f.doc.InitNewDocument();
  CDxfOutlineDialogs ui{FormHost{.units = &p.f.app.Units()}, [&p](const std::shared_ptr<CPropDlgBaseForm>& form) {
                          if (p.steps.empty()) return false;
                          p.steps.front()(*form);
                          p.steps.pop_front();
                          return form->Accepted();
                        },
                        [](CModelProps& set, CCompObj& component) { return set.EditProperties(&component, nullptr, nullptr); }};
  const auto row_of = [](CDxfCompTypeDlgForm& type, std::int32_t kind) {
    const auto& listed = type.Listed();
    return static_cast<int>(std::find(listed.begin(), listed.end(), kind) - listed.begin());
  };
  p.steps = {[&](CPropDlgBaseForm& form) {
               auto& type = dynamic_cast<CDxfCompTypeDlgForm&>(form);
               EXPECT_TRUE(form.Control(dc::kProperties)->enabled) << "a solid block has its dialog";
               ASSERT_FALSE(form.Choose(dc::kKinds, row_of(type, kPropsHS3)));
               EXPECT_FALSE(form.Control(dc::kProperties)->enabled) << "no dialog registered for a heat source";
               ASSERT_FALSE(form.Choose(dc::kKinds, row_of(type, kPropsSBL)));
               ASSERT_TRUE(form.Control(dc::kProperties)->enabled);
               EXPECT_FALSE(form.Press(dc::kProperties).closed);
               ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
             },
             Continue(kPropsSBL)};
  std::vector<DxfOutline> outlines = {{"box1", {0, 0, 0}, {1, 1, 1}}, {"box2", {2, 0, 0}, {3, 1, 1}}};
  CDxfKindPrototypes kinds;
  AddDxfOutlineGroup(p.f.doc, "first.dxf", kDxfByLayer, outlines, ui, kinds);
  EXPECT_EQ(edits, 1);
  CContainerObj* objects = p.f.doc.GetProjectObjects();
  CGroupObj* first = objects->GetChildAt(objects->GetChildCount() - 1)->AsGroupObj();
  ASSERT_EQ(first->GetChildCount(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(PowerOf(first->GetChildAt(i)), 7.0) << i;

  p.steps = {Continue(kPropsSBL)};
  outlines = {{"box3", {0, 0, 0}, {1, 1, 1}}};
  CDxfKindPrototypes next;
  AddDxfOutlineGroup(p.f.doc, "second.dxf", kDxfByLayer, outlines, ui, next);
  CGroupObj* second = objects->GetChildAt(objects->GetChildCount() - 1)->AsGroupObj();
  ASSERT_EQ(second->GetChildCount(), 1);
  EXPECT_NE(PowerOf(second->GetChildAt(0)), 7.0) << "a new import's set is a fresh one";
  EXPECT_GE(PowerOf(second->GetChildAt(0)), 0.0);

  // Without the kind's dialog the button stays off.
  RegisterPropsKindHooks(kPropsSBL, PropsKindHooks{});
  p.steps = {[](CPropDlgBaseForm& form) {
    EXPECT_FALSE(form.Control(dc::kProperties)->enabled);
    ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
  }};
  outlines = {{"box4", {0, 0, 0}, {1, 1, 1}}};
  AddDxfOutlineGroup(p.f.doc, "third.dxf", kDxfByLayer, outlines, ui, next);
  EXPECT_TRUE(p.steps.empty());
  RegisterPropsKindHooks(kPropsSBL, kept);
}

}  // namespace dxf_outline_dialogs_test
}  // namespace modeller
