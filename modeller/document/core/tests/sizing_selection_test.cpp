#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/tree/mates.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

// The first shape a kind may take, the box when it may be one.
Ref<CCompObj> MakeComp(std::int32_t kind, const char* name, std::int32_t geom = -1) {
  if (geom < 0) {
    geom = kGeomBox;
    for (std::int32_t g = 0; GetCompKindGeomImage(kind, geom) < 0 && g <= 12; ++g) geom = g;
  }
  Ref<CCompObj> c(CreateCompObj(kind, geom));
  c->Release();
  c->SetName(name);
  return c;
}

TBox3D BoxInModel(CNodeObj* node) {
  CTransform frame;
  GetRelativeTransform(frame, node->GetParent(), node->GetRoot());
  TBox3D box;
  node->GetBounds(box, frame);
  return box;
}

struct SizingFixture : ::testing::Test {
  SizingFixture() {
    f.app.SetPrompt(&prompt);
    f.doc.InitNewDocument();
    board->SetName("Board");
    Interior()->AddChild(board.get());
    a->GetGeometry()->SetSize({0.1, 0.1, 0.1});
    b->GetGeometry()->SetSize({0.05, 0.05, 0.05});
    b->Transform().Trans = {0.5, 0.2, 0.0};
    board->AddChild(a.get());
    Interior()->AddChild(b.get());
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }
  common::ScriptedPrompt prompt;
  DocFixture f;
  Ref<CGroupObj> board{new CGroupObj};
  Ref<CCompObj> a = MakeComp(kPropsSBL, "A", kGeomBox), b = MakeComp(kPropsSBL, "B", kGeomBox);
};

TEST_F(SizingFixture, AppliedMateBringsTheFacesTogetherWithinItsTolerance) {
  // B's low x face onto A's high x face (A's local x = 0.1).
  f.doc.GetPendingMate()->Init(a.get(), 0, 1, 0.1);
  Ref<CMateObj> mate(new CMateObj);
  mate->Init(b.get(), 0, -1, 0.0);
  f.doc.GetPendingMate()->AddMate(mate.get());
  CMateAnchor* applied = f.doc.GetPendingMate();
  f.doc.ApplyMate();
  ASSERT_EQ(f.doc.Mates().size(), 1u);
  EXPECT_EQ(f.doc.Mates()[0].get(), applied);
  EXPECT_NE(f.doc.GetPendingMate(), applied);
  EXPECT_EQ(f.doc.GetPendingMate()->GetMateCount(), 0);
  EXPECT_DOUBLE_EQ(BoxInModel(b.get()).xmin, 0.1);
  EXPECT_DOUBLE_EQ(BoxInModel(b.get()).ymin, 0.2);  // only along the mate's axis
  EXPECT_TRUE(f.doc.IsModified());
  EXPECT_TRUE(f.doc.IsMateSatisfied(0, 0));
  EXPECT_FALSE(f.doc.IsMateSatisfied(0, 1));
  EXPECT_FALSE(f.doc.IsMateSatisfied(1, 0));
  // With A's face at 0 the gaps are exact.
  a->Transform().Trans[0] = -0.1;
  struct Gap {
    double gap;
    bool satisfied;
  } gaps[] = {{0, true}, {1e-6, true}, {-1e-6, true}, {2e-6, false}, {0.01, false}};
  for (const Gap& g : gaps) {
    b->Transform().Trans[0] = g.gap;
    EXPECT_EQ(f.doc.IsMateSatisfied(0, 0), g.satisfied) << g.gap;
  }
  // B turned half about y faces the same way as A: not satisfied even at no gap.
  b->Transform().RotateQuarterTurns(1, 2);
  b->Transform().Trans[0] = 0.0;
  EXPECT_FALSE(f.doc.IsMateSatisfied(0, 0));
  // Without a target or without mates nothing is applied.
  f.doc.ApplyMate();
  EXPECT_EQ(f.doc.Mates().size(), 1u);
}

