#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "modeller/forms/frame/tests/probe_source_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_plt_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/plate.hpp"

namespace modeller {
namespace prop_dlg_plt_form_test {

using doc_testing::OneObjectProject;
namespace c = plt_controls;

// A project with one flat plate 0.2 m by 0.1 m, current.
struct World : OneObjectProject {
  explicit World(bool radiation = true) {
    f.app.Preferences().undoDepth = 10;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->bEnableRadiation = radiation ? 1 : 0;
    const double size[3] = {0.2, 0.1, 0};
    plate = static_cast<CProps_PLT*>(Place(kPropsPLT, kGeomRect, "P", size)->GetProps());
  }
  ~World() { f.app.Units().Category(unit_categories::kAngle).current = 0; }
  std::unique_ptr<CPropDlgPLTForm> Open(bool power_variant = false, bool with_object = true) {
    auto form = std::make_unique<CPropDlgPLTForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, *plate,
                                                  with_object ? comp : nullptr, power_variant);
    return Opened(std::move(form), false);
  }
  double Size(int axis) const {
    double size[3] = {0, 0, 0};
    comp->GetSize(size);
    return size[axis];
  }
  CProps_PLT* plate = nullptr;
};

// A plate of an older project holding the cold-plate model keeps it through OK; a model the
// program does not know opens as the conduction, the one OK then stores.
TEST(PropDlgPLTFormTest, AColdPlatePlateKeepsItsModelAndAnUnknownOneOpensAsConduction) {
  struct Case {
    std::int32_t stored;
    std::size_t items;
    std::int32_t after_ok;
  };
  for (const Case& k : {Case{2, 3, 2}, Case{5, 2, 1}, Case{-1, 2, 1}, Case{0, 2, 0}}) {
    World w;
    w.plate->thermalModel = k.stored;
    auto form = w.Open();
    const FormControl* model = form->Control(c::kModel);
    ASSERT_EQ(model->items.size(), k.items) << k.stored;
    EXPECT_EQ(model->value, k.after_ok) << k.stored;
    EXPECT_EQ(form->ShownPanel(), k.after_ok) << k.stored;
    EXPECT_TRUE(form->Press(1).closed) << k.stored;
    EXPECT_EQ(w.plate->thermalModel, k.after_ok) << k.stored;
  }
  // A plate of another model is never offered the cold plate.
  World w;
  bool known = true;
  auto form = w.Open();
  form->Choose(c::kModel, 2, &known);
  EXPECT_FALSE(known);
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.plate->thermalModel, CProps_PLT::kConjugate);
}

// The inclination turns the flat plate into a baffle of the same width in the y-z plane; 90 deg
// is refused in degrees with its limit shown as 90, 0 leaves the shape alone.
TEST(PropDlgPLTFormTest, AnAngleMakesABaffleAndNinetyDegreesIsRefused) {
  struct Case {
    const char* typed;
    int message;  // 0: accepted
    std::int32_t geometry;
    double y, z;
  };
  const double a = 30 * std::numbers::pi / 180, b = 89.9 * std::numbers::pi / 180;
  const Case cases[] = {
      {"30", 0, kGeomBaffle, 0.1 * std::cos(a), 0.1 * std::sin(a)},
      {"89.9", 0, kGeomBaffle, 0.1 * std::cos(b), 0.1 * std::sin(b)},
      {"0", 0, kGeomRect, 0.1, 0},
      {"90", 447, kGeomRect, 0.1, 0},
      {"-5", 441, kGeomRect, 0.1, 0},
  };
  for (const Case& k : cases) {
    World w;
    w.f.app.Units().Category(unit_categories::kAngle).current = 0;  // degrees
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kAngle, k.typed)) << k.typed;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.typed;
    if (k.message != 0) {
      ASSERT_TRUE(out.refusal) << k.typed;
      EXPECT_EQ(out.refusal->message, k.message) << k.typed;
      EXPECT_EQ(out.refusal->control, c::kAngle) << k.typed;
      if (k.message == 447) EXPECT_EQ(out.refusal->text, "Please enter a number less than 90.");
    }
    EXPECT_EQ(w.comp->GetGeometry()->GetGeomKind(), k.geometry) << k.typed;
    EXPECT_NEAR(w.Size(1), k.y, 1e-12) << k.typed;
    EXPECT_NEAR(w.Size(2), k.z, 1e-12) << k.typed;
    EXPECT_NEAR(w.Size(0), 0.2, 1e-12) << k.typed;
  }
  // A baffle opens showing its angle again.
  World w;
  w.f.app.Units().Category(unit_categories::kAngle).current = 0;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kAngle, "30"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_NEAR(std::stod(w.Open()->Control(c::kAngle)->text), 30, 1e-9);
}

TEST(PropDlgPLTFormTest, EmissivitiesOfEitherSideAreCheckedInsideZeroToOneWithRadiationOnly) {
  struct Case {
    bool radiation;
    int control;
    const char* typed;
    int message;  // 0: accepted
  };
  const Case cases[] = {
      {true, c::kEmissivityPlus, "0", 443},  {true, c::kEmissivityPlus, "1", 447},
      {true, c::kEmissivityMinus, "0", 443}, {true, c::kEmissivityMinus, "1", 447},
      {true, c::kEmissivityMinus, "0.5", 0}, {false, c::kEmissivityPlus, "1", 0},
  };
  for (const Case& k : cases) {
    World w(k.radiation);
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(k.control, k.typed) || !k.radiation);
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.control << " " << k.typed;
    if (k.message == 0) continue;
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->message, k.message);
    EXPECT_EQ(out.refusal->control, k.control);
    EXPECT_EQ(w.plate->emissivityPlus, 0.9);
    EXPECT_EQ(w.plate->emissivityMinus, 0.9);
  }
}

