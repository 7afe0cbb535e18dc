// The classic board: what its build makes of the board, cut-outs and placed components, the
// type and power rules, the layer-stack conductivities, and its archive forms.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/testing/hex_fixture.hpp"
#include "common/testing/temp_folder.hpp"
#include "numkit_testing/temp_folder.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/objects/boards/classic_board.hpp"
#include "modeller/objects/boards/pcb_lib.hpp"
#include "modeller/objects/boards/tests/board_archive.hpp"

namespace modeller {
namespace {

using board_testing::Bytes;
using board_testing::ExpectStableBytes;

Ref<CPcbObj> DefaultBoard() {
  Ref<CPcbObj> pcb(new CPcbObj);
  pcb->ResetLayout(nullptr);
  return pcb;
}

CNodeObj* Part(CPcbObj& pcb, const char* group, const std::string& name) {
  auto* g = dynamic_cast<CGroupObj*>(pcb.FindChildByName(group));
  return g != nullptr ? g->FindChildByName(name) : nullptr;
}

TBox3D PartBounds(const CNodeObj* node) {
  TBox3D box;
  node->GetBounds(box, CTransform{});
  return box;
}

void ExpectBox(const TBox3D& b, const std::array<double, 6>& want) {
  const double got[6] = {b.xmin, b.ymin, b.zmin, b.xmax, b.ymax, b.zmax};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[static_cast<std::size_t>(i)], 1e-12) << "coordinate " << i;
}

Ref<CPcbComp_Box> Type(const char* name, std::int32_t type, double x, double y, double z) {
  Ref<CPcbComp_Box> t(new CPcbComp_Box);
  t->Reset();
  t->name = name;
  t->type = type;
  t->body = TBox3D{0, 0, 0, x, y, z};
  return t;
}

CPcbCompInstance& Place(CPcbObj& pcb, CPcbComp_Box* type, const char* name, double x, double y, std::int32_t side,
                        std::int32_t gap, double gap_height) {
  auto placed = std::make_unique<CPcbCompInstance>();
  placed->Clear(type);
  placed->name = name;
  placed->x = x, placed->y = y, placed->side = side;
  placed->gap->gapType = gap;
  placed->gap->gapHeight = gap_height;
  pcb.Layout()->components.push_back(std::move(placed));
  return *pcb.Layout()->components.back();
}

TEST(ClassicBoard, DefaultBoardIsOnePlateUnderZeroAndNoComponents) {
  Ref<CPcbObj> pcb = DefaultBoard();
  ASSERT_EQ(pcb->GetChildCount(), 2);
  EXPECT_EQ(pcb->GetChildAt(0)->GetName(), "Board");
  EXPECT_EQ(pcb->GetChildAt(1)->GetName(), "Components");
  EXPECT_EQ(pcb->GetChildAt(1)->AsGroupObj()->GetChildCount(), 0);
  ASSERT_EQ(pcb->GetChildAt(0)->AsGroupObj()->GetChildCount(), 1);
  CNodeObj* plate = Part(*pcb, "Board", "Plate");
  ASSERT_NE(plate, nullptr);
  ExpectBox(PartBounds(plate), {0, 0, -0.002, 0.1, 0.1, 0});
  EXPECT_EQ(pcb->GetTypeStringId(), 678);
}

TEST(ClassicBoard, CutoutBecomesACutoutChildThroughTheBoard) {
  Ref<CPcbObj> pcb = DefaultBoard();
  auto cut = std::make_unique<CPcbBoardCutout_Rect>();
  cut->name = "Hole";
  cut->rect = {0.01, 0.01, 0.02, 0.03};
  pcb->Layout()->board->geometry->cutouts.push_back(std::move(cut));
  pcb->Rebuild();
  CNodeObj* hole = Part(*pcb, "Board", "Hole");
  ASSERT_NE(hole, nullptr);
  EXPECT_EQ(hole->AsCompObj()->GetProps()->GetKind(), kPropsCUT);
  ExpectBox(PartBounds(hole), {0.01, 0.01, -0.002, 0.02, 0.03, 0});
}

struct PlacementCase {
  const char* name;
  std::int32_t type, side, gap;
  double height, board;  // component height, board thickness
  std::array<double, 6> component;
  bool gapChild;
  std::array<double, 6> gapBox;
};

class PlacedComponent : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacedComponent, LiesWhereItsSideAndGapPutIt) {
  const PlacementCase& c = GetParam();
  Ref<CPcbObj> pcb = DefaultBoard();
  pcb->Layout()->board->geometry->thickness = c.board;
  Ref<CPcbComp_Box> type = Type("T", c.type, 0.01, 0.005, c.height);
  CPcbCompInstance& placed = Place(*pcb, type.get(), "U1", 0.05, 0.04, c.side, c.gap, 0.001);
  placed.gap->gapConductivity = 2.5;
  pcb->Rebuild();
  CNodeObj* part = Part(*pcb, "Components", "U1");
  ASSERT_NE(part, nullptr);
  ExpectBox(PartBounds(part), c.component);
  CNodeObj* gap = Part(*pcb, "Components", "U1-gap");
  EXPECT_EQ(gap != nullptr, c.gapChild);
  if (gap != nullptr) {
    ExpectBox(PartBounds(gap), c.gapBox);
    EXPECT_EQ(dynamic_cast<CProps_SBL*>(gap->AsCompObj()->GetProps())->conductivity[2], 2.5);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlacedComponent,
    ::testing::Values(
        PlacementCase{"AirGapOnTop", 0, 0, 1, 0.003, 0.002, {0.05, 0.04, 0.001, 0.06, 0.045, 0.004}, false, {}},
        // Flipped about y under the board: x runs back from the placement point.
        PlacementCase{"AirGapOnTheBottom", 0, 1, 1, 0.003, 0.002, {0.04, 0.04, -0.006, 0.05, 0.045, -0.003}, false, {}},
        PlacementCase{"SolidGap", 0, 0, 2, 0.003, 0.002, {0.05, 0.04, 0.001, 0.06, 0.045, 0.004}, true,
                      {0.05, 0.04, 0, 0.06, 0.045, 0.001}},
        // A source sits in the board from its top face down, past a thinner board's bottom.
        PlacementCase{"HeatSourceBelowTheTopFace", 2, 0, 2, 0.002, 0.0016, {0.05, 0.04, -0.002, 0.06, 0.045, 0}, false, {}},
        PlacementCase{"StoredTypeFiveIsACylinder", 5, 0, 0, 0.003, 0.002, {0.05, 0.04, 0, 0.06, 0.045, 0.003}, false, {}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST(ClassicBoard, TypesThreeToFiveBuildSolidCylindersAndAPlateTakesItsHeight) {
  Ref<CPcbObj> pcb = DefaultBoard();
  Ref<CPcbComp_Box> four = Type("C4", 4, 0.01, 0.01, 0.004);
  Ref<CPcbComp_Box> plate = Type("P", CPcbComp_Box::kPlate, 0.01, 0.01, 0.0005);
  Place(*pcb, four.get(), "C", 0.02, 0.02, 0, 0, 0);
  Place(*pcb, plate.get(), "P", 0.05, 0.05, 0, 0, 0);
  pcb->Rebuild();
  CCompObj* c = Part(*pcb, "Components", "C")->AsCompObj();
  EXPECT_EQ(c->GetProps()->GetKind(), kPropsSBL);
  EXPECT_EQ(c->GetGeometry()->GetGeomKind(), kGeomCylinder);
  CCompObj* p = Part(*pcb, "Components", "P")->AsCompObj();
  EXPECT_EQ(dynamic_cast<CProps_PLT*>(p->GetProps())->thickness, 0.0005);
}

TEST(ClassicBoard, PowerFollowsTheTypeUnlessOverridden) {
  Ref<CPcbObj> pcb = DefaultBoard();
  Ref<CPcbComp_Box> type = Type("T", 0, 0.01, 0.01, 0.002);
  type->power = 1.5;
  Place(*pcb, type.get(), "A", 0.02, 0.02, 0, 0, 0);
  CPcbCompInstance& own = Place(*pcb, type.get(), "B", 0.06, 0.06, 0, 0, 0);
  own.powerOverride = 1;
  own.ownPower = 0.25;
  type->power = 3.0;  // edited after placing: A follows, B keeps its own
  pcb->Rebuild();
  auto power = [&](const char* name) {
    CDependentPropImpl* p = nullptr;
    EXPECT_TRUE(Part(*pcb, "Components", name)->AsCompObj()->GetProps()->GetPower(p));
    return p->GetIndependentValue();
  };
  EXPECT_EQ(power("A"), 3.0);
  EXPECT_EQ(power("B"), 0.25);
}

TEST(ClassicBoard, BindingSharesAnEqualTypeAndRenamesADifferentOne) {
  CPcbCompsContainer container;
  Ref<CPcbComp_Box> entry = Type("U1", 0, 0.01, 0.01, 0.002);
  container.InsertNear(entry.get(), nullptr, false);
  CPcbCompInstance same;
  same.Clear(Ref<CPcbComp_Box>(entry->Clone()).get());
  same.component->visual = Ref<common::CVisualProps>(new common::CVisualProps(0x123456));  // appearance not compared
  same.BindToContainer(container);
  EXPECT_EQ(same.component.get(), entry.get());
  CPcbCompInstance other;
  other.Clear(Type("U1", 0, 0.02, 0.01, 0.002).get());
  other.BindToContainer(container);
  ASSERT_EQ(container.GetCount(), 2);
  EXPECT_EQ(container.GetAt(1), other.component.get());
  EXPECT_EQ(other.component->name, "U1-1");
  Ref<CPcbComp_Box> front = Type("F", 0, 0.01, 0.01, 0.01);
  EXPECT_TRUE(container.InsertNear(front.get(), nullptr, true));
  EXPECT_EQ(container.GetAt(0), front.get());
  CPcbComp_Box stranger;
  EXPECT_FALSE(container.InsertNear(front.get(), &stranger, false));
  EXPECT_EQ(container.GetCount(), 3);
}

TEST(ClassicBoard, LayerStackConductivities) {
  CPcbBoardProps props;
  double through = -1, in_plane = -1;
  EXPECT_FALSE(props.ComputeLayerConductivity(through, in_plane));
  for (double k : {400.0, 0.4}) {
    auto layer = std::make_unique<CPcbBoardLayer>();
    layer->thickness = 0.001;
    layer->conductivity = k;
    props.layers.push_back(std::move(layer));
  }
  // A layer of no thickness and no conductivity adds nothing (it used to give 0/0).
  props.layers.push_back(std::make_unique<CPcbBoardLayer>());
  ASSERT_TRUE(props.ComputeLayerConductivity(through, in_plane));
  EXPECT_NEAR(in_plane, 200.2, 1e-9);
  EXPECT_NEAR(through, 0.002 / (0.001 / 400 + 0.001 / 0.4), 1e-12);
  EXPECT_NEAR(through, 0.7992, 1e-4);
  CPcbBoardProps flat;
  flat.layers.push_back(std::make_unique<CPcbBoardLayer>());
  through = in_plane = -1;
  EXPECT_FALSE(flat.ComputeLayerConductivity(through, in_plane));
  EXPECT_EQ(through, -1);
}

TEST(ClassicBoard, EmissivityUpdateSwitchesOffTheSharedType) {
  Ref<CPcbObj> pcb = DefaultBoard();
  Ref<CPcbComp_Box> type = Type("T", 0, 0.005, 0.005, 0.002);
  Place(*pcb, type.get(), "A", 0.02, 0.02, 0, 0, 0);
  Place(*pcb, type.get(), "B", 0.06, 0.06, 0, 0, 0);
  CPcbLayout& layout = *pcb->Layout();
  EXPECT_FALSE(layout.IsEmissivityUpdateNeeded(0.004));
  EXPECT_TRUE(layout.IsEmissivityUpdateNeeded(0.01));
  layout.UpdateEmissivity(0.01);
  EXPECT_EQ(type->emissivityOn, 0);
  EXPECT_EQ(layout.board->material->emissivityOn, 1);  // the 0.1 m board is larger
  layout.UpdateEmissivity(0.2);
  EXPECT_EQ(layout.board->material->emissivityOn, 0);
}

Ref<CPcbObj> FullBoard() {
  Ref<CPcbObj> pcb = DefaultBoard();
  CPcbLayout& layout = *pcb->Layout();
  auto cut = std::make_unique<CPcbBoardCutout_Rect>();
  cut->name = "Hole";
  cut->rect = {0.01, 0.01, 0.02, 0.03};
  layout.board->geometry->cutouts.push_back(std::move(cut));
  auto layer = std::make_unique<CPcbBoardLayer>();
  layer->thickness = 0.0005;
  layer->conductivity = 12.0;
  layout.board->material->layers.push_back(std::move(layer));
  Ref<CPcbComp_Box> type = Type("Chip", 0, 0.01, 0.01, 0.002);
  type->isotropic = 0;
  type->k[2] = 3.0;
  Place(*pcb, type.get(), "U1", 0.02, 0.02, 0, 2, 0.001);
  Place(*pcb, type.get(), "U2", 0.06, 0.06, 1, 1, 0.001).rotation = 3;
  pcb->Rebuild();
  return pcb;
}

TEST(ClassicBoardArchive, WriteReadWriteGivesTheSameBytes) {
  Ref<CPcbObj> pcb = FullBoard();
  ExpectStableBytes(pcb.get());
  Ref<CPcbObj> back(board_testing::Read<CPcbObj>(Bytes(pcb.get())));
  ASSERT_NE(back->Layout(), nullptr);
  ASSERT_EQ(back->Layout()->components.size(), 2u);
  // One type object for both placed components, with its three conductivities.
  EXPECT_EQ(back->Layout()->components[0]->component.get(), back->Layout()->components[1]->component.get());
  EXPECT_EQ(back->Layout()->components[0]->component->k[2], 3.0);
  EXPECT_EQ(back->GetChildCount(), 2);
  CPcbCompsContainer container;
  container.InsertNear(Type("A", 0, 0.01, 0.01, 0.01).get(), nullptr, false);
  ExpectStableBytes(&container);
}

TEST(ClassicBoardArchive, IsotropicTypeStoresOneConductivity) {
  Ref<CPcbComp_Box> iso = Type("I", 0, 0.01, 0.01, 0.01);
  iso->k[0] = 7.0;
  Ref<CPcbComp_Box> aniso(iso->Clone());
  aniso->isotropic = 0;
  EXPECT_EQ(Bytes(aniso.get()).size(), Bytes(iso.get()).size() + 16);
  Ref<CPcbComp_Box> back(board_testing::Read<CPcbComp_Box>(Bytes(iso.get())));
  EXPECT_EQ(back->k[1], 7.0);
  EXPECT_EQ(back->k[2], 7.0);
}

using doc_testing::ClassTag;
using doc_testing::F64;
using doc_testing::Hex;
using doc_testing::I32;
using doc_testing::Str;

// A board material of an older schema: conductivities, no layer, power, then what the schema has.
std::string OldMaterial(std::uint16_t schema, const std::string& tail) {
  return ClassTag("CPcbBoardProps", schema) + I32(1) + F64(0.5) + F64(20.0) + I32(0) + F64(2.0) + tail;
}

TEST(ClassicBoardArchive, OlderMaterialSchemasGetTheirDefaults) {
  const std::string visual = ClassTag("CVisualProps", 0) + I32(0x00FF00);
  struct Case {
    std::uint16_t schema;
    std::string tail;
    double emissivity;
    std::int32_t on;
  } cases[] = {{0, "", 0.9, 1}, {2, visual, 0.9, 1}, {3, visual + F64(0.5) + I32(0), 0.5, 0}};
  for (const Case& c : cases) {
    const auto bytes = Hex(OldMaterial(c.schema, c.tail));
    auto props = board_testing::ReadOwned<CPcbBoardProps>(bytes);
    ASSERT_NE(props, nullptr) << c.schema;
    EXPECT_EQ(props->mode, 1);
    EXPECT_EQ(props->inPlaneConductivity, 20.0);
    EXPECT_EQ(props->power, 2.0);
    EXPECT_EQ(props->emissivity, c.emissivity) << c.schema;
    EXPECT_EQ(props->emissivityOn, c.on) << c.schema;
    ASSERT_TRUE(props->visual) << c.schema;
    // A box of the solid-block kind, coloured from the stored template when there is one.
    EXPECT_NE(dynamic_cast<common::CVisualPropsFaced*>(props->visual.get()), nullptr);
    if (c.schema >= 2) {
      EXPECT_EQ(props->visual->GetColor(), 0x00FF00u);
    }
  }
}

TEST(ClassicBoardArchive, OlderTypeAndInstanceSchemas) {
  // Type schema 0: isotropic 4.0, no appearance stored.
  const std::string type0 = ClassTag("CPcbComp_Box", 0) + Str("R") + I32(0) + F64(0) + F64(0) + F64(0) + F64(0.01) +
                            F64(0.01) + F64(0.002) + F64(0.5) + I32(1) + F64(4.0) + F64(1) + F64(2);
  // Instance schema 1: no appearance either; it takes the type's kinds.
  const std::string instance1 = ClassTag("CPcbCompInstance", 1) + Str("R1") + F64(0.03) + F64(0.04) + I32(1) + I32(0) +
                                I32(0) + F64(0) + ClassTag("CPcbCompInterface", 1) + I32(1) + F64(0.001) + F64(1) + type0;
  auto placed = board_testing::ReadOwned<CPcbCompInstance>(Hex(instance1));
  ASSERT_NE(placed, nullptr);
  ASSERT_TRUE(placed->component);
  EXPECT_EQ(placed->component->k[2], 4.0);
  EXPECT_EQ(placed->component->emissivity, 0.9);
  EXPECT_EQ(placed->component->junctionToCase, 1.0);
  EXPECT_EQ(placed->rotation, 1);
  EXPECT_EQ(placed->GetPower(), 0.5);
  ASSERT_TRUE(placed->visual);
  EXPECT_NE(dynamic_cast<common::CVisualPropsFaced*>(placed->visual.get()), nullptr);
}

TEST(ClassicBoardArchive, IncompleteOrTurnedTooFarIsRefusedWithTheArchiveError) {
  Ref<CPcbObj> pcb = FullBoard();
  const auto good = Bytes(pcb.get());
  auto refused = [](const std::vector<std::uint8_t>& bytes) {
    try {
      Ref<CPcbObj> read(board_testing::Read<CPcbObj>(bytes));
      return false;
    } catch (const common::ArchiveError&) {
      return true;
    }
  };
  EXPECT_FALSE(refused(good));
  pcb->Layout()->components[1]->rotation = 4;
  EXPECT_TRUE(refused(Bytes(pcb.get())));
  pcb->Layout()->components[1]->rotation = 3;
  pcb->Layout()->components[0]->component.reset(nullptr);
  EXPECT_TRUE(refused(Bytes(pcb.get())));
  Ref<CPcbObj> bare = DefaultBoard();
  bare->Layout()->board->material.reset();
  EXPECT_TRUE(refused(Bytes(bare.get())));
  // Cut anywhere: the archive's error, never a crash.
  for (std::size_t n = 0; n < good.size(); n += 7)
    EXPECT_TRUE(refused(std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)))) << n;
}

TEST(ClassicBoardProject, ComponentTypesRoundTripAndPlacedComponentsShareThem) {
  numkit::testing::TempFolder folder{"classic-project"};
  const std::string path = (folder.path() / "boards.hcb").string();
  {
    doc_testing::DocFixture f;
    f.doc.InitNewDocument();
    auto* types = dynamic_cast<CPcbCompsContainer*>(f.doc.GetProjectComponentTypes());
    ASSERT_NE(types, nullptr);
    Ref<CPcbObj> pcb = FullBoard();
    pcb->Layout()->BindComponents(*types);
    EXPECT_EQ(types->GetCount(), 1);
    f.doc.GetRoot()->GetInterior()->AddChild(pcb.get());
    ASSERT_TRUE(f.doc.SaveProject(path));
  }
  doc_testing::DocFixture g;
  ASSERT_TRUE(g.doc.OpenProject(path));
  auto* types = dynamic_cast<CPcbCompsContainer*>(g.doc.GetProjectComponentTypes());
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->GetCount(), 1);
  auto* pcb = dynamic_cast<CPcbObj*>(g.doc.GetRoot()->GetInterior()->FindChildByName("PCB"));
  if (pcb == nullptr)
    for (std::int32_t i = 0; i < g.doc.GetRoot()->GetInterior()->GetChildCount() && pcb == nullptr; ++i)
      pcb = dynamic_cast<CPcbObj*>(g.doc.GetRoot()->GetInterior()->GetChildAt(i));
  ASSERT_NE(pcb, nullptr);
  ASSERT_EQ(pcb->Layout()->components.size(), 2u);
  EXPECT_EQ(pcb->Layout()->components[0]->component.get(), types->GetAt(0));
  EXPECT_EQ(pcb->Layout()->components[1]->component.get(), types->GetAt(0));
}

// The board components library: types saved, loaded and saved again to the same bytes; another
// library's file, a cut one and an unwritable place are refused.
TEST(PcbLibrary, TypesRoundTripAndForeignCutOrUnwritableFilesAreRefused) {
  numkit::testing::TempFolder folder{"pcb-library"};
  const std::string path = (folder.path() / "parts.pcblib").string();
  CPcbLib lib;
  ASSERT_TRUE(lib.New());
  EXPECT_EQ(lib.GetContent()->GetCount(), 0);
  Ref<CPcbComp_Box> chip = Type("QFP", CPcbComp_Box::kSolidBlock, 0.02, 0.02, 0.003);
  chip->power = 1.5;
  lib.GetContent()->entries.push_back(chip);
  lib.GetContent()->entries.push_back(Type("C", CPcbComp_Box::kCylinder, 0.005, 0.005, 0.01));
  lib.modified = 1;
  ASSERT_TRUE(lib.Save(path));
  EXPECT_EQ(lib.modified, 0);
  EXPECT_EQ(lib.untitled, 0);
  const std::string first = common::testing::ReadAll(path);
  EXPECT_EQ(first.substr(0, 20), "Kelvia Library File ");

  CPcbLib back;
  ASSERT_TRUE(back.Load(path));
  ASSERT_EQ(back.GetContent()->GetCount(), 2);
  EXPECT_EQ(back.GetContent()->GetAt(0)->name, "QFP");
  EXPECT_TRUE(back.GetContent()->GetAt(0)->IsEqual(*chip));
  EXPECT_EQ(back.GetContent()->FindEqual(*lib.GetContent()->GetAt(1)), 1);
  const std::string again = (folder.path() / "again.pcblib").string();
  ASSERT_TRUE(back.Save(again));
  EXPECT_EQ(common::testing::ReadAll(again), first);

  // A materials library has the same header but other content.
  CMaterialsLib materials;
  materials.New();
  const std::string mtq = (folder.path() / "materials.mtq").string();
  ASSERT_TRUE(materials.Save(mtq));
  CPcbLib foreign;
  EXPECT_FALSE(foreign.Load(mtq));
  EXPECT_FALSE(foreign.HasContent());
  const std::string cut = (folder.path() / "cut.pcblib").string();
  std::ofstream(cut, std::ios::binary) << first.substr(0, first.size() - 7);
  EXPECT_FALSE(foreign.Load(cut));
  EXPECT_FALSE(foreign.HasContent());
  back.modified = 1;
  EXPECT_FALSE(back.Save((folder.path() / "no-folder" / "x.pcblib").string()));
  EXPECT_EQ(back.modified, 1);
}

}  // namespace
}  // namespace modeller
