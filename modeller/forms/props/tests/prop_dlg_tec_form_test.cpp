#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "common/testing/temp_folder.hpp"
#include "modeller/forms/frame/select_object_form.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/libraries/obj_lib.hpp"
#include "modeller/forms/props/prop_dlg_tec_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/cooler.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_tec_form_test {

using doc_testing::DocFixture;
namespace c = tec_controls;

// A project with one cooler, in a transient run (its couples' density and heat capacity are
// edited only there) or a steady one.
struct World {
  explicit World(bool transient = true, int radiation_model = 0) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->bEnableRadiation = 1;
    f.doc.GetGlobalSettings()->nRadiationModel = radiation_model;
    Ref<CCompObj> made(CreateCompObj(kPropsTEC, kGeomBox));
    made->Release();
    made->SetName("TEC1");
    f.doc.GetRoot()->GetInterior()->AddChild(made.get());
    const double size[3] = {0.01, 0.01, 0.003};
    made->SetSize(size);
    object = made.get();
    cooler = static_cast<CProps_TEC*>(made->GetProps());
  }
  std::unique_ptr<CPropDlgTECForm> Open(std::function<std::shared_ptr<CObjLib>(const std::string&)> library = {}) {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.shippedLibrary = std::move(library);
    auto form = std::make_unique<CPropDlgTECForm>(std::move(host), *cooler, object);
    form->Open();
    return form;
  }
  // A temperature in K as the dialog's unit shows it.
  std::string Kelvin(double k) {
    return common::FormatDouble(f.app.Units().FromSICurrent(unit_categories::kTemperature, k, false));
  }
  DocFixture f;
  CCompObj* object = nullptr;
  CProps_TEC* cooler = nullptr;
};

TEST(PropDlgTECForm, OkStoresEveryPageAndATableOfTemperature) {
  World w;
  auto form = w.Open();
  EXPECT_EQ(form->Control(c::kPages)->items, (std::vector<std::string>{"Requirements", "TEC Settings", "TEC Elements"}));
  EXPECT_FALSE(form->Choose(c::kMode, 2));
  EXPECT_TRUE(form->Control(c::kVoltage)->enabled);
  EXPECT_FALSE(form->Control(c::kCurrent)->enabled);
  EXPECT_FALSE(form->SetText(c::kCurrent, "3"));
  ASSERT_TRUE(form->SetText(c::kVoltage, "7.5"));
  ASSERT_TRUE(form->SetText(c::kCouples, "2000"));  // past the spin's 1000, still accepted
  ASSERT_TRUE(form->SetText(c::kGFactor, "2"));     // mm
  ASSERT_TRUE(form->SetText(c::kDensity, "0"));
  EXPECT_FALSE(form->Choose(c::kPages, 2));
  // "T Curve" without a table opens the table dialog; its points make the conductivity a table.
  const PressOutcome opened = form->Press(c::kConductivityCurve);
  ASSERT_TRUE(opened.child);
  const TableOutcome table = form->SetTable(c::kConductivity, {300, 1.5, 350, 1.2});
  ASSERT_TRUE(table.known && table.failure.empty() && !table.refusal);
  EXPECT_FALSE(form->Control(c::kConductivity)->enabled);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);

  const CProps_TEC& t = *w.cooler;
  EXPECT_EQ(t.driveMode, CProps_TEC::kVoltage);
  EXPECT_EQ(t.voltage, 7.5);
  EXPECT_EQ(t.coupleCount, 2000);
  EXPECT_DOUBLE_EQ(t.geometryFactor, 0.002);
  EXPECT_EQ(t.coupleDensity, 0);
  EXPECT_TRUE(t.coupleConductivity.IsDependent());
  EXPECT_EQ(form->LastPage(), 2);  // the page shown at OK
}

struct Row {
  const char* what;
  int control;
  std::string text;  // empty: the cold side of 0 K
  int message, page;
};

TEST(PropDlgTECForm, EachPageRefusesAtItsControlAndShowsItself) {
  const std::vector<Row> rows = {
      {"a cold side of 0 K, driven by its current", c::kColdSide, "", 443, c::kRequirementsPage},
      {"no couples", c::kCouples, "0", 476, c::kSettingsPage},
      {"half a couple", c::kCouples, "1.5", 0, c::kSettingsPage},
      // Stored as an integer, a larger count became another number.
      {"more couples than a count holds", c::kCouples, "1e10", 445, c::kSettingsPage},
      {"no Seebeck coefficient", c::kSeebeck, "0", 476, c::kSettingsPage},
      {"no maximum current", c::kMaxCurrent, "0", 476, c::kSettingsPage},
      {"an emissivity of 1", c::kEmissivity, "1", 447, c::kSettingsPage},
      {"a negative heat capacity", c::kHeatCapacity, "-1", 476, c::kElementsPage},
      {"no conductivity", c::kConductivity, "0", 1018, c::kElementsPage},
  };
  for (const Row& row : rows) {
    World w;
    auto form = w.Open();
    if (row.text.empty()) {
      // Typed in the cold side mode, then the current chosen: the value is still checked.
      ASSERT_TRUE(form->SetText(c::kColdSide, w.Kelvin(0))) << row.what;
      EXPECT_FALSE(form->Choose(c::kMode, 1));
      EXPECT_FALSE(form->Control(c::kColdSide)->enabled);
    } else {
      ASSERT_TRUE(form->SetText(row.control, row.text)) << row.what;
    }
    const PressOutcome ok = form->Press(form_buttons::kOk);
    ASSERT_TRUE(ok.refusal) << row.what;
    EXPECT_EQ(ok.refusal->message, row.message) << row.what;
    EXPECT_EQ(ok.refusal->control, row.control) << row.what;
    EXPECT_EQ(form->Page(), row.page) << row.what;
  }
}