// The Mate tool's picks: each face of a turned object, read back in the root's axes, is the
// face picked, at that face's plane; A's high x face then B's low x face make the mating that
// puts B against A; picking B again takes it out, picking A again starts anew.
TEST_F(SizingFixture, MateToolPicksAreTheFacesClickedAndMakeTheMating) {
  a->Transform().RotateQuarterTurns(2, 1);  // a's own x along the model's y
  a->Transform().Trans = {0.3, 0.1, 0.0};
  const TBox3D box = BoxInModel(a.get());
  for (std::int32_t face = 0; face < 6; ++face) {
    f.doc.ResetPendingMate();
    f.doc.PickMateFace(a.get(), face);
    const TAnchorPoint p = f.doc.GetPendingMate()->GetAnchorPoint(false);
    EXPECT_EQ(p.node, a.get());
    EXPECT_EQ(p.axis, face / 2) << face;
    EXPECT_EQ(p.side, face % 2 == 0 ? -1 : 1) << face;
    EXPECT_NEAR(p.coordinate, face % 2 == 0 ? box.min(face / 2) : box.max(face / 2), 1e-12) << face;
  }
  f.doc.ResetPendingMate();
  f.doc.PickMateFace(a.get(), 1);  // the model's x maximum of A: 0.3
  f.doc.PickMateFace(b.get(), 0);
  ASSERT_EQ(f.doc.GetPendingMate()->GetMateCount(), 1);
  f.doc.PickMateFace(b.get(), 0);
  EXPECT_EQ(f.doc.GetPendingMate()->GetMateCount(), 0);
  f.doc.PickMateFace(b.get(), 0);
  f.doc.ApplyMate();
  ASSERT_EQ(f.doc.Mates().size(), 1u);
  EXPECT_NEAR(BoxInModel(b.get()).xmin, box.xmax, 1e-12);
  EXPECT_TRUE(f.doc.IsMateSatisfied(0, 0));
  f.doc.PickMateFace(a.get(), 1);
  f.doc.PickMateFace(a.get(), 1);
  EXPECT_EQ(f.doc.GetPendingMate()->GetNode(), nullptr);
  f.doc.PickMateFace(a.get(), 6);  // no such face
  EXPECT_EQ(f.doc.GetPendingMate()->GetNode(), nullptr);
}

TEST_F(SizingFixture, BoxOfATurnedObjectSetsItsSizeInItsOwnAxesAndItsCorner) {
  b->Transform().RotateQuarterTurns(2, 1);  // its x along the model's y
  f.doc.SetCurrentObject(b.get(), false, true, true);
  TBox3D box;
  box.SetCorners({0.3, 0.4, 0.05}, {0.32, 0.5, 0.15});
  ASSERT_TRUE(f.doc.SetCurrentObjectBox(box));
  const TBox3D now = BoxInModel(b.get());
  EXPECT_NEAR(now.xmin, 0.3, 1e-12);
  EXPECT_NEAR(now.xmax, 0.32, 1e-12);
  EXPECT_NEAR(now.ymin, 0.4, 1e-12);
  EXPECT_NEAR(now.ymax, 0.5, 1e-12);
  EXPECT_NEAR(now.zmin, 0.05, 1e-12);
  EXPECT_NEAR(now.zmax, 0.15, 1e-12);
  double size[3];
  b->GetSize(size);
  EXPECT_NEAR(size[0], 0.1, 1e-12);  // its own x lies along the model's y
  EXPECT_NEAR(size[1], 0.02, 1e-12);
  EXPECT_NEAR(f.doc.GetDocHistory()->modelSize[0], 0.1, 1e-12);
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_NEAR(BoxInModel(f.doc.GetRoot()->GetInterior()->GetChildAt(1)).xmax, 0.5, 1e-12);
  // A box with a negative extent is refused and changes nothing.
  ASSERT_TRUE(f.doc.SetCurrentObjectByName("Interior/B"));
  box.SetEmpty();
  box.xmin = 0.2;
  box.xmax = 0.1;
  box.ymin = box.zmin = 0;
  box.ymax = box.zmax = 0.1;
  const std::int32_t steps = f.doc.UndoPosition();
  EXPECT_FALSE(f.doc.SetCurrentObjectBox(box));
  EXPECT_EQ(prompt.last(), "Incorrect object position");
  EXPECT_EQ(f.doc.UndoPosition(), steps);
}

