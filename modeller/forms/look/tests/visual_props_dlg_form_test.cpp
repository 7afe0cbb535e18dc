// Painting a block through the visual properties form without a window: faces found through the
// placement, the tools, the keys, and what OK stores (six equal faces one look, per face
// otherwise), also for the other components of the painting.
#include <gtest/gtest.h>

#include "common/appearance/visual_props.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/profile/recent_paintings.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/look/visual_props_dlg_form.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace visual_props_dlg_form_test {

using Form = CVisualPropsDlgForm;
constexpr std::uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGrey = 0x808080;

struct World {
  World() {
    f.doc.InitNewDocument();
    block = Add("Block", kGeomBox);
    EXPECT_TRUE(f.doc.SetCurrentObject(block, true, true, true));
  }
  CCompObj* Add(const char* name, std::int32_t geometry) {
    Ref<CCompObj> comp(CreateCompObj(kPropsSBL, geometry));
    comp->Release();
    comp->SetName(name);
    const double size[3] = {0.02, 0.01, 0.03};
    comp->SetSize(size);
    comp->GetVisualProps()->SetColor(kGrey);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    return comp.get();
  }
  common::CVisualPropsSolid& Look(CCompObj* comp) { return *dynamic_cast<common::CVisualPropsSolid*>(comp->GetVisualProps()); }
  common::CVisualPropsFaced& Faced() { return *dynamic_cast<common::CVisualPropsFaced*>(block->GetVisualProps()); }
  std::unique_ptr<Form> Open(CCompObj* comp, std::vector<CCompObj*> others = {}) {
    FormHost host;
    host.units = &f.app.Units();
    auto form = std::make_unique<Form>(host, Look(comp), paintings, PlacementOf(f.doc, comp), &f.doc, comp, std::move(others));
    form->Open();
    return form;
  }
  doc_testing::DocFixture f;
  CAppProfile profile;
  CMruPainting paintings{f.app, profile};
  CCompObj* block = nullptr;
};

Ref<common::CTexture> NewTexture(const char* name) {
  return Ref<common::CTexture>(new common::CTexture(name));
}

// Local x along world -y: the face at the world's y minimum is the block's own x maximum, and
// OK keeps that face alone in the block's faces; reopened, the form shows it there.
TEST(VisualPropsDlgForm, AClickedFaceIsPaintedOnTheObjectsOwnFaceThroughItsPlacement) {
  World w;
  common::CTransform turned;
  turned.Rot.index = {1, 0, 2};
  turned.Rot.sign = {1, -1, 1};
  w.block->SetTransform(turned);
  w.paintings.AddColor(kRed);
  auto form = w.Open(w.block);
  ASSERT_TRUE(form->IsFaced());
  EXPECT_TRUE(form->PerFace());
  EXPECT_EQ(form->GetTool(), Form::kPanRotate);
  EXPECT_FALSE(form->ClickFace(2));  // pan/rotate paints nothing
  EXPECT_TRUE(form->Press(cmd::kPaintApply).known);
  EXPECT_TRUE(form->ClickFace(2));
  EXPECT_EQ(form->LocalFace(2), 1);
  EXPECT_EQ(form->Face(1).colour, kRed);
  EXPECT_EQ(form->Face(0).colour, kGrey);
  // Nothing is stored before OK.
  EXPECT_FALSE(w.Faced().IsPerFace());
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_TRUE(w.Faced().IsPerFace());
  for (int n = 0; n < 6; ++n) EXPECT_EQ(w.Faced().GetFace(n / 2, n % 2).colour, n == 1 ? kRed : kGrey) << n;
  auto again = w.Open(w.block);
  EXPECT_EQ(again->Face(1).colour, kRed);
  EXPECT_EQ(again->Face(2).colour, kGrey);
}

