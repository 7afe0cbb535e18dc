#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/thermal_via.hpp"

namespace modeller {
namespace prop_dlg_thv_form_test {

using doc_testing::DocFixture;
namespace c = thv_controls;

// A via patch of 10 x 10 mm outside any board.
struct World {
  World() {
    f.doc.InitNewDocument();
    const double size[3] = {0.01, 0.01, 0.0016};
    comp = doc_testing::AddComp(f.doc, kPropsTHV, kGeomBox, "Vias", size);
    via = static_cast<CProps_THV*>(comp->GetProps());
  }
  ~World() { f.app.Units().Category(unit_categories::kLength).current = length_unit; }
  std::unique_ptr<CPropDlgTHVForm> Open(int imported = -1) {
    auto form = std::make_unique<CPropDlgTHVForm>(FormHost{.doc = &f.doc, .units = &f.app.Units()}, *via, comp, imported);
    form->Open();
    return form;
  }
  DocFixture f;
  CCompObj* comp = nullptr;
  CProps_THV* via = nullptr;
  std::int32_t length_unit = f.app.Units().Category(unit_categories::kLength).current;
};

TEST(PropDlgTHVFormTest, CountsDiametersAndFillsAreCheckedAgainstTheFootprint) {
  struct Case {
    const char* name;
    const char* count;
    const char* diameter_mm;
    const char* percent;
    int fill;  // the fill material's item
    const char* fill_conductivity;
    int message;  // 0: accepted
    int control;
  };
  const Case cases[] = {
      {"one via", "1", "0.3", "0", 0, "0", 1304, c::kCount},
      {"two vias", "2", "0.3", "0", 0, "0", 0, 0},
      {"25 of 2 mm on 10 x 10 mm", "25", "2", "0", 0, "0", 0, 0},
      {"30 of 2 mm on 10 x 10 mm", "30", "2", "0", 0, "0", 1782, c::kCount},
      {"a count of 2.5", "2.5", "0.3", "0", 0, "0", 515, c::kCount},
      {"unfilled, custom fill of 0", "4", "0.3", "0", 2, "0", 0, 0},
      {"half filled, custom fill of 0", "4", "0.3", "50", 2, "0", 443, c::kFillConductivity},
      {"filled above 100 %", "4", "0.3", "101", 1, "0", 445, c::kPercentFilled},
      {"no diameter", "4", "0", "0", 0, "0", 443, c::kDiameter},
  };
  for (const Case& k : cases) {
    World w;
    w.f.app.Units().Category(unit_categories::kLength).current = 0;
    ASSERT_EQ(w.f.app.Units().Category(unit_categories::kLength).CurrentUnit().name, "mm");
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(c::kCount, k.count)) << k.name;
    ASSERT_TRUE(form->SetText(c::kDiameter, k.diameter_mm)) << k.name;
    ASSERT_TRUE(form->SetText(c::kPercentFilled, k.percent)) << k.name;
    EXPECT_FALSE(form->Choose(c::kFillMaterial, k.fill)) << k.name;
    if (k.fill == 2) ASSERT_TRUE(form->SetText(c::kFillConductivity, k.fill_conductivity)) << k.name;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.name;
    if (k.message == 0) {
      EXPECT_EQ(w.via->viaCount, std::stoi(k.count)) << k.name;
      continue;
    }
    ASSERT_TRUE(out.refusal) << k.name;
    EXPECT_EQ(out.refusal->message, k.message) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
    EXPECT_EQ(w.via->viaCount, 100) << k.name;
  }
}

// A preset plating shows its conductivity and locks it; "Custom" takes the last value typed. Off
// any board the patch takes the plating's values.
TEST(PropDlgTHVFormTest, APresetPlatingShowsItsConductivityAndTheDerivedValuesFollowIt) {
  World w;
  w.via->platingMaterial = 2;
  w.via->plating[0] = 200;
  w.via->viaCount = 4;
  auto form = w.Open();
  EXPECT_TRUE(form->Control(c::kPlatingConductivity)->enabled);
  EXPECT_EQ(form->Control(c::kPlatingConductivity)->text, "200");
  EXPECT_FALSE(form->Choose(c::kPlatingMaterial, 1));
  EXPECT_EQ(form->Control(c::kPlatingConductivity)->text, "83");
  EXPECT_FALSE(form->Control(c::kPlatingConductivity)->enabled);
  EXPECT_FALSE(form->Choose(c::kPlatingMaterial, 0));
  EXPECT_EQ(form->Control(c::kPlatingConductivity)->text, "398.085");
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.via->platingMaterial, 0);
  EXPECT_EQ(w.via->effectiveConductivity[2], 398.085);
  EXPECT_EQ(w.via->effectiveDensity, 9000.784);
  EXPECT_EQ(w.via->effectiveHeatCapacity, 385.0217);
}

TEST(PropDlgTHVFormTest, AnImportedSetShowsItsCountAndKeepsIt) {
  World w;
  w.via->viaCount = 12;
  auto form = w.Open(12);
  const FormControl* count = form->Control(c::kCount);
  EXPECT_EQ(count->text, "12 (imported)");
  EXPECT_FALSE(count->enabled);
  EXPECT_FALSE(form->SetText(c::kCount, "3"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.via->viaCount, 12);
}

}  // namespace prop_dlg_thv_form_test
}  // namespace modeller
