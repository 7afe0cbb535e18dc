#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/props/prop_dlg_ewp_form.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {
namespace prop_dlg_ewp_form_test {

using doc_testing::DocFixture;
namespace ewp = ewp_controls;

struct World {
  explicit World(bool transient = false) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->fTemperature = 300.0;
  }
  std::unique_ptr<CPropDlgEWPForm> Open(double area = 0.25) {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.selectPowerType = [this](int, bool) {
      if (menu.empty()) return 0;
      const int chosen = menu.front();
      menu.erase(menu.begin());
      return chosen;
    };
    auto form = std::make_unique<CPropDlgEWPForm>(host, patch, area);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_EWP patch;
  std::vector<int> menu;
};

// Each condition stores its own number (the power and the coefficient the other way round from
// the combo); the coefficient's hidden panel is checked whatever the condition.
TEST(PropDlgEWPFormTest, EachConditionStoresItsNumberAndTheHiddenCoefficientIsChecked) {
  for (const auto& [index, stored] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 2}}) {
    World w;
    auto form = w.Open();
    ASSERT_FALSE(form->Choose(ewp::kCondition, index)) << index;
    EXPECT_EQ(form->ShownPanel(), index);
    ASSERT_TRUE(form->Press(1).closed) << index;
    EXPECT_EQ(w.patch.wallType, stored) << index;
  }
  World w;
  w.patch.htcTemperature.SetValue(0);
  w.patch.wallType = CProps_EWP::kTemperature;
  auto form = w.Open();
  EXPECT_EQ(form->ShownPanel(), ewp::kTemperaturePanel);
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, ewp::kHtc);
  EXPECT_EQ(out.refusal->message, 443);
}

// The project's ambient checked: the ambient becomes its constant and is not edited.
TEST(PropDlgEWPFormTest, TheProjectsAmbientIsTakenAsAConstant) {
  World w;
  w.patch.useDocumentAmbient = 0;
  w.patch.ambientTemperature.SetValue(280);
  auto form = w.Open();
  ASSERT_TRUE(form->Control(ewp::kTemperature)->enabled);
  ASSERT_FALSE(form->SetCheck(ewp::kGlobalAmbient, true));
  EXPECT_EQ(form->Control(ewp::kTemperature)->text, "300");
  EXPECT_FALSE(form->Control(ewp::kTemperature)->enabled);
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.patch.ambientTemperature.GetIndependentValue(), 300);
  EXPECT_EQ(w.patch.useDocumentAmbient, 1);
}

// "T Curve" without a table given stays Constant; with one it is the mode; "Transient" only in a
// transient run, where OK stores the time table with the shared constant.
TEST(PropDlgEWPFormTest, TheCoefficientsModesFollowTheirTables) {
  World steady;
  auto form = steady.Open();
  steady.menu = {ewp::kCurveItem};
  form->Press(ewp::kMenuButton);
  EXPECT_EQ(form->HtcMode(), 0);
  EXPECT_TRUE(form->Control(ewp::kHtcConstant)->shown);
  steady.menu = {ewp::kTransientItem};
  form->Press(ewp::kMenuButton);
  EXPECT_FALSE(form->SetTable(ewp::kHtc, {0, 5, 60, 6}).known) << "no table of time in a steady run";
  steady.menu = {ewp::kCurveItem};
  form->Press(ewp::kMenuButton);
  ASSERT_FALSE(form->SetTable(ewp::kHtc, {280, 5, 350, 8}).refusal);
  EXPECT_EQ(form->HtcMode(), 1);
  EXPECT_EQ(form->Control(ewp::kHtcTable)->text, "T Curve");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_TRUE(steady.patch.htcTemperature.IsDependent());
  EXPECT_EQ(steady.patch.htcChoice, 0);

  World transient(true);
  transient.patch.htcTemperature.SetValue(7);
  auto timed = transient.Open();
  transient.menu = {ewp::kTransientItem};
  timed->Press(ewp::kMenuButton);
  ASSERT_FALSE(timed->SetTable(ewp::kHtc, {0, 5, 60, 6}).refusal);
  EXPECT_EQ(timed->HtcMode(), 2);
  ASSERT_TRUE(timed->Press(1).closed);
  EXPECT_EQ(transient.patch.htcChoice, 1);
  EXPECT_TRUE(transient.patch.htcTime.IsDependent());
  EXPECT_DOUBLE_EQ(transient.patch.htcTime.GetIndependentValue(), transient.patch.htcTemperature.GetIndependentValue());
}

// The coefficient's "T Curve" and "Transient" chosen without a table open the table dialog for
// one, as a value's "Transient" box ticked does; a kind that has its table opens none.
TEST(PropDlgEWPFormTest, ACurveOrTimeTableNotGivenYetOpensItsTable) {
  World transient(true);
  transient.patch.wallType = CProps_EWP::kTemperature;
  auto form = transient.Open();
  for (const auto& [item, title] : {std::pair{ewp::kCurveItem, "Temperature Dependent HT Coefficient"},
                                    std::pair{ewp::kTransientItem, "Time Dependent HT Coefficient"}}) {
    ASSERT_FALSE(form->Choose(ewp::kCondition, 3));
    transient.menu = {item};
    const PressOutcome out = form->Press(ewp::kMenuButton);
    ASSERT_TRUE(out.child) << title;
    EXPECT_EQ(out.child->Caption(), title);
  }
  ASSERT_FALSE(form->SetTable(ewp::kHtc, {0, 5, 60, 6}).refusal);
  EXPECT_EQ(form->HtcMode(), 2);
  transient.menu = {ewp::kTransientItem};
  EXPECT_FALSE(form->Press(ewp::kMenuButton).child) << "the time table is there already";

  ASSERT_FALSE(form->Choose(ewp::kCondition, 0));
  ASSERT_FALSE(form->SetCheck(ewp::kTemperatureTable, true));
  const std::shared_ptr<CPropDlgBaseForm> table = form->TakeOpenedDialog();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Caption(), "Transient Temperature");
}

// The heat flux shows its power over the patch and the power its flux.
TEST(PropDlgEWPFormTest, FluxAndPowerFollowEachOtherOverThePatch) {
  World w;
  w.patch.wallType = CProps_EWP::kHeatFlux;
  auto form = w.Open(0.25);
  ASSERT_TRUE(form->SetText(ewp::kHeatFlux, "100"));
  EXPECT_EQ(form->Control(ewp::kPower)->text, "25");
  EXPECT_FALSE(form->Control(ewp::kPower)->enabled);
  ASSERT_FALSE(form->Choose(ewp::kCondition, 2));
  ASSERT_TRUE(form->SetText(ewp::kPower, "100"));
  EXPECT_EQ(form->Control(ewp::kHeatFlux)->text, "400");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.patch.heatFlux.GetIndependentValue(), 100);
  EXPECT_DOUBLE_EQ(w.patch.power.GetIndependentValue(), 100);
  EXPECT_EQ(w.patch.wallType, CProps_EWP::kPower);
}

}  // namespace prop_dlg_ewp_form_test
}  // namespace modeller
