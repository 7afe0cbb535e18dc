#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/parametric/tests/kind_form_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/parametric/blower_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {
namespace blower_dlg_form_test {

using doc_testing::KindFormProject;
namespace c = blower_controls;

// A blower of the defaults (L 240, W 200, d 100, H 70, thickness 100 mm, inlet on z max) in a
// project of the given turbulence model (-1: laminar flow).
struct World : KindFormProject<CBlowerObj> {
  explicit World(int turbulence_model = -1) {
    CGlobalSettings* g = f.doc.GetGlobalSettings();
    g->nFlowMode = turbulence_model >= 0 ? 1 : 0;
    g->nTurbModel = std::max(turbulence_model, 0);
    Place(new CBlowerObj, "B1");
  }
  std::unique_ptr<CPropDlgBaseForm> Open(std::function<std::shared_ptr<CObjLib>(const std::string&)> library = {}) {
    FormHost host;
    host.shippedLibrary = std::move(library);
    return OpenForm(std::move(host));
  }
  CProps_FAN& Fan() const { return dynamic_cast<CProps_FAN&>(*Layout().fanProps); }
  // A shown value in SI.
  double Shown(CPropDlgBaseForm& form, int id, int category) {
    double typed = 0;
    EXPECT_TRUE(common::ParseDouble(form.Control(id)->text.c_str(), typed)) << id;
    return f.app.Units().ToSICurrent(category, typed, false);
  }
  Ref<CBlowerObj>& blower = object;
};

TEST(BlowerDlgForm, AVelocityOverTheOutletGivesTheFlowUnlessTheOutletDoesNotRead) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->Caption(), "Blower Fan Properties");
  EXPECT_FALSE(form->Control(c::kVelocity)->shown);
  EXPECT_FALSE(form->Choose(c::kFlowSpec, 1));
  EXPECT_TRUE(form->Control(c::kVelocity)->enabled);
  EXPECT_FALSE(form->Control(c::kFlow)->enabled);
  ASSERT_TRUE(form->SetText(c::kVelocity, "2"));
  EXPECT_NEAR(w.Shown(*form, c::kFlow, unit_categories::kVolumetricFlowRate), 0.014, 1e-15);  // 2 x 0.07 x 0.1
  // An outlet height being typed: the flow stays as it was.
  ASSERT_TRUE(form->SetText(c::kOutletHeight, "-"));
  ASSERT_TRUE(form->SetText(c::kVelocity, "3"));
  EXPECT_NEAR(w.Shown(*form, c::kFlow, unit_categories::kVolumetricFlowRate), 0.014, 1e-15);
  ASSERT_TRUE(form->SetText(c::kOutletHeight, "50"));
  EXPECT_NEAR(w.Shown(*form, c::kFlow, unit_categories::kVolumetricFlowRate), 0.015, 1e-15);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Fan().flowSpec, 1);
  EXPECT_EQ(w.Fan().velocity, 3);
  EXPECT_NEAR(w.Fan().flowRate.GetIndependentValue(), 0.015, 1e-15);
}

TEST(BlowerDlgForm, CancelAfterApplyPutsBackTheSizesAndTheFanValues) {
  World w;
  CObjLayout* opening = w.blower->GetLayout();
  const CProps_FAN& opening_fan = w.Fan();
  const double flow = opening_fan.flowRate.GetIndependentValue();
  auto form = w.Open();
  ASSERT_TRUE(form);
  ASSERT_TRUE(form->SetText(c::kLength, "300"));
  ASSERT_TRUE(form->SetText(c::kFlow, "0.05"));
  ASSERT_FALSE(form->Press(form_buttons::kApply).refusal);
  EXPECT_DOUBLE_EQ(w.Layout().shape.length, 0.3);
  EXPECT_EQ(w.Fan().flowRate.GetIndependentValue(), 0.05);
  EXPECT_NE(&w.Fan(), &opening_fan);  // the working copy's own set, which the rebuilt fan face takes
  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.blower->GetLayout(), opening);
  EXPECT_DOUBLE_EQ(w.Layout().shape.length, 0.24);
  EXPECT_EQ(w.Fan().flowRate.GetIndependentValue(), flow);
  EXPECT_FALSE(form->Accepted());
}

struct Row {
  const char* what;
  int model;
  std::vector<std::pair<int, std::string>> texts;
  std::vector<int> unchecked;
  int message, control;  // message -1: accepted
};

TEST(BlowerDlgForm, RefusesAtTheControlOfTheFirstFault) {
  const std::vector<Row> rows = {
      {"H equal to W", -1, {{c::kOutletHeight, "200"}}, {}, -1, 0},
      {"H above W", -1, {{c::kOutletHeight, "200.001"}}, {}, 1769, c::kOutletHeight},
      {"no inlet", -1, {}, {c::kInletZMax}, 1770, c::kInletZMin},
      {"the lower inlet alone", -1, {}, {}, -1, 0},
      {"an intensity of 1", 1, {{c::kTurbulence, "1"}}, {}, 447, c::kTurbulence},
      {"an intensity just below 1", 1, {{c::kTurbulence, "0.99"}}, {}, -1, 0},
      {"a viscosity above 1", 3, {{c::kTurbulence, "5"}}, {}, -1, 0},
      {"a negative viscosity", 3, {{c::kTurbulence, "-1"}}, {}, 441, c::kTurbulence},
      {"a negative power", -1, {{c::kPower, "-1"}}, {}, 441, c::kPower},
      // The project reader refuses it: it was saved into a file that could not be opened.
      {"a negative length", -1, {{c::kLength, "-10"}}, {}, 441, c::kLength},
  };
  for (const Row& row : rows) {
    World w(row.model);
    auto form = w.Open();
    ASSERT_TRUE(form);
    if (std::string(row.what) == "the lower inlet alone") {
      EXPECT_FALSE(form->SetCheck(c::kInletZMin, true));
      EXPECT_FALSE(form->SetCheck(c::kInletZMax, false));
    }
    for (int id : row.unchecked) EXPECT_FALSE(form->SetCheck(id, false));
    for (const auto& [id, text] : row.texts) ASSERT_TRUE(form->SetText(id, text)) << row.what;
    const PressOutcome ok = form->Press(form_buttons::kOk);
    EXPECT_EQ(ok.refusal ? ok.refusal->message : -1, row.message) << row.what;
    if (ok.refusal) EXPECT_EQ(ok.refusal->control, row.control) << row.what;
  }
  // Laminar flow: the level is neither edited nor checked.
  World laminar;
  auto form = laminar.Open();
  EXPECT_FALSE(form->Control(c::kTurbulence)->enabled);
}

