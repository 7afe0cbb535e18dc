#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/props/prop_dlg_res_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"

namespace modeller {
namespace prop_dlg_res_form_test {

using doc_testing::DocFixture;
namespace c = res_controls;

struct World {
  explicit World(bool transient = false, bool heat = true) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->bEnableHeatTransfer = heat ? 1 : 0;
    f.doc.GetGlobalSettings()->bEnableRadiation = 1;
    resistor = static_cast<CProps_RES*>(doc_testing::AddComp(f.doc, kPropsRES, kGeomBox, "R")->GetProps());
  }
  std::unique_ptr<CPropDlgRESForm> Open(int menu_choice = 0) {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.selectPowerType = [menu_choice](int, bool) { return menu_choice; };
    auto form = std::make_unique<CPropDlgRESForm>(std::move(host), *resistor);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_RES* resistor = nullptr;
};

// The kind chosen from the popup lives in the dialog's copy: Cancel leaves the resistor's power
// as it was, OK writes kind and values into the resistor's own heat source.
TEST(PropDlgRESFormTest, ThePowerKindIsTheResistorsOnlyAfterOk) {
  for (const bool ok : {false, true}) {
    World w;
    auto form = w.Open(hsx_controls::kJouleItem);
    ASSERT_TRUE(form->Press(hsx_controls::kMenuButton).known);
    EXPECT_EQ(form->PowerKind(), CProps_HSx::kJoule);
    ASSERT_TRUE(form->SetText(c::kRjc, "2.5"));
    ASSERT_TRUE(form->Press(ok ? 1 : 2).closed);
    EXPECT_EQ(w.resistor->heatSource->powerMode, ok ? CProps_HSx::kJoule : CProps_HSx::kConstant) << ok;
    EXPECT_EQ(w.resistor->rJunctionCase, ok ? 2.5 : 5.0) << ok;
  }
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(hsx_controls::kPower, "1.5"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.resistor->heatSource->timePower.GetIndependentValue(), 1.5);
  EXPECT_EQ(w.resistor->heatSource->tempPower.GetIndependentValue(), 1.5);
}

TEST(PropDlgRESFormTest, EmissivityAndTheTransientBodyValuesAreChecked) {
  struct Case {
    const char* name;
    bool transient;
    int control;
    const char* typed;
    int message;  // 0: accepted
  };
  const Case cases[] = {
      {"emissivity 0", false, c::kEmissivity, "0", 443},
      {"emissivity 1", false, c::kEmissivity, "1", 447},
      {"emissivity 0.5", false, c::kEmissivity, "0.5", 0},
      {"junction-side -1", false, c::kRjs, "-1", 441},
      {"transient: density 0", true, c::kDensity, "0", 443},
      {"transient: heat capacity 0", true, c::kHeatCapacity, "0", 443},
  };
  for (const Case& k : cases) {
    World w(k.transient);
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(k.control, k.typed)) << k.name;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.name;
    if (k.message == 0) continue;
    ASSERT_TRUE(out.refusal) << k.name;
    EXPECT_EQ(out.refusal->message, k.message) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
  }
  // A steady run neither offers nor checks the body's heat storage; a density of 0 from a file
  // passes.
  World w;
  w.resistor->density = 0;
  auto form = w.Open();
  EXPECT_FALSE(form->SetText(c::kDensity, "5"));
  EXPECT_FALSE(form->Control(c::kInitialTemp)->enabled);
  EXPECT_TRUE(form->Press(1).closed);
  // The solar absorptivity is no control of this dialog.
  EXPECT_EQ(w.Open()->Control(11241), nullptr);
}

TEST(PropDlgRESFormTest, WithoutHeatTransferThePowerKindsAreNotOffered) {
  World w(false, false);
  auto form = w.Open(hsx_controls::kJouleItem);
  EXPECT_FALSE(form->Control(hsx_controls::kMenuButton)->enabled);
  EXPECT_FALSE(form->Press(hsx_controls::kMenuButton).known);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kConstant);
}

}  // namespace prop_dlg_res_form_test
}  // namespace modeller
