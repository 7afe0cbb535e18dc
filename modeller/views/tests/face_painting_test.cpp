#include <gtest/gtest.h>

#include "common/appearance/textures.hpp"
#include "common/appearance/visual_props.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/grid/testing/grid_fixture.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/views/face_painting.hpp"

namespace modeller {
namespace {

using common::CVisualPropsFaced;

// A block in a 0.1 m model, its look per-face capable; two textures of no library.
struct PaintFixture : doc_testing::DocFixture {
  PaintFixture() {
    doc.InitNewDocument();
    const double size[3] = {0.1, 0.1, 0.1};
    doc.ResizeModel(size, nullptr, false);
    block = grid_testing::AddBlock(doc.GetRoot()->GetInterior(), grid_testing::Box(0.02, 0.02, 0.02, 0.04, 0.05, 0.06));
    block->SetVisualProps(CreateVisualProps(kGeomBox, kPropsSBL, nullptr));
    doc.ClearHistory();
  }
  CVisualPropsFaced& Look() { return *dynamic_cast<CVisualPropsFaced*>(block->GetVisualProps()); }
  // Local x along world -y, local y along world x (a quarter turn about z).
  void Turn() {
    common::CTransform t = block->GetTransform();
    t.Rot.index = {1, 0, 2};
    t.Rot.sign = {1, -1, 1};
    block->SetTransform(t);
  }
  CCompObj* block = nullptr;
  common::Ref<common::CTexture> bricks{new common::CTexture("Bricks")};
  common::Ref<common::CTexture> wood{new common::CTexture("Wood")};
};

TEST(FacePainting, AContainerFaceMapsOntoTheObjectsOwnFaceThroughItsPlacement) {
  common::CTransform turned;
  turned.Rot.index = {1, 0, 2};
  turned.Rot.sign = {1, -1, 1};
  struct Case {
    int world_face, local_face;
  } cases[] = {{2, 1}, {3, 0}, {0, 2}, {1, 3}, {4, 4}, {5, 5}};
  for (const Case& c : cases) {
    int axis = c.world_face / 2, side = c.world_face % 2;
    MapFaceToLocal(turned, axis, side);
    EXPECT_EQ(axis * 2 + side, c.local_face) << c.world_face;
  }
  for (int face = 0; face < 6; ++face) {
    int axis = face / 2, side = face % 2;
    MapFaceToLocal(common::CTransform{}, axis, side);
    EXPECT_EQ(axis * 2 + side, face);
  }
}

TEST(FacePainting, AFaceClickPaintsTheMappedFaceOnlyInOneUndoStepAndShowsCustomColours) {
  PaintFixture f;
  ASSERT_TRUE(HasPerFaceLook(f.block));
  f.Turn();
  const std::uint32_t before = f.Look().GetColor();
  ASSERT_TRUE(PaintObject(f.doc, f.block, 2, {0x0000FF, nullptr}));
  EXPECT_EQ(f.doc.UndoPosition(), 1);
  EXPECT_TRUE(f.block->HasFlags(0x40000));
  EXPECT_TRUE(f.doc.IsModified());
  ASSERT_TRUE(f.Look().IsPerFace());
  EXPECT_EQ(f.Look().GetFace(0, 1).colour, 0x0000FFu);  // world y-min is local x-max
  for (int face : {0, 2, 3, 4, 5}) EXPECT_EQ(f.Look().GetFace(face / 2, face % 2).colour, before) << face;
  // A texture on the same face, rotation 0.
  ASSERT_TRUE(PaintObject(f.doc, f.block, 2, {0, f.bricks.get()}));
  EXPECT_EQ(f.Look().GetFace(0, 1).textured, 1);
  EXPECT_EQ(f.Look().GetFace(0, 1).texture.get(), f.bricks.get());
  EXPECT_EQ(f.doc.UndoPosition(), 2);
  // Undone (the model comes back from its snapshot), the face has its colour again.
  ASSERT_TRUE(f.doc.Undo(false));
  CCompObj* restored = f.doc.GetRoot()->GetInterior()->GetChildAt(0)->AsCompObj();
  ASSERT_NE(restored, nullptr);
  auto* look = dynamic_cast<CVisualPropsFaced*>(restored->GetVisualProps());
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->GetFace(0, 1).textured, 0);
}

TEST(FacePainting, SixEqualFacesMergeBackIntoOneLookAndAWholeObjectClickPaintsAll) {
  PaintFixture f;
  for (int face = 0; face < 6; ++face) ASSERT_TRUE(PaintObject(f.doc, f.block, face, {0x123456, nullptr}));
  EXPECT_FALSE(f.Look().IsPerFace());
  EXPECT_EQ(f.Look().GetColor(), 0x123456u);
  ASSERT_TRUE(PaintObject(f.doc, f.block, -1, {0, f.wood.get()}));
  EXPECT_FALSE(f.Look().IsPerFace());
  EXPECT_EQ(f.Look().GetTexture(), f.wood.get());
  EXPECT_EQ(f.Look().GetTextureRotation(), 0);
}

TEST(FacePainting, FourTurnsRestoreTheTextureEachOneUndoStepAndNothingToTurnIsRefused) {
  PaintFixture f;
  EXPECT_FALSE(TurnTexture(f.doc, f.block, -1));  // a plain colour
  EXPECT_EQ(f.doc.UndoPosition(), 0);
  f.Look().SetTexture(f.wood.get(), 1);
  for (int turn = 1; turn <= 4; ++turn) {
    ASSERT_TRUE(TurnTexture(f.doc, f.block, -1));
    EXPECT_EQ(f.Look().GetTextureRotation(), (1 + turn) % 4);
    EXPECT_EQ(f.doc.UndoPosition(), turn);
  }
  EXPECT_EQ(f.Look().GetTextureRotation(), 1);
  // On one face of a look that is not per-face yet: that face turns, the others keep theirs.
  ASSERT_TRUE(TurnTexture(f.doc, f.block, 5));
  ASSERT_TRUE(f.Look().IsPerFace());
  EXPECT_EQ(f.Look().GetFace(2, 1).rotation, 2);
  EXPECT_EQ(f.Look().GetFace(2, 0).rotation, 1);
  // Per-face, no face: every textured face turns, an untextured one is left.
  f.Look().SetFaceColor(0, 0, 0xFF);
  ASSERT_TRUE(TurnTexture(f.doc, f.block, -1));
  EXPECT_EQ(f.Look().GetFace(2, 1).rotation, 3);
  EXPECT_EQ(f.Look().GetFace(1, 0).rotation, 2);
  EXPECT_EQ(f.Look().GetFace(0, 0).textured, 0);
  // The untextured face itself: nothing to turn, no step.
  const std::int32_t steps = f.doc.UndoPosition();
  EXPECT_FALSE(TurnTexture(f.doc, f.block, 0));
  EXPECT_EQ(f.doc.UndoPosition(), steps);
}

TEST(FacePainting, APickGivesTheFacesTextureOrColourAndNothingForAGroup) {
  PaintFixture f;
  f.Look().SetColor(0x00AA00);
  auto whole = PickPainting(f.doc, f.block, 3);
  ASSERT_TRUE(whole.has_value());
  EXPECT_EQ(whole->colour, 0x00AA00u);
  EXPECT_EQ(whole->texture, nullptr);
  f.Look().SetFaceTexture(1, 1, f.bricks.get(), 2);
  auto face = PickPainting(f.doc, f.block, 3);
  ASSERT_TRUE(face.has_value());
  EXPECT_EQ(face->texture, f.bricks.get());
  EXPECT_EQ(PickPainting(f.doc, f.block, 2)->texture, nullptr);
  EXPECT_FALSE(PickPainting(f.doc, f.doc.GetRoot()->GetInterior(), 0).has_value());
  EXPECT_FALSE(PaintObject(f.doc, f.doc.GetRoot()->GetInterior(), 0, {1, nullptr}));
  EXPECT_EQ(f.doc.UndoPosition(), 0);
}

}  // namespace
}  // namespace modeller