// Six faces painted alike one by one store one colour for the whole object, leaving per-face mode.
TEST(VisualPropsDlgForm, SixEqualFacesStoreOneLookAndLeavePerFaceMode) {
  World w;
  w.Faced().SetFaceColor(0, 0, kBlue);  // per face at the opening
  w.paintings.AddColor(kRed);
  auto form = w.Open(w.block);
  EXPECT_EQ(form->Face(0).colour, kBlue);
  form->Press(cmd::kPaintApply);
  for (int face = 0; face < 6; ++face) form->ClickFace(face);
  EXPECT_TRUE(form->Press(form_buttons::kApply).known);
  EXPECT_FALSE(w.Faced().IsPerFace());
  EXPECT_EQ(w.Faced().GetColor(), kRed);
  // Apply keeps the dialog open; Cancel after it ends the edit as not accepted, so that the
  // painting's caller puts the looks back.
  EXPECT_FALSE(form->Closed());
  EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
  EXPECT_FALSE(form->Accepted());
}

// The equality rule of the store: a texture face matches one of the same texture and rotation,
// a colour face one of the same colour whatever rotation it remembers.
TEST(VisualPropsDlgForm, FacesAreEqualByTextureAndRotationOrByColourAlone) {
  const Ref<common::CTexture> wood = NewTexture("wood"), stone = NewTexture("stone");
  struct Case {
    LookFace first, other;
    bool equal;
  } cases[] = {
      {{false, kRed, {}, 0}, {false, kRed, {}, 3}, true},
      {{false, kRed, {}, 0}, {false, kBlue, {}, 0}, false},
      {{true, 0, wood, 1}, {true, 0, wood, 1}, true},
      {{true, 0, wood, 1}, {true, 0, wood, 2}, false},
      {{true, 0, wood, 1}, {true, 0, stone, 1}, false},
      {{true, kRed, wood, 0}, {false, kRed, {}, 0}, false},
      {{false, kRed, {}, 0}, {true, kRed, wood, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(SameFace(c.first, c.other), c.equal) << &c - cases;
}

// Two faces of one texture turned differently stay per face; turning a colour face does nothing.
TEST(VisualPropsDlgForm, RotatingTurnsTexturedFacesOnlyAndKeepsThemApart) {
  World w;
  const Ref<common::CTexture> wood = NewTexture("wood");
  w.paintings.AddTexture(wood.get());
  auto form = w.Open(w.block);
  form->Press(cmd::kPaintRotate);
  EXPECT_FALSE(form->ClickFace(0));  // a colour face: no repaint
  EXPECT_EQ(form->Face(0).rotation, 0);
  form->Press(cmd::kPaintObject);  // the whole object textured
  form->Press(cmd::kPaintApply);
  EXPECT_TRUE(form->ClickFace(3));
  for (int n = 0; n < 6; ++n) EXPECT_TRUE(form->Face(n).textured) << n;
  form->Press(cmd::kPaintFace);
  form->Press(cmd::kPaintRotate);
  EXPECT_TRUE(form->ClickFace(5));
  EXPECT_EQ(form->Face(5).rotation, 1);
  for (int turn = 0; turn < 4; ++turn) form->ClickFace(4);
  EXPECT_EQ(form->Face(4).rotation, 0);  // four quarter turns come round
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_TRUE(w.Faced().IsPerFace());
  EXPECT_EQ(w.Faced().GetFace(2, 1).rotation, 1);
  EXPECT_EQ(w.Faced().GetFace(2, 1).texture.get(), wood.get());
  EXPECT_EQ(w.Faced().GetFace(0, 0).rotation, 0);
}

// Picking a face makes its look the newest paint and switches to painting; an empty list paints
// nothing.
TEST(VisualPropsDlgForm, PickingSwitchesToPaintWithThePickedLookFirst) {
  World w;
  w.Faced().SetFaceColor(1, 1, kBlue);
  auto form = w.Open(w.block);
  form->Press(cmd::kPaintApply);
  EXPECT_FALSE(form->ClickFace(0));  // no paint yet
  EXPECT_EQ(form->Face(0).colour, kGrey);
  form->Press(cmd::kPaintPickUp);
  form->ClickFace(3);
  EXPECT_EQ(form->GetTool(), Form::kPaint);
  ASSERT_EQ(w.paintings.Count(), 1u);
  EXPECT_EQ(w.paintings.GetColor(0), kBlue);
  EXPECT_TRUE(form->ClickFace(0));
  EXPECT_EQ(form->Face(0).colour, kBlue);
}

// P, R and the space bar: held space pans, its release goes back to the tool before, and a
// release without a press (it went to another window) ends on the paint tool.
TEST(VisualPropsDlgForm, KeysSwitchToolsAndSpaceHeldPansForAMoment) {
  World w;
  auto form = w.Open(w.block);
  using K = Form::Key;
  struct Step {
    K key;
    std::int32_t tool;
  } steps[] = {{K::kP, Form::kPaint},          {K::kSpaceDown, Form::kPanRotate}, {K::kSpaceRepeat, Form::kPanRotate},
               {K::kSpaceUp, Form::kPaint},    {K::kR, Form::kPanRotate},        {K::kSpaceUp, Form::kPaint},
               {K::kSpaceUp, Form::kPaint}};
  for (const Step& s : steps) {
    EXPECT_TRUE(form->OnKey(s.key));
    EXPECT_EQ(form->GetTool(), s.tool) << &s - steps;
    EXPECT_TRUE(form->IsChecked(s.tool == Form::kPaint ? cmd::kPaintApply : cmd::kPanRotateTool));
  }
  form->Press(cmd::kPaintRotate);
  form->OnKey(K::kSpaceDown);
  form->OnKey(K::kSpaceUp);
  EXPECT_EQ(form->GetTool(), Form::kRotate);
}

// A look without faces (a cylinder): the face buttons are off and every click paints all six,
// stored as one colour.
TEST(VisualPropsDlgForm, ALookWithoutFacesPaintsTheWholeObject) {
  World w;
  CCompObj* cylinder = w.Add("Cylinder", kGeomCylinder);
  ASSERT_EQ(dynamic_cast<common::CVisualPropsFaced*>(cylinder->GetVisualProps()), nullptr);
  w.paintings.AddColor(kRed);
  auto form = w.Open(cylinder);
  EXPECT_FALSE(form->IsFaced());
  EXPECT_FALSE(form->IsEnabled(cmd::kPaintFace));
  EXPECT_FALSE(form->Press(cmd::kPaintFace).known);
  form->Press(cmd::kPaintApply);
  EXPECT_TRUE(form->ClickFace(4));
  for (int n = 0; n < 6; ++n) EXPECT_EQ(form->Face(n).colour, kRed) << n;
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  EXPECT_EQ(cylinder->GetVisualProps()->GetColor(), kRed);
}

// The other components of the painting get a copy of the stored look; Cancel stores nothing.
TEST(VisualPropsDlgForm, OkGivesTheOthersTheLookAndCancelStoresNothing) {
  World w;
  CCompObj* other = w.Add("Other", kGeomBox);
  w.paintings.AddColor(kRed);
  {
    auto form = w.Open(w.block, {other});
    form->Press(cmd::kPaintApply);
    form->ClickFace(0);
    EXPECT_TRUE(form->Press(form_buttons::kCancel).closed);
    EXPECT_FALSE(w.Faced().IsPerFace());
    EXPECT_EQ(other->GetVisualProps()->GetColor(), kGrey);
  }
  auto form = w.Open(w.block, {other});
  form->Press(cmd::kPaintApply);
  form->ClickFace(0);
  // The script's click on the box is the same click.
  EXPECT_FALSE(form->Choose(look_controls::kPaintBox, 1));
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  const auto* copied = dynamic_cast<common::CVisualPropsFaced*>(other->GetVisualProps());
  ASSERT_NE(copied, nullptr);
  ASSERT_TRUE(copied->IsPerFace());
  EXPECT_EQ(copied->GetFace(0, 0).colour, kRed);
  EXPECT_EQ(copied->GetFace(0, 1).colour, kRed);
  EXPECT_EQ(copied->GetFace(1, 0).colour, kGrey);
  EXPECT_NE(other->GetVisualProps(), w.block->GetVisualProps());
}

}  // namespace visual_props_dlg_form_test
}  // namespace modeller
