// The DXF outline import's two dialogs as the import runs them: the grouping method, then the
// kind of each component, remembered per class of outline, with Stop and assume-for-all.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/imports/dxf_outline_dialogs.hpp"
#include "modeller/model/props/model_props.hpp"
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

}  // namespace dxf_outline_dialogs_test
}  // namespace modeller