TEST(BlowerDlgForm, AFailedFanKeepsOnlyTheGivenFlowAndACurveIsStoredAsOne) {
  World w(1);
  auto form = w.Open();
  ASSERT_TRUE(form);
  EXPECT_FALSE(form->SetCheck(c::kFailed, true));
  for (int id : {c::kFlowSpec, c::kTurbulence, c::kPower}) EXPECT_FALSE(form->Control(id)->enabled) << id;
  EXPECT_TRUE(form->Control(c::kFlow)->enabled);
  EXPECT_FALSE(form->SetCheck(c::kFailed, false));
  EXPECT_TRUE(form->Control(c::kPower)->enabled);
  EXPECT_TRUE(form->Control(c::kFlowSpec)->enabled);

  const PressOutcome opened = form->Press(c::kFlowCurve);
  ASSERT_TRUE(opened.child);
  const TableOutcome table = form->SetTable(c::kFlow, {0, 0.02, 20, 0.01});
  ASSERT_TRUE(table.known && table.failure.empty() && !table.refusal);
  EXPECT_FALSE(form->Control(c::kFlow)->enabled);
  EXPECT_EQ(form->Control(c::kFlowCurve)->value, 1);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(w.Fan().curveKind, 1);
  EXPECT_TRUE(w.Fan().flowRate.IsDependent());
}

// "&Library" over a library of a heat sink and a small blower: the blower's flow rate, power,
// lengths and name are taken and applied (a velocity-given flow becomes a flow rate; the inlets
// stay as set); Cancel then gives the opening blower back, fan set and name with it. The heat
// sink, or no library, changes nothing.
TEST(BlowerDlgForm, ALibraryBlowerGivesItsFlowPowerLengthsAndNameUntilCancel) {
  common::testing::TempFolder temp("blower-lib-");
  auto lib = std::make_shared<CObjLib>(temp.path(), 0);
  lib->New();
  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->ResetLayout(nullptr);
  lib->GetRoot()->AddChild(sink.get());
  Ref<CBlowerObj> entry(new CBlowerObj);
  entry->SetName("Blower 50");
  entry->ResetLayout(nullptr);
  auto& l = static_cast<CBlowerObjLayout&>(*entry->GetLayout());
  l.shape = {.length = 0.05, .width = 0.05, .inletDiameter = 0.025, .outletHeight = 0.02, .thickness = 0.015};
  static_cast<CProps_FAN&>(*l.fanProps).flowRate.SetValue(0.0017);
  static_cast<CProps_FAN&>(*l.fanProps).power.SetValue(1.5);
  entry->Rebuild();
  lib->GetRoot()->AddChild(entry.get());

  World none;
  auto missing = none.Open([](const std::string&) { return std::shared_ptr<CObjLib>(); });
  EXPECT_FALSE(missing->Press(c::kLibrary).child);
  EXPECT_FALSE(missing->Applied());

  World w;
  std::vector<std::string> asked;
  auto form = w.Open([&](const std::string& file) {
    asked.push_back(file);
    return lib;
  });
  const double opening_flow = w.Fan().flowRate.GetIndependentValue();
  ASSERT_FALSE(form->Choose(c::kFlowSpec, 1));  // velocity given
  for (int pick : {1, 2}) {  // the sink, then the blower
    PressOutcome opened = form->Press(c::kLibrary);
    ASSERT_TRUE(opened.child);
    opened.child->Choose(select_object_controls::kTree, pick);
    ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
  }
  // Once at the opening (is it there to offer?), then at each press.
  EXPECT_EQ(asked, (std::vector<std::string>{"Blowers.hdb", "Blowers.hdb", "Blowers.hdb"}));
  EXPECT_TRUE(form->Applied());
  EXPECT_EQ(w.blower->GetName(), "Blower 50");
  EXPECT_DOUBLE_EQ(w.Layout().shape.length, 0.05);
  EXPECT_DOUBLE_EQ(w.Layout().shape.outletHeight, 0.02);
  EXPECT_DOUBLE_EQ(w.Layout().shape.inletDiameter, 0.025);
  EXPECT_TRUE(w.Layout().shape.inletZMax);  // as set
  EXPECT_EQ(w.Fan().flowSpec, 0);
  EXPECT_DOUBLE_EQ(w.Fan().flowRate.GetIndependentValue(), 0.0017);
  EXPECT_DOUBLE_EQ(w.Fan().power.GetIndependentValue(), 1.5);
  EXPECT_NE(w.Layout().fanProps.get(), l.fanProps.get());

  form->Press(form_buttons::kCancel);
  EXPECT_EQ(w.blower->GetName(), "B1");
  EXPECT_DOUBLE_EQ(w.Layout().shape.length, 0.24);
  EXPECT_DOUBLE_EQ(w.Fan().flowRate.GetIndependentValue(), opening_flow);
}

}  // namespace blower_dlg_form_test
}  // namespace modeller
