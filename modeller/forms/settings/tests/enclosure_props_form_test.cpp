#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/props/register_forms.hpp"
#include "modeller/forms/props/side_conditions.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/forms/settings/enclosure_props_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/boundary_data.hpp"

namespace modeller {
namespace enclosure_props_form_test {

using doc_testing::DocFixture;
namespace nc = enclosure_controls;
constexpr int kWall = 0, kOpen = 1, kFan = 2, kVent = 3, kCyclic = 5;

// A new project in metres with one block in the interior, 0.1 m from the low X wall.
struct World {
  World() {
    f.app.Preferences().undoDepth = 10;
    f.app.Units().Category(unit_categories::kLength).current = 2;
    f.doc.InitNewDocument();
    Ref<CCompObj> made(CreateCompObj(kPropsSBL, kGeomBox));
    made->Release();
    made->SetName("B");
    made->Transform().Trans[0] = 0.1;
    f.doc.GetRoot()->GetInterior()->AddChild(made.get());
    block = made.get();
    f.doc.SetModifiedFlag(false);
    f.doc.ClearHistory();
  }
  std::unique_ptr<CEnclosurePropertiesDlgPCBForm> Open() {
    commit = std::make_unique<CModalEditCommit>(&f.doc, f.doc.GetRoot());
    auto form = std::make_unique<CEnclosurePropertiesDlgPCBForm>(f.doc, FormHost{.units = &f.app.Units()});
    form->Open();
    return form;
  }
  void Close(CEnclosurePropertiesDlgPCBForm& form, int button) {
    ASSERT_TRUE(form.Press(button).closed);
    commit->End(form);
  }
  std::array<int, 6> Sides(CEnclosurePropertiesDlgPCBForm& form) {
    std::array<int, 6> out{};
    for (std::size_t s = 0; s < 6; ++s) out[s] = form.Control(nc::kSides[s])->value;
    return out;
  }
  double SizeX() {
    double size[3];
    f.doc.GetRoot()->GetEnclosure()->GetSize(size);
    return size[0];
  }
  DocFixture f;
  CCompObj* block = nullptr;
  std::unique_ptr<CModalEditCommit> commit;
};

// Cyclic goes in pairs across an axis; the six choices show the preset they make, and a preset
// sets them.
TEST(EnclosurePropsFormTest, CyclicSidesPairAndTheChoicesShowTheirPreset) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(nc::kSides[0], kCyclic));
  EXPECT_EQ(form->Control(nc::kSides[1])->value, kCyclic);
  EXPECT_FALSE(form->Choose(nc::kSides[1], kWall));
  EXPECT_EQ(form->Control(nc::kSides[0])->value, kWall);
  EXPECT_FALSE(form->Choose(nc::kSides[0], kVent));
  EXPECT_EQ(form->Control(nc::kSides[1])->value, kWall) << "a side that was not cyclic stays";

  const std::array<int, 6> tunnel = {kWall, kWall, kWall, kWall, kFan, kOpen};
  for (std::size_t s = 0; s < 6; ++s) EXPECT_FALSE(form->Choose(nc::kSides[s], tunnel[s]));
  EXPECT_EQ(form->Control(nc::kPreset)->value, 0);  // "Wind Tunnel"
  EXPECT_FALSE(form->Choose(nc::kSides[5], kWall));
  EXPECT_EQ(form->Control(nc::kPreset)->value, 3);  // "Custom"
  EXPECT_FALSE(form->Choose(nc::kPreset, 1));       // "Card Slot"
  EXPECT_EQ(w.Sides(*form), (std::array<int, 6>{kWall, kWall, kCyclic, kCyclic, kFan, kOpen}));
}

// OK stores the sides, the size, gravity, fluid, flow and radiation in one step; Vacuum stores
// the flow off whatever the flow choice; Cancel changes nothing.
TEST(EnclosurePropsFormTest, OkStoresEverythingInOneStepAndVacuumTurnsTheFlowOff) {
  World w;
  auto form = w.Open();
  EXPECT_FALSE(form->Choose(nc::kPreset, 0));
  EXPECT_FALSE(form->Choose(nc::kFluid, 1));
  EXPECT_FALSE(form->Choose(nc::kFlow, 1));
  EXPECT_FALSE(form->Choose(nc::kRadiation, 2));
  ASSERT_TRUE(form->SetText(nc::kGravityZ, "-9.81"));
  ASSERT_TRUE(form->SetText(nc::kGravityY, "0"));
  const std::int32_t before = w.f.doc.UndoPosition();
  w.Close(*form, form_buttons::kOk);
  EXPECT_EQ(w.f.doc.UndoPosition(), before + 1);
  EXPECT_TRUE(w.f.doc.IsModified());
  const CGlobalSettings& g = *w.f.doc.GetGlobalSettings();
  EXPECT_EQ(g.nMediumType, 3);
  EXPECT_EQ(g.bEnableFlow, 0);
  EXPECT_EQ(g.bEnableRadiation, 1);
  EXPECT_EQ(g.nRadiationModel, 1);
  EXPECT_DOUBLE_EQ(g.fGVector[2], -9.81);
  CEnclosureObj& enclosure = *w.f.doc.GetRoot()->GetEnclosure();
  EXPECT_EQ(enclosure.GetSide(4)->GetSideKind(), kPropsEFN);
  EXPECT_EQ(enclosure.GetSide(5)->GetSideKind(), kPropsEOP);
  EXPECT_EQ(enclosure.GetSide(0)->GetSideKind(), kPropsEWP);

  auto again = w.Open();
  EXPECT_EQ(again->Control(nc::kPreset)->value, 0);
  EXPECT_FALSE(again->Choose(nc::kFluid, 0));
  w.Close(*again, form_buttons::kCancel);
  EXPECT_EQ(w.f.doc.GetGlobalSettings()->nMediumType, 3);
}