TEST(PropDlgTECForm, TheCouplesMassIsCheckedInASteadyRunThoughNotEdited) {
  World w(false);
  w.cooler->coupleHeatCapacity = -1;  // as a project may hold it
  auto form = w.Open();
  EXPECT_FALSE(form->Control(c::kHeatCapacity)->enabled);
  const PressOutcome ok = form->Press(form_buttons::kOk);
  ASSERT_TRUE(ok.refusal);
  EXPECT_EQ(ok.refusal->control, c::kHeatCapacity);
}

TEST(PropDlgTECForm, TheEmissivityFollowsTheRadiationModel) {
  World one(true, 1);
  auto form = one.Open();
  EXPECT_TRUE(form->Control(c::kEnableEmissivity)->enabled);
  EXPECT_FALSE(form->SetCheck(c::kEnableEmissivity, false));
  EXPECT_FALSE(form->Control(c::kEmissivity)->enabled);
  ASSERT_FALSE(form->Press(form_buttons::kOk).refusal);
  EXPECT_EQ(one.cooler->radiationEnabled, 0);

  // Model 2: the switch stays on and the emissivity is checked.
  World two(true, 2);
  auto second = two.Open();
  EXPECT_FALSE(second->Control(c::kEnableEmissivity)->enabled);
  EXPECT_EQ(second->Control(c::kEnableEmissivity)->value, 1);
  ASSERT_TRUE(second->SetText(c::kEmissivity, "0"));
  const PressOutcome ok = second->Press(form_buttons::kOk);
  ASSERT_TRUE(ok.refusal);
  EXPECT_EQ(ok.refusal->message, 443);
}

// "&Library" over a library of a block and a 40 mm cooler: the cooler's values fill the pages, its
// size and name go to the object at once, and the set changes only at OK. Cancel after a take gives
// the object back its size and name; the block, or no library file, changes nothing. (A new cooler has 127 couples.)
TEST(PropDlgTECForm, ALibraryCoolerGivesItsValuesAtOkAndItsSizeAndNameUntilCancel) {
  common::testing::TempFolder temp("tec-lib-");
  auto lib = std::make_shared<CObjLib>(temp.path(), 0);
  lib->New();
  Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
  block->Release();
  block->SetName("Block");
  lib->GetRoot()->AddChild(block.get());
  Ref<CCompObj> entry(CreateCompObj(kPropsTEC, kGeomBox));
  entry->Release();
  entry->SetName("TEC 40");
  const double entry_size[3] = {0.04, 0.04, 0.0038};
  entry->SetSize(entry_size);
  auto& values = static_cast<CProps_TEC&>(*entry->GetProps());
  values.coupleCount = 71;
  values.maxCurrent = 6;
  values.driveMode = CProps_TEC::kCurrent;
  lib->GetRoot()->AddChild(entry.get());
  const auto size_of = [](const CCompObj& o) {
    std::vector<double> size(3);
    o.GetSize(size.data());
    return size;
  };

  World none;
  auto missing = none.Open([](const std::string&) { return std::shared_ptr<CObjLib>(); });
  EXPECT_FALSE(missing->Control(c::kLibrary)->enabled);
  EXPECT_FALSE(missing->Press(c::kLibrary).child);

  for (const bool ok : {true, false}) {
    World w;
    std::vector<std::string> asked;
    auto form = w.Open([&](const std::string& file) {
      asked.push_back(file);
      return lib;
    });
    ASSERT_TRUE(form->Control(c::kLibrary)->enabled);
    for (int pick : {1, 2}) {  // the block, then the cooler
      PressOutcome opened = form->Press(c::kLibrary);
      ASSERT_TRUE(opened.child);
      opened.child->Choose(select_object_controls::kTree, pick);
      ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
      if (pick == 1) EXPECT_EQ(w.object->GetName(), "TEC1") << "a block is no cooler";
    }
    EXPECT_EQ(asked.back(), "TECs.hdb");
    EXPECT_EQ(w.object->GetName(), "TEC 40");
    EXPECT_EQ(size_of(*w.object), (std::vector<double>{0.04, 0.04, 0.0038}));
    EXPECT_EQ(form->Control(c::kCouples)->text, "71");
    EXPECT_EQ(form->Control(c::kMode)->value, CProps_TEC::kCurrent);
    EXPECT_EQ(w.cooler->coupleCount, 127) << "the set waits for OK";
    form->Press(ok ? form_buttons::kOk : form_buttons::kCancel);
    EXPECT_EQ(w.cooler->coupleCount, ok ? 71 : 127);
    EXPECT_EQ(w.object->GetName(), ok ? "TEC 40" : "TEC1");
    EXPECT_EQ(size_of(*w.object), ok ? (std::vector<double>{0.04, 0.04, 0.0038}) : (std::vector<double>{0.01, 0.01, 0.003}));
  }
}

}  // namespace prop_dlg_tec_form_test
}  // namespace modeller
