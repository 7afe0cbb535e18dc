// The layered board: the effective material its layers, dielectric and vias give the board
// solid in each conductivity mode, the size rules, and its archive forms, old boards included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/archive/archive_helpers.hpp"
#include "modeller/document/updaters/load_updaters.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "modeller/objects/boards/tests/board_archive.hpp"

namespace modeller {
namespace {

using board_testing::Bytes;

CProps_SBL& Solid(CNewPcbObj& pcb) { return *pcb.GetBoardGroup()->GetBoardSolidProps(); }

// The four default layers on the 1.6 mm board, worked out here from their rows: two signal
// layers of 34 um at 20 % copper, two planes of 17 um at 90 %, the rest FR4-like dielectric.
struct Mix {
  double in, through, density, cp;
};
Mix DefaultStackByHand() {
  const double kc = 398.085, rc = 9000.784, cc = 385.0217, kb = 0.3, rb = 1200.0, cb = 880.0, T = 0.0016;
  const double t[4] = {3.4e-5, 1.7e-5, 1.7e-5, 3.4e-5}, c[4] = {0.2, 0.9, 0.9, 0.2};
  double d = T, in = 0, r = 0, rho = 0, cp = 0;
  for (int i = 0; i < 4; ++i) {
    const double k = kb + c[i] * (kc - kb);
    d -= t[i];
    in += k * t[i];
    r += t[i] / k;
    rho += (rb + c[i] * (rc - rb)) * t[i];
    cp += (cb + c[i] * (cc - cb)) * t[i];
  }
  return {(in + kb * d) / T, T / (r + d / kb), (rho + rb * d) / T, (cp + cb * d) / T};
}

TEST(LayeredBoard, NewBoardInLayersModeMixesItsFourLayersWithTheDielectric) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  ASSERT_EQ(pcb->GetLayerCount(), 4);
  EXPECT_NEAR(pcb->UpdateLayerPositions(), 1.02e-4, 1e-15);
  EXPECT_NEAR(pcb->GetBoardThickness(), 0.0016, 1e-15);
  pcb->GetBoardGroup()->mode = CNewPcbBoardGrp::kLayers;
  pcb->RecomputeBoard();
  const Mix want = DefaultStackByHand();
  EXPECT_NEAR(want.in, 11.2888, 1e-4);
  EXPECT_NEAR(want.through, 0.32037, 1e-5);
  EXPECT_NEAR(want.cp, 866.33, 1e-2);
  CProps_SBL& s = Solid(*pcb);
  EXPECT_NEAR(s.conductivity[0], want.in, 1e-9);
  EXPECT_NEAR(s.conductivity[1], want.in, 1e-9);
  EXPECT_NEAR(s.conductivity[2], want.through, 1e-9);
  EXPECT_NEAR(s.density.GetIndependentValue(), want.density, 1e-9);
  EXPECT_NEAR(s.heatCapacity.GetIndependentValue(), want.cp, 1e-9);
  EXPECT_EQ(pcb->GetConductivityModel(), 1);
}

TEST(LayeredBoard, ModesDecideWhereTheConductivitiesComeFrom) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  CNewPcbBoardGrp& g = *pcb->GetBoardGroup();
  const Mix layers = DefaultStackByHand();
  // Mode 1 (the default): the via set's values along and through, the layers' density.
  ASSERT_EQ(g.mode, CNewPcbBoardGrp::kLayersAndVias);
  EXPECT_NEAR(Solid(*pcb).conductivity[0], g.viaProps->effectiveConductivity[0], 1e-12);
  EXPECT_NEAR(Solid(*pcb).conductivity[2], g.viaProps->effectiveConductivity[2], 1e-12);
  EXPECT_GT(Solid(*pcb).conductivity[2], layers.through);  // 10,000 copper barrels
  EXPECT_NEAR(Solid(*pcb).density.GetIndependentValue(), layers.density, 1e-9);
  // Mode 0: the layer average here, the imported vias in the board's cells.
  g.mode = CNewPcbBoardGrp::kImportedVias;
  pcb->RecomputeBoard();
  EXPECT_NEAR(Solid(*pcb).conductivity[0], layers.in, 1e-9);
  EXPECT_EQ(pcb->GetConductivityModel(), 2);
  // Mode 3: entered values stay whatever the layers or the dielectric do.
  g.mode = CNewPcbBoardGrp::kEntered;
  g.SetBoardConductivity(5.0, 0.5, 1900.0, 1000.0);
  const double base[3] = {0.55, 1200, 880};
  g.SetBaseMaterial(base);
  pcb->AddLayer(nullptr);
  pcb->RecomputeBoard();
  EXPECT_EQ(Solid(*pcb).conductivity[0], 5.0);
  EXPECT_EQ(Solid(*pcb).conductivity[2], 0.5);
  EXPECT_EQ(pcb->GetConductivityModel(), 0);
}