TEST_F(SizingFixture, SizeOfTheModelFrameResizesTheModel) {
  f.doc.SetCurrentObject(f.doc.GetRoot(), false, true, true);
  const double size[3] = {0.4, 0.3, 0.2};
  ASSERT_TRUE(f.doc.SetCurrentObjectSize(size));
  double now[3];
  f.doc.GetRoot()->GetSize(now);
  EXPECT_EQ(now[0], 0.4);
  EXPECT_EQ(now[2], 0.2);
  f.doc.SetCurrentObject(a.get(), false, true, true);
  const double small[3] = {0.02, 0.03, 0.04};
  ASSERT_TRUE(f.doc.SetCurrentObjectSize(small));
  a->GetSize(now);
  EXPECT_EQ(now[1], 0.03);
  EXPECT_EQ(f.doc.GetDocHistory()->modelSize[2], 0.04);
  const double bad[3] = {-1, 0.1, 0.1};
  EXPECT_FALSE(f.doc.SetCurrentObjectSize(bad));
}

TEST_F(SizingFixture, ThicknessGoesToTheSetOrTheSecondHeight) {
  Ref<CCompObj> plate = MakeComp(kPropsPLT, "Plate");
  Interior()->AddChild(plate.get());
  f.doc.SetCurrentObject(plate.get(), false, true, true);
  EXPECT_FALSE(f.doc.SetCurrentObjectThickness(0));
  EXPECT_EQ(prompt.last(), "Invalid object thickness");
  ASSERT_TRUE(f.doc.SetCurrentObjectThickness(0.002));
  EXPECT_EQ(static_cast<CProps_PLT*>(plate->GetProps())->thickness, 0.002);
  // A kind without a thickness on the I-shaped block: its second height, not above its height.
  std::int32_t kind = 0;
  while (kind < kPropsKindCount && GetCompKindGeomImage(kind, kGeomIBlock) < 0) ++kind;
  ASSERT_LT(kind, kPropsKindCount);
  Ref<CCompObj> block = MakeComp(kind, "I", kGeomIBlock);
  block->GetGeometry()->SetSize({0.1, 0.1, 0.02});
  Interior()->AddChild(block.get());
  f.doc.SetCurrentObject(block.get(), false, true, true);
  ScalarView none;
  ASSERT_FALSE(block->GetProps()->GetThickness(none));
  {
    double size[3];
    block->GetSize(size);
    ASSERT_EQ(f.doc.GetCurrentObject(), block.get());
    ASSERT_TRUE(f.doc.SetCurrentObjectThickness(size[2] * 10)) << kind;
    EXPECT_EQ(static_cast<CGeom_IBlock*>(block->GetGeometry())->GetSecondHeight(), 0.02);
    ASSERT_TRUE(f.doc.SetCurrentObjectThickness(0.005));
    EXPECT_EQ(static_cast<CGeom_IBlock*>(block->GetGeometry())->GetSecondHeight(), 0.005);
  }
  f.doc.SetCurrentObject(b.get(), false, true, true);  // a solid block on a box: nowhere to put it
  EXPECT_FALSE(f.doc.SetCurrentObjectThickness(0.002));
}

TEST_F(SizingFixture, DisplayMarksCoverTheSubtree) {
  struct Case {
    bool (CKelviaDoc::*op)(CNodeObj*);
    std::uint32_t expected;
  } cases[] = {{&CKelviaDoc::ShowWireframe, 0x20000},
               {&CKelviaDoc::ShowCustomColors, 0x40000},
               {&CKelviaDoc::ShowTypeColors, 0},
               {&CKelviaDoc::ShowWireframe, 0x20000}};
  for (const Case& c : cases) {
    ASSERT_TRUE((f.doc.*c.op)(board.get()));
    EXPECT_EQ(board->GetFlags() & 0x60000u, c.expected);
    EXPECT_EQ(a->GetFlags() & 0x60000u, c.expected);
    EXPECT_EQ(b->GetFlags() & 0x60000u, 0u);  // outside the subtree
  }
  EXPECT_FALSE(f.doc.ShowWireframe(nullptr));
}