// The element settings are made again only when an emissivity changed; an isotropic plate's
// through-plane value follows the in-plane one; x and y are the one in-plane value.
TEST(PropDlgPLTFormTest, OkStoresConductivitiesAndTellsAChangedEmissivity) {
  using namespace doc_hints;
  for (const char* minus : {"0.9", "0.4"}) {
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kInPlane, "12"));
    ASSERT_TRUE(form->SetText(c::kEmissivityMinus, minus));
    ASSERT_TRUE(form->Press(1).closed);
    EXPECT_EQ(form->AcceptedHints(), std::string(minus) == "0.9" ? 0 : kElementSettings) << minus;
    EXPECT_EQ(w.plate->conductivity[0], 12);
    EXPECT_EQ(w.plate->conductivity[1], 12);
    EXPECT_EQ(w.plate->conductivity[2], 12);
  }
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->SetCheck(c::kIsotropic, false));
  ASSERT_TRUE(form->SetText(c::kInPlane, "20"));
  ASSERT_TRUE(form->SetText(c::kThroughPlane, "0.3"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.plate->conductivity[1], 20);
  EXPECT_EQ(w.plate->conductivity[2], 0.3);
}

// The variant for several plates has no object and gives back the distribute switch.
TEST(PropDlgPLTFormTest, ThePowerVariantReturnsTheDistributeSwitchAndLeavesGeometryAlone) {
  for (const bool on : {false, true}) {
    World w;
    auto form = w.Open(true, false);
    form->SetDistributePower(!on);
    form->Load();
    EXPECT_FALSE(form->SetCheck(c::kDistributePower, on));
    ASSERT_TRUE(form->SetText(c::kPower, "7"));
    ASSERT_TRUE(form->Press(1).closed);
    EXPECT_EQ(form->GetDistributePower(), on);
    EXPECT_EQ(w.plate->heatSource->timePower.GetIndependentValue(), 7);
    EXPECT_EQ(w.comp->GetGeometry()->GetGeomKind(), kGeomRect);
  }
  World w;
  EXPECT_EQ(w.Open()->Controls().FindIn(c::kDistributePower, c::kHeatTransferPanel), nullptr);
}

// The plate's power has the heat source's kinds: a T curve typed in the table dialog and Joule
// heating from "Edit..." reach the plate's heat source on OK only, and a plate opened with a
// table keeps it (its constant shown, not editable) until the popup makes it constant again.
TEST(PropDlgPLTFormTest, ThePowerKindsOfTheHeatSourceReachThePlatesPowerOnOk) {
  World w;
  probe_source_support::AddProbe(w.f.doc);
  std::vector<int> menu = {hsx_controls::kCurveItem};
  FormHost host{.doc = &w.f.doc, .units = &w.f.app.Units()};
  host.selectPowerType = [&menu](int, bool) {
    const int chosen = menu.empty() ? 0 : menu.front();
    if (!menu.empty()) menu.erase(menu.begin());
    return chosen;
  };
  const int ht = c::kHeatTransferPanel;
  {
    CPropDlgPLTForm form(host, *w.plate, w.comp);
    form.Open();
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form.Press(hsx_controls::kMenuButton).child);
    ASSERT_NE(table, nullptr);
    table->SetTable(hsx_controls::kPower, {0, 1, 20, 3});
    probe_source_support::NameTheProbe(*table, "20");
    EXPECT_TRUE(table->Press(form_buttons::kOk).closed);
    EXPECT_FALSE(form.Controls().FindIn(c::kPower, ht)->enabled);
    EXPECT_EQ(w.plate->heatSource->powerMode, CProps_HSx::kConstant);  // not before OK
    EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
  }
  EXPECT_EQ(w.plate->heatSource->powerMode, CProps_HSx::kTemperature);
  ASSERT_NE(w.plate->heatSource->tempPower.GetFunction(), nullptr);
  EXPECT_EQ(w.plate->heatSource->tempPower.GetFunction()->GetCount(), 2);

  CPropDlgPLTForm form(host, *w.plate, w.comp);
  form.Open();
  EXPECT_FALSE(form.Controls().FindIn(c::kPower, ht)->enabled) << "a table's constant is not typed over";
  EXPECT_EQ(form.Controls().FindIn(hsx_controls::kDependence, ht)->value, 1);
  menu = {hsx_controls::kJouleItem};
  EXPECT_FALSE(form.Press(hsx_controls::kMenuButton).child);
  const PressOutcome joule = form.Press(hsx_controls::kEditJoule);
  ASSERT_NE(joule.child, nullptr);
  EXPECT_TRUE(joule.child->SetText(hsx_controls::kCurrent, "1.5"));
  EXPECT_TRUE(joule.child->Press(form_buttons::kOk).closed);
  EXPECT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_EQ(w.plate->heatSource->powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(w.plate->heatSource->current, 1.5);
}

}  // namespace prop_dlg_plt_form_test
}  // namespace modeller