TEST(LayeredBoard, TooThickOrZeroThicknessLayersLeaveTheDielectric) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  CNewPcbBoardGrp& g = *pcb->GetBoardGroup();
  g.mode = CNewPcbBoardGrp::kLayers;
  pcb->GetLayer(0)->thickness = 0.002;  // the stack outgrows the board
  pcb->RecomputeBoard();
  EXPECT_EQ(Solid(*pcb).conductivity[0], 0.3);
  EXPECT_EQ(Solid(*pcb).conductivity[2], 0.3);
  EXPECT_EQ(Solid(*pcb).heatCapacity.GetIndependentValue(), 880.0);
  // A layer of no thickness and no conductivity adds nothing (it gave a NaN before).
  pcb->DeleteAllLayers();
  CNewPcbLayer empty("Empty", 0, 0.0, 0.0);
  empty.metalConductivity = 0.0;
  g.baseConductivity = 0.0;
  pcb->AddLayer(&empty);
  g.baseConductivity = 0.3;
  pcb->RecomputeBoard();
  EXPECT_TRUE(std::isfinite(Solid(*pcb).conductivity[2]));
  EXPECT_EQ(Solid(*pcb).conductivity[2], 0.3);
}

TEST(LayeredBoard, LayerStackOperations) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  pcb->AddLayer(nullptr);
  EXPECT_NEAR(pcb->GetLayer(4)->position, 1.02e-4, 1e-15);
  EXPECT_EQ(pcb->GetLayer(4)->name, "Signal");
  pcb->DeleteLayer(1);  // leaves a gap until restacked
  EXPECT_NEAR(pcb->GetLayer(1)->position, 5.1e-5, 1e-15);
  pcb->DeleteLayer(17);
  EXPECT_EQ(pcb->GetLayerCount(), 4);
  EXPECT_NEAR(pcb->UpdateLayerPositions(), 1.19e-4, 1e-15);
  EXPECT_NEAR(pcb->GetLayer(1)->position, 3.4e-5, 1e-15);
  EXPECT_EQ(pcb->GetLayer(4), nullptr);
  EXPECT_TRUE(pcb->LayersFitBoardThickness());
  EXPECT_TRUE(pcb->IsBoardThinnerThanSides());
}

TEST(LayeredBoard, NewIdsGiveTheBoardAndItsSolidOneId) {
  Ref<CGroupObj> holder(new CGroupObj);
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  holder->AddChild(pcb.get());
  AssignNewIds(holder.get());
  CNodeObj* solid = pcb->GetBoardGroup()->GetChildAt(0);
  EXPECT_NE(pcb->GetId(), GUID{});
  EXPECT_EQ(solid->GetId(), pcb->GetId());
  const GUID first = pcb->GetId();
  AssignNewIds(holder.get());
  EXPECT_NE(pcb->GetId(), first);
  EXPECT_EQ(solid->GetId(), pcb->GetId());
}