// A larger dX moves the content with the low X wall only when the X flag is set; a model with a
// submodel's boundary data keeps its size and sides (gravity is still stored); a size of 0, or
// one the reader would not take back, is refused.
TEST(EnclosurePropsFormTest, TheSizeMovesTheContentAlongFlaggedAxesOnly) {
  struct Case {
    const char* name;
    bool flag, submodel;
    double x, size;  // the block's x and the enclosure's dX afterwards
  };
  for (const Case& c : {Case{"flag set", true, false, 0.15, 0.0}, Case{"flag clear", false, false, 0.1, 0.0},
                        Case{"submodel", true, true, 0.1, -1.0}}) {
    World w;
    const double old_size = w.SizeX();
    if (c.submodel) w.f.doc.GetRoot()->ApplyBoundaryData(new CSmBoundaryData());
    const std::int32_t old_kind = w.f.doc.GetRoot()->GetEnclosure()->GetSide(2)->GetSideKind();
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(nc::kSizeX, std::to_string(old_size + 0.05))) << c.name;
    if (c.flag) EXPECT_FALSE(form->SetCheck(nc::kShiftX, true)) << c.name;
    EXPECT_FALSE(form->Choose(nc::kSides[2], kOpen)) << c.name;
    ASSERT_TRUE(form->SetText(nc::kGravityY, "-1")) << c.name;
    w.Close(*form, form_buttons::kOk);
    EXPECT_NEAR(w.block->GetTransform().Trans[0], c.x, 1e-12) << c.name;
    EXPECT_NEAR(w.SizeX(), c.submodel ? old_size : old_size + 0.05, 1e-12) << c.name;
    EXPECT_EQ(w.f.doc.GetRoot()->GetEnclosure()->GetSide(2)->GetSideKind(), c.submodel ? old_kind : kPropsEOP) << c.name;
    EXPECT_DOUBLE_EQ(w.f.doc.GetGlobalSettings()->fGVector[1], -1.0) << c.name;
  }
  // A size the project could not be read back with: none, below a micrometre, beyond the largest
  // model (the limits in the unit shown, metres here).
  const struct {
    const char* typed;
    int message;
    const char* text;
  } refusals[] = {{"0", 443, "Please enter a number greater than 0."},
                  {"1e-7", 441, "Please enter a number greater than or equal to 1e-06."},
                  {"1e300", 445, "Please enter a number less than or equal to 10000."}};
  for (const auto& r : refusals) {
    World w;
    const double old_size = w.SizeX();
    auto form = w.Open();
    ASSERT_TRUE(form->SetText(nc::kSizeX, r.typed));
    const PressOutcome out = form->Press(form_buttons::kOk);
    ASSERT_TRUE(out.refusal) << r.typed;
    EXPECT_EQ(out.refusal->message, r.message) << r.typed;
    EXPECT_EQ(out.refusal->text, r.text) << r.typed;
    EXPECT_EQ(out.refusal->control, nc::kSizeX);
    EXPECT_EQ(w.SizeX(), old_size);
  }
}

// A side's "Properties..." opens the dialog of the set of the side's chosen kind (also a kind
// chosen but not yet stored), enabled only for kinds with a dialog; its OK stores into that set
// within this dialog's edit: the enclosure's OK keeps it, Cancel puts it back.
TEST(EnclosurePropsFormTest, ASidesPropertiesEditTheChosenKindsSet) {
  RegisterPropertyForms();
  constexpr std::size_t kXMax = 1;
  for (const int button : {form_buttons::kOk, form_buttons::kCancel}) {
    SCOPED_TRACE(button);
    World w;
    auto form = w.Open();
    EXPECT_FALSE(form->Choose(nc::kSides[kXMax], kOpen));
    EXPECT_TRUE(form->Control(nc::kSideProperties[kXMax])->enabled);
    EXPECT_FALSE(form->Choose(nc::kSides[kXMax], kCyclic));
    EXPECT_FALSE(form->Control(nc::kSideProperties[kXMax])->enabled) << "a cyclic side has no dialog";
    EXPECT_FALSE(form->Press(nc::kSideProperties[kXMax]).known);
    EXPECT_FALSE(form->Choose(nc::kSides[kXMax], kOpen));

    PressOutcome opened = form->Press(nc::kSideProperties[kXMax]);
    ASSERT_NE(opened.child, nullptr);
    EXPECT_EQ(form->LastEditedSide(), static_cast<int>(kXMax));
    ASSERT_TRUE(opened.child->SetText(side_controls::kGaugePressure, "7"));
    ASSERT_TRUE(opened.child->Press(form_buttons::kOk).closed);
    w.Close(*form, button);

    CESideObj* side = w.f.doc.GetRoot()->GetEnclosure()->GetSide(static_cast<int>(kXMax));
    auto* open = dynamic_cast<CProps_EOP*>(side->FindSideProps(kPropsEOP));
    ASSERT_NE(open, nullptr);
    if (button == form_buttons::kOk) {
      EXPECT_DOUBLE_EQ(open->gaugePressure.GetIndependentValue(), 7.0);
      EXPECT_EQ(side->GetSideKind(), kPropsEOP);
    } else {
      EXPECT_DOUBLE_EQ(open->gaugePressure.GetIndependentValue(), 0.0) << "Cancel puts the side back";
    }
  }
}

}  // namespace enclosure_props_form_test
}  // namespace modeller
