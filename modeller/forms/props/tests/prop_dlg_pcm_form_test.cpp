#include <gtest/gtest.h>

#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/tests/one_object_project.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/prop_dlg_pcm_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/pcm_region.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace prop_dlg_pcm_form_test {

using doc_testing::DocFixture;
namespace c = pcm_controls;

// Answers with one library PCM and no surface.
struct OnePcm : IMaterialSelector {
  std::optional<MaterialChoice> SelectMaterial(const SelectMaterialRequest&) override {
    return MaterialChoice{&wax, nullptr};
  }
  CMaterialPCM wax = [] {
    CMaterialPCM m;
    m.Init("Wax", 0.25, 800, 2100, 200000, 330, 2);
    return m;
  }();
};

struct World {
  explicit World(bool transient = true, bool radiation = true) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    f.doc.GetGlobalSettings()->bEnableRadiation = radiation ? 1 : 0;
    pcm = static_cast<CProps_PCM*>(doc_testing::AddComp(f.doc, kPropsPCM, kGeomBox)->GetProps());
  }
  ~World() { f.app.Units().Category(unit_categories::kTemperature).current = 0; }
  std::unique_ptr<CPropDlgPCMForm> Open(IMaterialSelector* materials = nullptr) {
    auto form = std::make_unique<CPropDlgPCMForm>(FormHost{.doc = &f.doc, .units = &f.app.Units(), .materials = materials}, *pcm);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_PCM* pcm = nullptr;
};

// The melting range is a difference: 5 typed in degrees Celsius is 5 K, and shown back as 5; the
// melting temperature in the same unit carries the offset.
TEST(PropDlgPCMFormTest, TheMeltingRangeIsADifferenceOfTemperatures) {
  World w;
  w.f.app.Units().Category(unit_categories::kTemperature).current = 1;  // C
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(c::kMeltingRange, "5"));
  ASSERT_TRUE(form->SetText(c::kMeltingTemp, "60"));
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_DOUBLE_EQ(w.pcm->meltingRange, 5);
  EXPECT_DOUBLE_EQ(w.pcm->meltingTemperature, 333.15);
  EXPECT_EQ(w.Open()->Control(c::kMeltingRange)->text, "5");
}

TEST(PropDlgPCMFormTest, RefusalsAndTheSteadyRunsLockedRows) {
  struct Case {
    const char* name;
    int control;
    const char* typed;
    int message;  // 0: accepted
  };
  const Case cases[] = {
      {"melting at 0 K", c::kMeltingTemp, "0", 443},
      {"no latent heat", c::kLatentHeat, "0", 0},
      {"a negative range", c::kMeltingRange, "-1", 441},
      {"a range that is a word", c::kMeltingRange, "wide", 515},
      {"emissivity 1", c::kEmissivity, "1", 447},
  };
  for (const Case& k : cases) {
    World w;
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(k.control, k.typed)) << k.name;
    const PressOutcome out = form->Press(1);
    EXPECT_EQ(out.closed, k.message == 0) << k.name;
    if (k.message == 0) continue;
    ASSERT_TRUE(out.refusal) << k.name;
    EXPECT_EQ(out.refusal->message, k.message) << k.name;
    EXPECT_EQ(out.refusal->control, k.control) << k.name;
  }
  // Without radiation the emissivity is locked yet checked; steady: the storage rows are locked.
  World w(false, false);
  w.pcm->emissivity = 0;
  w.pcm->conductivityTable.SetFunction(nullptr);  // a constant, not the default table
  auto form = w.Open();
  EXPECT_FALSE(form->Control(c::kEmissivity)->enabled);
  for (int id : {c::kDensity, c::kHeatCapacity, c::kInitialTemp, c::kMeltingTemp, c::kMeltingRange, c::kLatentHeat})
    EXPECT_FALSE(form->Control(id)->enabled) << id;
  EXPECT_TRUE(form->Control(c::kConductivity)->enabled);
  const PressOutcome out = form->Press(1);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(out.refusal->control, c::kEmissivity);
}

// A library material replaces the tables by its constants.
TEST(PropDlgPCMFormTest, ALibraryMaterialReplacesTheTablesByItsConstants) {
  World w;
  Ref<CPieceLinearFunc> table(new CPieceLinearFunc);  // a new table holds no reference yet
  table->Add(300, 0.2);
  table->Add(400, 0.3);
  w.pcm->conductivityTable.SetDependenceFunc(table.get());
  ASSERT_TRUE(w.pcm->conductivityTable.IsDependent());
  OnePcm library;
  auto form = w.Open(&library);
  EXPECT_FALSE(form->Control(c::kConductivity)->enabled);
  EXPECT_TRUE(form->Press(c::kMaterial).known);
  EXPECT_TRUE(form->Control(c::kConductivity)->enabled);
  ASSERT_TRUE(form->Press(1).closed);
  EXPECT_FALSE(w.pcm->conductivityTable.IsDependent());
  EXPECT_EQ(w.pcm->conductivityTable.GetIndependentValue(), 0.25);
  EXPECT_EQ(w.pcm->density.GetIndependentValue(), 800);
  EXPECT_EQ(w.pcm->latentHeat, 200000);
  EXPECT_EQ(w.pcm->meltingTemperature, 330);
  EXPECT_EQ(w.pcm->meltingRange, 2);
}

}  // namespace prop_dlg_pcm_form_test
}  // namespace modeller