TEST(LayeredBoard, CylinderShapeKeepsTheSizes) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  CNewPcbBoardGrp& g = *pcb->GetBoardGroup();
  g.SetBoardType(1);
  CCompObj* solid = g.GetChildAt(0)->AsCompObj();
  EXPECT_EQ(solid->GetGeometry()->GetGeomKind(), kGeomCylinder);
  double size[3];
  g.GetSize(size);
  EXPECT_NEAR(size[0], 0.2, 1e-12);
  EXPECT_NEAR(size[1], 0.4, 1e-12);
  EXPECT_NEAR(size[2], 0.0016, 1e-12);
}

TEST(LayeredBoard, ResizeRefusesStripsAndBoardsThinnerThanTheStack) {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  double before[3];
  pcb->GetSize(before);
  const double refused[][3] = {{0.2, 0.01, 0.0016}, {0.2, 0.4, 1.0e-4}, {0.005, 0.4, 0.0016}};
  for (const auto& s : refused) {
    pcb->SetSize(s);
    double now[3];
    pcb->GetSize(now);
    for (int a = 0; a < 3; ++a) EXPECT_EQ(now[a], before[a]) << s[0] << " " << s[1] << " " << s[2];
  }
  const double bigger[3] = {0.25, 0.3, 0.002};
  pcb->SetSize(bigger);
  double now[3];
  pcb->GetSize(now);
  for (int a = 0; a < 3; ++a) EXPECT_NEAR(now[a], bigger[a], 1e-12);
  EXPECT_NEAR(pcb->GetBoardThickness(), 0.002, 1e-12);
}

TEST(LayeredBoard, SameAsComparesViasWithinAMicrometre) {
  Ref<CNewPcbObj> a(new CNewPcbObj), b(new CNewPcbObj);
  a->GetBoardGroup()->importedVias = {{0.01, 0.02, 0.0003}};
  b->GetBoardGroup()->importedVias = {{0.01 + 5e-7, 0.02, 0.0003}};
  EXPECT_TRUE(a->IsSameAs(*b));
  b->GetBoardGroup()->importedVias[0].x = 0.01 + 2e-6;
  EXPECT_FALSE(a->IsSameAs(*b));
  b->GetBoardGroup()->importedVias[0].x = 0.01;
  b->GetLayer(2)->coverage = 50.0;
  EXPECT_FALSE(a->IsSameAs(*b));
}

Ref<CNewPcbObj> BoardWithVias() {
  Ref<CNewPcbObj> pcb(new CNewPcbObj);
  pcb->SetName("Main Board");
  pcb->GetBoardGroup()->importedVias = {{0.01, 0.02, 0.0003}, {0.05, 0.06, 0.0004}};
  pcb->GetBoardGroup()->SetBoardType(1);
  return pcb;
}

TEST(LayeredBoardArchive, WriteReadWriteGivesTheSameBytes) {
  Ref<CNewPcbObj> pcb = BoardWithVias();
  board_testing::ExpectStableBytes(pcb.get());
  Ref<CNewPcbObj> back(board_testing::Read<CNewPcbObj>(Bytes(pcb.get())));
  ASSERT_NE(back->GetBoardGroup(), nullptr);
  EXPECT_EQ(back->GetBoardGroup(), back->GetChildAt(0));
  EXPECT_TRUE(back->IsSameAs(*pcb));
  EXPECT_EQ(back->GetBoardGroup()->shape, 1);
}

// Writers of older forms, made the way the old program wrote them.
class OldBoardGroupWriter : public CGroupObj {
 public:
  static inline const ClassInfo kOldClass{"CNewPcbBoardGrp", &CGroupObj::kClass, 1, true, nullptr};
  const ClassInfo& runtimeClass() const override { return kOldClass; }
  void serialize(Archive& ar) override {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    for (double v : {0.4, 0.7, 0.8, 0.9}) ar.writeF64(v);
    ar.writeI32(0);  // mode 0 of then: layers and vias now
    for (double v : {1300.0, 900.0, 1250.0, 870.0}) ar.writeF64(v);
    CProps_THV vias;
    vias.viaCount = 77;
    ar.writeObject(&vias);
  }
};

