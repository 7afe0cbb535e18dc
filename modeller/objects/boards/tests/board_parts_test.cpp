// Parts on a layered board: where each kind lands and what it is called, the contact resistance
// and heat sink assembled with the component they sit on, "Change Side", and the vias' refresh.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {
namespace {

TBox3D InBoard(CNodeObj* node, CNewPcbObj& board) {
  CTransform frame;
  if (node->GetParent() != &board) GetRelativeTransform(frame, node->GetParent(), &board);
  TBox3D b;
  node->GetBounds(b, frame);
  return b;
}

struct PartsFixture : ::testing::Test {
  PartsFixture() {
    f.doc.InitNewDocument();
    board = Ref<CNewPcbObj>(new CNewPcbObj);
    f.doc.GetRoot()->GetInterior()->AddChild(board.get());
  }
  doc_testing::DocFixture f;
  Ref<CNewPcbObj> board;
};

TEST_F(PartsFixture, ResistorsAndCylindersStandOnTheTopFaceWithNumberedNames) {
  CCompObj* u1 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  CCompObj* u2 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  CCompObj* c1 = CreatePcbPart(*board, kPcbCylinder, nullptr, &f.doc);
  CCompObj* c2 = CreatePcbPart(*board, kPcbCylinder, nullptr, &f.doc);
  ASSERT_TRUE(u1 && u2 && c1 && c2);
  EXPECT_EQ(u1->GetName(), "U1");
  EXPECT_EQ(u2->GetName(), "U2");
  EXPECT_EQ(c1->GetName(), "Cylinder");
  EXPECT_EQ(c2->GetName(), "Cylinder-1");
  EXPECT_EQ(u1->GetProps()->GetKind(), kPropsRES);
  EXPECT_EQ(c1->GetGeometry()->GetGeomKind(), kGeomCylinder);
  for (CCompObj* p : {u1, c1}) EXPECT_NEAR(InBoard(p, *board).zmin, 0.0016, 1e-15) << p->GetName();
  EXPECT_NEAR(InBoard(u1, *board).zmax, 0.0016 + 0.003, 1e-15);
  EXPECT_EQ(CreatePcbPart(*board, 3, nullptr, &f.doc), nullptr);
}

TEST_F(PartsFixture, ContactResistanceOnAResistorIsAssembledWithIt) {
  CCompObj* u1 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  CCompObj* r = CreatePcbPart(*board, kPcbContactResistance, u1, &f.doc);
  ASSERT_NE(r, nullptr);
  CGroupObj* complex = r->GetParent();
  ASSERT_NE(complex, board.get());
  EXPECT_EQ(complex->GetName(), "U1");
  EXPECT_EQ(complex->GetParent(), board.get());
  EXPECT_EQ(u1->GetParent(), complex);
  const TBox3D rb = InBoard(r, *board), ub = InBoard(u1, *board);
  EXPECT_NEAR(rb.zmax - rb.zmin, 0.0, 0.0);
  EXPECT_NEAR(rb.zmin, ub.zmax, 1e-15);
  EXPECT_NEAR(rb.xmax - rb.xmin, 0.04, 1e-15);
  EXPECT_NEAR(rb.ymax - rb.ymin, 0.04, 1e-15);
  // A component outside the board takes no part.
  Ref<CCompObj> stray(CreateCompObj(kPropsRES, kGeomBox));
  stray->Release();
  f.doc.GetRoot()->GetInterior()->AddChild(stray.get());
  EXPECT_EQ(CreatePcbPart(*board, kPcbContactResistance, stray.get(), &f.doc), nullptr);
}

TEST_F(PartsFixture, HeatSinkIsFittedAcrossTheFootprintAndStandsOnTop) {
  CCompObj* chip = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  const double size[3] = {0.01, 0.02, 0.003};
  chip->SetSize(size);
  CNodeObj* sink = CreatePcbHeatSink(*board, *chip, 32949, &f.doc);
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->GetName(), "Heat Sink");
  EXPECT_EQ(sink->GetParent()->GetName(), "U1");  // assembled with the chip
  const TBox3D s = InBoard(sink, *board), c = InBoard(chip, *board);
  EXPECT_NEAR(s.xmin, c.xmin, 1e-12);
  EXPECT_NEAR(s.xmax, c.xmax, 1e-12);
  EXPECT_NEAR(s.ymin, c.ymin, 1e-12);
  EXPECT_NEAR(s.ymax, c.ymax, 1e-12);
  EXPECT_NEAR(s.zmin, c.zmax, 1e-12);
  EXPECT_EQ(CreatePcbHeatSink(*board, *chip, 1, &f.doc), nullptr);
}