TEST_F(SizingFixture, CopiedLookIsEachOnesOwnAndShownInCustomColours) {
  a->GetVisualProps()->SetColor(0x123456);
  Ref<CCompObj> c = MakeComp(kPropsSBL, "C", kGeomBox);
  Interior()->AddChild(c.get());
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  f.doc.CopyVisualPropsToSelection(a.get(), {a.get(), b.get(), c.get(), board.get()});
  f.doc.DocListeners().Remove(&listener);
  for (CCompObj* to : {b.get(), c.get()}) {
    EXPECT_EQ(to->GetVisualProps()->GetColor(), 0x123456u);
    EXPECT_NE(to->GetVisualProps(), a->GetVisualProps());
    EXPECT_EQ(to->GetFlags() & 0x60000u, 0x40000u);
  }
  EXPECT_EQ(a->GetFlags() & 0x60000u, 0u);  // the source itself is left alone
  EXPECT_EQ(listener.calls.size(), 1u);     // one held level
  b->GetVisualProps()->SetColor(0);
  EXPECT_EQ(c->GetVisualProps()->GetColor(), 0x123456u);
}

TEST_F(SizingFixture, SelectionMarksAndTheCurrentObjectByPath) {
  f.doc.ToggleSelection(b.get(), false);
  EXPECT_TRUE(b->HasFlags(node_flags::kSelected));
  f.doc.ToggleSelection(b.get(), false);
  EXPECT_FALSE(b->HasFlags(node_flags::kSelected));
  // Picked whole: a node in a collapsed group selects the group.
  board->SetFlags(node_flags::kCollapsed, 0);
  f.doc.ToggleSelection(a.get(), true);
  EXPECT_TRUE(board->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(a->HasFlags(node_flags::kSelected));
  // Objects on the enclosure's sides are never selected by a list.
  Ref<CCompObj> patch = MakeComp(kPropsEWP, "Patch");
  f.doc.GetRoot()->GetEnclosure()->GetSideOf(0, 0)->AddChild(patch.get());
  f.doc.SelectObjects({b.get(), patch.get()});
  EXPECT_TRUE(b->HasFlags(node_flags::kSelected));
  EXPECT_FALSE(patch->HasFlags(node_flags::kSelected));

  EXPECT_TRUE(f.doc.SetCurrentObjectByName("Interior/Board/A"));
  EXPECT_EQ(f.doc.GetCurrentObject(), a.get());
  EXPECT_FALSE(f.doc.SetCurrentObjectByName("Interior/Board/Z"));
  EXPECT_FALSE(f.doc.SetCurrentObjectByName(""));
  EXPECT_EQ(f.doc.GetCurrentObject(), a.get());
}

TEST_F(SizingFixture, GroupAddedToTheProjectObjectsBecomesCurrentAndUndoes) {
  Ref<CGroupObj> spare(new CGroupObj);
  spare->SetName("Spare");
  ASSERT_TRUE(f.doc.AddToProjectObjects(spare.get(), true));
  EXPECT_EQ(spare->GetParent(), f.doc.GetProjectObjects());
  EXPECT_EQ(f.doc.GetCurrentObject(), spare.get());
  EXPECT_EQ(f.doc.GetEditMode(), 1);
  EXPECT_EQ(f.doc.HoldDepth(), 0u);
  spare.reset();
  ASSERT_TRUE(f.doc.Undo(false));
  EXPECT_EQ(f.doc.GetProjectObjects()->GetChildCount(), 0);
}

TEST_F(SizingFixture, PastedNodesKeepTheirPlaceAndTheRememberedNameStays) {
  f.app.Preferences().defaultModelSize = {1.0, 1.0, 1.0};
  Ref<CCompObj> copy = MakeComp(kPropsHS3, "A", kGeomBox);
  copy->Transform().Trans = {0.05, 0.02, 0};
  ASSERT_TRUE(f.doc.PlacePastedObject(copy.get(), true, "Interior/Board"));
  EXPECT_EQ(copy->GetParent(), board.get());
  EXPECT_EQ(copy->GetTransform().Trans, (std::array<double, 3>{0.05, 0.02, 0}));
  EXPECT_EQ(copy->GetName(), "Comp-1");
  Ref<CCompObj> second = MakeComp(kPropsHS3, "A", kGeomBox);
  ASSERT_TRUE(f.doc.PlacePastedObject(second.get(), true, "Interior/Board"));
  EXPECT_EQ(second->GetName(), "Comp-2");
  EXPECT_EQ(f.doc.GetDocHistory()->name, "Comp-1");
  // Without a group to go back to, a kept position is limited to the model.
  double model[3];
  f.doc.GetRoot()->GetSize(model);
  Ref<CCompObj> far = MakeComp(kPropsHS3, "A", kGeomBox);
  far->Transform().Trans = {5.0, -1.0, 0.01};
  ASSERT_TRUE(f.doc.PlacePastedObject(far.get(), true, "Interior/Nowhere"));
  EXPECT_EQ(far->GetParent(), Interior());
  EXPECT_EQ(far->GetTransform().Trans, (std::array<double, 3>{model[0], 0.0, 0.01}));
  // Not kept: placed as a new object would be.
  const CTransform next = f.doc.GetDocHistory()->modelPlacement;
  Ref<CCompObj> fresh = MakeComp(kPropsHS3, "A", kGeomBox);
  ASSERT_TRUE(f.doc.PlacePastedObject(fresh.get(), false, ""));
  EXPECT_EQ(fresh->GetTransform(), next);
}

TEST_F(SizingFixture, MovedObjectsAreRememberedForTheNextNewOne) {
  const double model[3] = {1.0, 1.0, 1.0};
  ASSERT_TRUE(f.doc.ResizeModel(model, nullptr, false));
  f.doc.SetCurrentObject(b.get(), false, true, true);
  const double to[3] = {0.2, 0.1, 0.05};
  ASSERT_TRUE(f.doc.MoveCurrentObjectTo(to));
  // The next one stands one size (0.05) further along x.
  const CTransform next = f.doc.GetDocHistory()->modelPlacement;
  EXPECT_NEAR(next.Trans[0], 0.25, 1e-12);
  EXPECT_NEAR(next.Trans[1], 0.1, 1e-12);
  Ref<CCompObj> resistor = MakeComp(kPropsRES, "R", kGeomBox);
  ASSERT_TRUE(f.doc.PlaceNewObject(resistor.get()));
  EXPECT_NEAR(resistor->GetTransform().Trans[0], 0.25, 1e-12);
  double size[3];
  resistor->GetSize(size);
  EXPECT_EQ(size[0], 0.04);  // a resistor's own size, not the remembered one
  EXPECT_EQ(size[2], 0.003);
  // A manipulated object hands over its name and size as well.
  f.doc.SetCurrentObject(a.get(), false, true, true);
  a->GetGeometry()->SetSize({0.07, 0.06, 0.05});
  f.doc.RememberCurrentObject();
  EXPECT_EQ(f.doc.GetDocHistory()->name, "A");
  EXPECT_EQ(f.doc.GetDocHistory()->modelSize[0], 0.07);
  Ref<CCompObj> probe = MakeComp(kPropsMPO, "P");
  ASSERT_TRUE(f.doc.PlaceNewObject(probe.get()));
  EXPECT_TRUE(probe->HasFlags(node_flags::kSizeLocked));
}

TEST_F(SizingFixture, InsertingNeedsAViewAGroupOfTheModesTreeAndNoMateTool) {
  EXPECT_FALSE(f.doc.CanInsertObjects());  // no main window
  std::int32_t tool = 0;
  f.app.viewMouseTool = [&tool] { return tool; };
  f.doc.ForceInsertionGroup(Interior());
  EXPECT_TRUE(f.doc.CanInsertObjects());
  tool = 6;
  EXPECT_FALSE(f.doc.CanInsertObjects());
  tool = 1;
  f.doc.SetNewObjectDialogOpen(true);
  EXPECT_FALSE(f.doc.CanInsertObjects());
  f.doc.SetNewObjectDialogOpen(false);
  ASSERT_TRUE(f.doc.SetEditMode(1));
  f.doc.ForceInsertionGroup(Interior());  // a model group in components mode
  EXPECT_FALSE(f.doc.CanInsertObjects());
  f.doc.ForceInsertionGroup(f.doc.GetProjectObjects());
  EXPECT_TRUE(f.doc.CanInsertObjects());
  f.doc.ForceInsertionGroup(nullptr);
  EXPECT_FALSE(f.doc.CanInsertObjects());
}

}  // namespace
}  // namespace modeller