class OldBoardWriter : public CGroupObj {
 public:
  static inline const ClassInfo kOldClass{"CNewPcbObj", &CGroupObj::kClass, 0, true, nullptr};
  const ClassInfo& runtimeClass() const override { return kOldClass; }
  void serialize(Archive& ar) override {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    ar.writeI32(1);
    CNewPcbLayer layer("Top", 0, 3.5e-5, 30.0);
    layer.position = 0.5;  // restacked on loading
    ar.writeObject(&layer);
    ar.writeObject(GetChildAt(0));
  }
};

// The board group of schemas 0 and 2: no via set (the default stays), and vias without a shape.
template <std::uint32_t Schema>
class OlderBoardGroupWriter : public CGroupObj {
 public:
  static inline const ClassInfo kOldClass{"CNewPcbBoardGrp", &CGroupObj::kClass, Schema, true, nullptr};
  const ClassInfo& runtimeClass() const override { return kOldClass; }
  void serialize(Archive& ar) override {
    SerializeTaggedGroupPart(ar, *this, CGroupObj::kSchema);
    for (double v : {0.4, 0.7, 0.8, 0.9}) ar.writeF64(v);
    ar.writeI32(2);
    for (double v : {1300.0, 900.0, 1250.0, 870.0}) ar.writeF64(v);
    if (Schema == 0) return;
    CProps_THV vias;
    vias.viaCount = 55;
    ar.writeObject(&vias);
    ar.writeI32(1);
    for (double v : {0.01, 0.02, 0.0004}) ar.writeF64(v);
  }
};

TEST(LayeredBoardArchive, BoardGroupsOfSchemasZeroAndTwo) {
  Ref<OlderBoardGroupWriter<0>> zero(new OlderBoardGroupWriter<0>);
  Ref<CNewPcbBoardGrp> g0(board_testing::Read<CNewPcbBoardGrp>(Bytes(zero.get())));
  ASSERT_TRUE(g0);
  EXPECT_EQ(g0->mode, 3);  // 2 of then, one up
  EXPECT_EQ(g0->viaProps->viaCount, 10000);
  Ref<OlderBoardGroupWriter<2>> two(new OlderBoardGroupWriter<2>);
  Ref<CNewPcbBoardGrp> g2(board_testing::Read<CNewPcbBoardGrp>(Bytes(two.get())));
  ASSERT_TRUE(g2);
  EXPECT_EQ(g2->mode, 2);
  EXPECT_EQ(g2->viaProps->viaCount, 55);
  ASSERT_EQ(g2->importedVias.size(), 1u);
  EXPECT_EQ(g2->importedVias[0].diameter, 0.0004);
  EXPECT_EQ(g2->shape, 0);
}

// The old board component of schemas 0 to 2.
template <std::uint32_t Schema>
class OldBoardComponentWriter : public CCompObj {
 public:
  static inline const ClassInfo kOldClass{"CNewPcbBoard", &CCompObj::kClass, Schema, true, nullptr};
  const ClassInfo& runtimeClass() const override { return kOldClass; }
  void serialize(Archive& ar) override {
    common::WriteClassTag(ar, CCompObj::kClass);
    CCompObj::serialize(ar);
    for (double v : {0.4, 0.7, 0.8, 0.9}) ar.writeF64(v);
    if (Schema >= 1) ar.writeI32(1);
    if (Schema >= 2)
      for (double v : {1300.0, 900.0, 1250.0, 870.0}) ar.writeF64(v);
  }
};

template <std::uint32_t Schema>
Ref<CNewPcbBoard> ReadOldBoardComponent() {
  Ref<OldBoardComponentWriter<Schema>> old(new OldBoardComponentWriter<Schema>);
  old->SetGeometry(CreateCompGeom(kGeomBox));
  old->SetProps(CreateModelProps(kPropsSBL));
  return Ref<CNewPcbBoard>(board_testing::Read<CNewPcbBoard>(Bytes(old.get())));
}