TEST_F(PartsFixture, ChangeSideIsOfferedForPartsOnAFaceAndFlipsThem) {
  CGroupObj* container = f.doc.GetRoot()->GetInterior();
  CCompObj* u1 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  EXPECT_TRUE(FlipComponentSide(*board, true, u1, container));
  ASSERT_TRUE(FlipComponentSide(*board, false, u1, container));
  const TBox3D flipped = InBoard(u1, *board);
  EXPECT_NEAR(flipped.zmax, 0.0, 1e-15);
  EXPECT_NEAR(flipped.zmin, -0.003, 1e-15);
  EXPECT_NEAR(flipped.xmin, 0.0, 1e-15);
  EXPECT_NEAR(flipped.ymax, 0.04, 1e-15);
  EXPECT_TRUE(FlipComponentSide(*board, true, u1, container));  // and back again
  // Hovering above the face: not offered, but the flip itself still goes.
  CCompObj* u2 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  const double lift[3] = {0.0, 0.0, 0.001};
  u2->Transform().TranslateLocal(lift);
  EXPECT_FALSE(FlipComponentSide(*board, true, u2, container));
  EXPECT_TRUE(FlipComponentSide(*board, false, u2, container));
  // Turned so that its thickness runs along the board: never.
  CCompObj* u3 = CreatePcbPart(*board, kPcbResistor, nullptr, &f.doc);
  u3->Transform().RotateQuarterTurns(0, 1);
  EXPECT_FALSE(FlipComponentSide(*board, true, u3, container));
  EXPECT_FALSE(FlipComponentSide(*board, false, u3, container));
}

TEST_F(PartsFixture, ViasFollowAThicknessChange) {
  Ref<CCompObj> via(CreateCompObj(kPropsTHV, kGeomBox));
  via->Release();
  const double size[3] = {0.01, 0.01, 0.0016};
  via->SetSize(size);
  board->AddChild(via.get());
  auto* set = dynamic_cast<CProps_THV*>(via->GetProps());
  const double alone = set->effectiveConductivity[2];
  double thicker[3];
  board->GetBoardGroup()->GetSize(thicker);
  thicker[2] = 0.0024;
  board->GetBoardGroup()->SetSize(thicker);
  // Now mixed with the board's laminate: well below the plating's copper.
  EXPECT_LT(set->effectiveConductivity[2], alone);
  EXPECT_GT(set->effectiveConductivity[2], 0.3);
}

TEST_F(PartsFixture, AViaResizedOnTheBoardMixesWithItsLaminate) {
  Ref<CCompObj> via(CreateCompObj(kPropsTHV, kGeomBox));
  via->Release();
  board->AddChild(via.get());
  auto* set = dynamic_cast<CProps_THV*>(via->GetProps());
  ASSERT_EQ(FindViaBoard(via.get()), static_cast<const IViaBoard*>(board.get()));
  const double size[3] = {0.01, 0.01, 0.0016};
  set->Resize(size, via.get());
  double k[3], density = 0, cp = 0;
  board->GetLaminate(k, density, cp);
  EXPECT_EQ(density, board->GetBoardGroup()->boardDensity);
  EXPECT_LT(set->effectiveConductivity[2], set->plating[0]);
  EXPECT_GT(set->effectiveConductivity[2], k[2]);
  EXPECT_EQ(set->initialTemperature, board->GetBoardGroup()->GetBoardSolidProps()->initialTemperature);
}

TEST_F(PartsFixture, TheBoardOffersOnlyItsSolidsPower) {
  EXPECT_TRUE(board->IsParamSupported(CNewPcbObj::kPowerParam));
  EXPECT_FALSE(board->IsParamSupported(1));
  ASSERT_EQ(board->SetParam(CNewPcbObj::kPowerParam, 3.0), 1);
  CDependentPropImpl* power = nullptr;
  ASSERT_TRUE(board->GetBoardGroup()->GetBoardSolidProps()->GetPower(power));
  EXPECT_EQ(power->GetIndependentValue(), 3.0);
  double out = 0;
  EXPECT_EQ(board->GetParam(CNewPcbObj::kPowerParam, out), 1);
  EXPECT_EQ(out, 3.0);
  EXPECT_EQ(board->SetParam(2, 1.0), 0);
}

}  // namespace
}  // namespace modeller