TEST(LayeredBoardArchive, OldBoardComponentsOfSchemasZeroToTwo) {
  const Ref<CNewPcbBoard> boards[3] = {ReadOldBoardComponent<0>(), ReadOldBoardComponent<1>(), ReadOldBoardComponent<2>()};
  for (const auto& b : boards) ASSERT_TRUE(b);
  EXPECT_EQ(boards[0]->mode, 0);
  EXPECT_EQ(boards[1]->mode, 2);
  EXPECT_EQ(boards[2]->mode, 2);
  EXPECT_EQ(boards[1]->baseDensity, 1200.0);
  EXPECT_EQ(boards[1]->boardHeatCapacity, 880.0);
  EXPECT_EQ(boards[2]->baseDensity, 1300.0);
  EXPECT_EQ(boards[2]->boardHeatCapacity, 870.0);
  EXPECT_EQ(boards[0]->through, 0.9);
}

TEST(LayeredBoardArchive, BoardGroupOfSchemaOneTakesModePlusOne) {
  Ref<OldBoardGroupWriter> old(new OldBoardGroupWriter);
  old->SetName("Board");
  Ref<CNewPcbBoardGrp> g(board_testing::Read<CNewPcbBoardGrp>(Bytes(old.get())));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->mode, CNewPcbBoardGrp::kLayersAndVias);
  EXPECT_EQ(g->shape, 0);
  EXPECT_EQ(g->viaProps->viaCount, 77);
  EXPECT_EQ(g->baseConductivity, 0.4);
  EXPECT_EQ(g->through, 0.9);
  EXPECT_EQ(g->boardHeatCapacity, 870.0);
  EXPECT_TRUE(g->importedVias.empty());
}

TEST(LayeredBoardArchive, OldBoardIsConvertedAfterLoading) {
  Ref<OldBoardWriter> old(new OldBoardWriter);
  old->SetName("Old");
  Ref<CNewPcbBoard> legacy(new CNewPcbBoard);
  legacy->SetProps(CreateModelProps(kPropsSBL));
  legacy->SetGeometry(CreateCompGeom(kGeomBox));
  legacy->SetName("Board");
  const double size[3] = {0.1, 0.15, 0.0012};
  legacy->SetSize(size);
  legacy->mode = 1;
  legacy->baseDensity = 0.0;  // out of range: replaced
  legacy->boardHeatCapacity = 1e12;
  auto* set = dynamic_cast<CProps_SBL*>(legacy->GetProps());
  set->conductivity[0] = 9.0;
  set->conductivity[2] = 0.6;
  old->AddChild(legacy.get());
  Ref<CGroupObj> tree(new CGroupObj);
  Ref<CNewPcbObj> pcb(board_testing::Read<CNewPcbObj>(Bytes(old.get())));
  ASSERT_TRUE(pcb);
  EXPECT_EQ(pcb->GetBoardGroup(), nullptr);
  EXPECT_NEAR(pcb->GetLayer(0)->position, 0.0, 0.0);
  tree->AddChild(pcb.get());
  RunPcbUpdater(tree.get(), {});
  CNewPcbBoardGrp* g = pcb->GetBoardGroup();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(pcb->GetChildAt(0), g);
  EXPECT_EQ(pcb->GetChildCount(), 1);  // the old board left the tree
  EXPECT_EQ(g->mode, 2);
  EXPECT_EQ(g->baseDensity, 1200.0);
  EXPECT_EQ(g->boardHeatCapacity, 880.0);
  EXPECT_EQ(Solid(*pcb).conductivity[0], 9.0);
  EXPECT_EQ(Solid(*pcb).conductivity[2], 0.6);
  EXPECT_NEAR(pcb->GetBoardThickness(), 0.0012, 1e-15);
  EXPECT_EQ(pcb->OldBoardGroup(), nullptr);
}

TEST(LayeredBoardArchive, CutOrBitFlippedFilesFailCleanly) {
  Ref<CNewPcbObj> pcb = BoardWithVias();
  const auto good = Bytes(pcb.get());
  for (std::size_t n = 0; n < good.size(); n += 11) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_THROW(Ref<CNewPcbObj>(board_testing::Read<CNewPcbObj>(cut)), common::ArchiveError) << n;
  }
  for (std::size_t i = 0; i < good.size(); i += 5) {
    std::vector<std::uint8_t> flipped = good;
    flipped[i] ^= 0x80;
    try {
      Ref<CNewPcbObj> read(board_testing::Read<CNewPcbObj>(flipped));
    } catch (const common::ArchiveError&) {
    }
  }
}

}  // namespace
}  // namespace modeller

namespace modeller::layered_board_test {

// A stored board whose layer, material or imported via holds a value past its range is refused
// naming the part that holds it; at the edge of each range it reads.
struct BoardRangeCase {
  const char* what;
  void (*edit)(CNewPcbObj& pcb);
  const char* object;  // null: at the edge, read
  const char* detail;
};

TEST(LayeredBoardArchive, ValuesAtTheirEdgesReadAndPastThemAreRefusedNamingThePart) {
  const BoardRangeCase cases[] = {
      {"layer coverage 100 %", [](CNewPcbObj& p) { p.GetLayer(0)->coverage = 100; }, nullptr, nullptr},
      {"layer coverage 101 %", [](CNewPcbObj& p) { p.GetLayer(0)->coverage = 101; }, "Main Board",
       "Layer \"Signal\" metal coverage 101 is outside 0 .. 100"},
      {"layer thickness -1 um", [](CNewPcbObj& p) { p.GetLayer(1)->thickness = -1e-6; }, "Main Board",
       "Layer \"Power or Ground\" thickness -1e-06 is outside 0 .. 10000"},
      {"layer conductivity 1e300", [](CNewPcbObj& p) { p.GetLayer(3)->metalConductivity = 1e300; }, "Main Board",
       "Layer \"Signal:1\" metal conductivity 1e+300 is outside 0 .. 1e+07"},
      {"through conductivity 1e7", [](CNewPcbObj& p) { p.GetBoardGroup()->through = 1e7; }, nullptr, nullptr},
      {"through conductivity -0.3", [](CNewPcbObj& p) { p.GetBoardGroup()->through = -0.3; }, "@",
       "Conductivity through -0.3 is outside 0 .. 1e+07"},
      {"board density 1e6", [](CNewPcbObj& p) { p.GetBoardGroup()->boardDensity = 1e6; }, "@",
       "Board density 1e+06 is outside 0 .. 100000"},
      {"via diameter -0.3 mm", [](CNewPcbObj& p) { p.GetBoardGroup()->importedVias[1].diameter = -3e-4; }, "@",
       "Imported via diameter -0.0003 is outside 0 .. 10000"},
      {"via at 1e300", [](CNewPcbObj& p) { p.GetBoardGroup()->importedVias[0].x = 1e300; }, "@",
       "Imported via X 1e+300 is outside -10000 .. 10000"},
  };
  for (const BoardRangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    Ref<CNewPcbObj> pcb(new CNewPcbObj);
    pcb->SetName("Main Board");
    pcb->GetBoardGroup()->importedVias = {{0.01, 0.02, 0.0003}, {0.05, 0.06, 0.0004}};
    c.edit(*pcb);
    const auto bytes = Bytes(pcb.get());
    if (c.object == nullptr) {
      Ref<CNewPcbObj> back(board_testing::Read<CNewPcbObj>(bytes));
      ASSERT_NE(back.get(), nullptr);
      EXPECT_TRUE(back->IsSameAs(*pcb));
      continue;
    }
    try {
      Ref<CNewPcbObj> back(board_testing::Read<CNewPcbObj>(bytes));
      ADD_FAILURE() << "read";
    } catch (const common::ArchiveError& e) {
      const std::string object = c.object[0] == '@' ? pcb->GetBoardGroup()->GetName() : std::string(c.object);
      EXPECT_EQ(e.object(), object);
      EXPECT_EQ(e.detail(), c.detail);
    }
  }
}

}  // namespace modeller::layered_board_test
