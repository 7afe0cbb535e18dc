#include <gtest/gtest.h>

#include <cmath>

#include "modeller/document/core/object_roles.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {
namespace {

using doc_testing::DocFixture;

// A document with a model of 6 x 3.5 x 6 m (a small room: y is up).
struct RoomDoc : ::testing::Test {
  RoomDoc() {
    f.app.Preferences().defaultModelSize = {6.0, 3.5, 6.0};
    f.doc.InitNewDocument();
  }
  CGroupObj* Interior() { return f.doc.GetRoot()->GetInterior(); }
  DocFixture f;
};

Ref<CCompObj> PlacedBlock(CGroupObj* parent, std::int32_t geom, const TPoint3D& size) {
  Ref<CCompObj> c(CreateCompObj(kPropsSBL, geom));
  c->Release();
  c->GetGeometry()->SetSize(size);
  parent->AddChild(c.get());
  return c;
}

void SetSize3(double (&out)[3], double x, double y, double z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

// --- the placement page ---------------------------------------------------------------------

TEST_F(RoomDoc, PlacementSwitchesFollowTheObjectsOwnAxes) {
  // A plate lying in the container's x-z plane: its own z (thickness 0) runs along y.
  Ref<CCompObj> plate = PlacedBlock(Interior(), kGeomRect, {0.4, 0.2, 0.0});
  plate->Transform().RotateQuarterTurns(0, 1);
  ASSERT_TRUE(f.doc.SetCurrentObject(plate.get(), false, false, true));
  PlacementEditState s;
  f.doc.GetPlacementEditState(s, false);
  using Row = std::array<bool, 12>;
  EXPECT_EQ(s.enabled, (Row{true, true, false, true, true, false, false, true, false, true, true, true}));
  EXPECT_NEAR(s.box.xmax - s.box.xmin, 0.4, 1e-12);
  EXPECT_NEAR(s.box.ymax - s.box.ymin, 0.0, 1e-12);
  // In the container's axes the flat one is the second.
  f.doc.GetPlacementEditState(s, true);
  EXPECT_EQ(s.enabled, (Row{true, false, true, true, false, false, false, true, false, true, true, true}));
  // A fixed size leaves the position; a fixed position leaves nothing, not even the box.
  plate->SetFlags(node_flags::kSizeLocked, 0);
  f.doc.GetPlacementEditState(s, false);
  EXPECT_EQ(s.enabled, (Row{true, true, false, false, false, false, false, true, false, true, true, true}));
  plate->SetFlags(node_flags::kPositionLocked, 0);
  f.doc.GetPlacementEditState(s, false);
  EXPECT_EQ(s.enabled, Row{});
  EXPECT_EQ(s.box.xmax, 0.0);
  // The active container itself offers nothing either.
  ASSERT_TRUE(f.doc.SetCurrentObject(f.doc.GetRoot(), false, false, true));
  f.doc.GetPlacementEditState(s, false);
  EXPECT_EQ(s.enabled, Row{});
}

// --- editing several selected objects ------------------------------------------------------

struct TunedGroup : CGroupObj, ISelectedPropertiesRole {
  explicit TunedGroup(int v) : setting(v) {}
  CNodeObj* Clone() const override { return new TunedGroup(*this); }
  bool CopySelectedPropertiesFrom(CNodeObj* source) override {
    auto* other = dynamic_cast<TunedGroup*>(source);
    if (other == nullptr) return false;
    setting = other->setting;
    return true;
  }
  int setting;
};

TEST_F(RoomDoc, SelectedObjectsTakeTheFirstsSettingsAndCancelGivesThemBack) {
  Ref<TunedGroup> a(new TunedGroup(1)), b(new TunedGroup(2)), c(new TunedGroup(3));
  for (TunedGroup* g : {a.get(), b.get(), c.get()}) Interior()->AddChild(g);
  f.doc.SetSelection({a.get(), b.get(), c.get()});
  a->setting = 10;
  f.doc.ApplyToSelection();
  EXPECT_EQ(b->setting, 10);
  EXPECT_EQ(c->setting, 10);
  EXPECT_EQ(f.doc.SelectionBackupCount(), 3u);
  // A second Apply keeps the copies of the first.
  a->setting = 20;
  f.doc.ApplyToSelection();
  EXPECT_EQ(c->setting, 20);
  f.doc.RestoreSelection();
  EXPECT_EQ(a->setting, 20);
  EXPECT_EQ(b->setting, 2);
  EXPECT_EQ(c->setting, 3);
  f.doc.DiscardSelectionState();
  EXPECT_EQ(f.doc.SelectionCount(), 0u);
  EXPECT_EQ(f.doc.SelectionBackupCount(), 0u);
}

TEST_F(RoomDoc, ASelectedObjectDeletedDuringTheDialogStaysValidUntilDiscarded) {
  auto* a = new TunedGroup(1);
  auto* b = new TunedGroup(2);
  Interior()->AddChild(a);  // the tree holds the only reference
  Interior()->AddChild(b);
  f.doc.SetSelection({a, b});
  f.doc.ApplyToSelection();
  f.doc.DetachObject(b, true);  // the tree lets go of it
  a->setting = 7;
  f.doc.ApplyToSelection();  // under the sanitizers: no use after free
  EXPECT_EQ(b->setting, 7);
  f.doc.RestoreSelection();
  EXPECT_EQ(b->setting, 2);
  f.doc.DiscardSelectionState();
}

// --- new grid zones and data-centre units ---------------------------------------------------

TEST_F(RoomDoc, GridZonesArePlacedAtTheOriginOnlyInBuildMode) {
  Ref<CGroupObj> plain(new CGroupObj), htc(new CGroupObj), refused(new CGroupObj);
  plain->Transform().Trans = {1, 2, 3};
  ASSERT_TRUE(f.doc.PlaceNewGridZone(plain.get(), 0));
  ASSERT_TRUE(f.doc.PlaceNewGridZone(htc.get(), 1));
  EXPECT_EQ(plain->GetParent(), Interior());
  EXPECT_EQ(plain->GetTransform(), common::CTransform{});
  ASSERT_NE(plain->GetObjectGrid(), nullptr);
  ASSERT_NE(htc->GetObjectGrid(), nullptr);
  EXPECT_EQ(plain->GetObjectGrid()->GetGrdType(), 0);
  EXPECT_EQ(htc->GetObjectGrid()->GetGrdType(), 1);
  EXPECT_EQ(plain->GetName(), "Comp-1");
  EXPECT_EQ(htc->GetName(), "Comp-2");
  ASSERT_TRUE(f.doc.SetEditModeQuiet(1));
  EXPECT_FALSE(f.doc.PlaceNewGridZone(refused.get(), 0));
  EXPECT_EQ(refused->GetParent(), nullptr);
}

struct FakeUnit : CCompObj, IDataCentreRole {
  FakeUnit(std::int32_t m, bool tile) : mode(m), floor_tile(tile) {
    SetGeometry(CreateCompGeom(kGeomBox));
    SetProps(CreateModelProps(kPropsSBL));
  }
  std::int32_t GetPlacementMode() const override { return mode; }
  bool IsFloorTile() const override { return floor_tile; }
  std::int32_t mode;
  bool floor_tile;
};

TEST_F(RoomDoc, DataCentreUnitsStandOnTheFloorOrHangFromTheCeiling) {
  struct Case {
    std::int32_t mode;
    bool raised_floor, drop_ceiling;
    double y;
  } cases[] = {
      {0, true, true, 0.6},   // on the raised floor
      {0, false, true, 0.0},  // on the ground
      {1, true, true, 3.0},   // on the drop ceiling above the raised floor
      {2, true, true, 2.8},   // hanging below it
      {1, false, false, 3.5}, // no ceiling: the enclosure's height
      {2, false, false, 3.3},
      {7, true, true, 1.25},  // other modes keep the height
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    CRoomSettings& room = *f.doc.GetRoomSettings();
    room.raisedFloor = k.raised_floor;
    room.floorHeight = 0.6;
    room.dropCeiling = k.drop_ceiling;
    room.ceilingHeight = 2.4;
    CDocHistory& h = *f.doc.GetDocHistory();
    h.lastWasDataCentre = false;
    SetSize3(h.modelSize, 0.6, 0.2, 1.0);
    h.modelPlacement.Trans = {1.0, 1.25, 1.5};
    Ref<FakeUnit> unit(new FakeUnit(k.mode, false));
    ASSERT_TRUE(f.doc.PlaceNewObject(unit.get()));
    EXPECT_NEAR(unit->GetTransform().Trans[1], k.y, 1e-12);
    EXPECT_EQ(unit->GetTransform().Trans[0], 1.0);
    // The turn of the (non-unit) object before does not carry over.
    EXPECT_EQ(unit->GetTransform().Rot, common::TAxisRotation{});
  }
}

TEST_F(RoomDoc, FloorTilesSnapToTheTileGridAndUnitsKeepTheTurnOfTheUnitBefore) {
  CDocHistory& h = *f.doc.GetDocHistory();
  h.modelPlacement.Trans = {1.0, 0.0, 1.5};
  Ref<FakeUnit> tile(new FakeUnit(0, true));
  ASSERT_TRUE(f.doc.PlaceNewObject(tile.get()));
  EXPECT_NEAR(tile->GetTransform().Trans[0], 2 * 0.6096, 1e-12);
  EXPECT_NEAR(tile->GetTransform().Trans[2], 2 * 0.6096, 1e-12);
  // A unit turned by the user: the next one comes turned the same way.
  tile->Transform().RotateQuarterTurns(1, 1);
  f.doc.RememberPlacement(tile.get());
  EXPECT_TRUE(h.lastWasDataCentre);
  Ref<FakeUnit> next(new FakeUnit(0, false));
  ASSERT_TRUE(f.doc.PlaceNewObject(next.get()));
  EXPECT_EQ(next->GetTransform().Rot, tile->GetTransform().Rot);
}

struct FakeArray : CGroupObj, IOriginPlacedRole {};
struct FakePackage : CCompObj, IPackageDataRole {
  FakePackage() {
    SetGeometry(CreateCompGeom(kGeomBox));
    SetProps(CreateModelProps(kPropsSBL));
  }
  bool ChildTakesPackageName(const CNodeObj*) const override { return false; }
  bool HasResistorModelLayout() const override { return false; }
};

// A package of parts (a group), its layout's answers set by the test.
struct FakeChip : CGroupObj, IPackageDataRole {
  bool ChildTakesPackageName(const CNodeObj*) const override { return takes_name; }
  bool HasResistorModelLayout() const override { return resistor_model; }
  bool takes_name = true, resistor_model = false;
};

// Without a board under the current object a package lies on the floor, its thickness (its own
// z) upright against gravity, in the middle of the floor; gravity along -x lays it on the x = max
// wall... against the pull: on the wall gravity points at.
TEST_F(RoomDoc, ArraysStartAtTheOriginAndPackagesLieFlatOnTheFloor) {
  CDocHistory& h = *f.doc.GetDocHistory();
  h.modelPlacement.Trans = {1.0, 1.0, 1.0};
  Ref<FakeArray> array(new FakeArray);
  ASSERT_TRUE(f.doc.PlaceNewObject(array.get()));
  EXPECT_EQ(array->GetTransform().Trans, (std::array<double, 3>{0, 0, 0}));
  SetSize3(h.modelSize, 0.04, 0.03, 0.003);
  const double model[3] = {6.0, 3.5, 6.0};
  struct Case {
    double gravity[3];
    int up;          // the axis the package's thickness lies along
    double bottom;   // where its face towards gravity lies
    bool at_max;     // that face is its box's maximum on the axis
  } cases[] = {{{0, -9.81, 0}, 1, 0.0, false}, {{9.81, 0, 0}, 0, 6.0, true}, {{0, 0, -1}, 2, 0.0, false}};
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) f.doc.GetGlobalSettings()->fGVector[k] = c.gravity[k];
    Ref<FakePackage> chip(new FakePackage);
    ASSERT_TRUE(f.doc.PlaceNewObject(chip.get()));
    TBox3D box;
    chip->GetBounds(box, common::CTransform{});
    EXPECT_EQ(chip->GetTransform().InverseAxisIndex(2), c.up);
    EXPECT_NEAR(box.max(c.up) - box.min(c.up), 0.003, 1e-12) << c.up;
    EXPECT_NEAR(c.at_max ? box.max(c.up) : box.min(c.up), c.bottom, 1e-12) << c.up;
    for (int axis = 0; axis < 3; ++axis)
      if (axis != c.up) EXPECT_NEAR((box.min(axis) + box.max(axis)) / 2, model[axis] / 2, 1e-9) << axis;
  }
}

TEST_F(RoomDoc, APackageOfOnePartNamesThePartToo) {
  struct Case {
    int parts;
    bool takes_name;
    const char* first_part_name;
  } cases[] = {{1, true, "U7"}, {1, false, "Die"}, {2, true, "Die"}};
  for (const Case& k : cases) {
    Ref<FakeChip> chip(new FakeChip);
    chip->takes_name = k.takes_name;
    chip->SetName("Chip" + std::to_string(k.parts) + (k.takes_name ? "a" : "b"));
    for (int i = 0; i < k.parts; ++i) PlacedBlock(chip.get(), kGeomBox, {0.01, 0.01, 0.001})->SetName(i ? "Lid" : "Die");
    Interior()->AddChild(chip.get());
    ASSERT_TRUE(f.doc.SetCurrentObject(chip.get(), false, false, true));
    ASSERT_TRUE(f.doc.RenameCurrentObject("U7"));
    EXPECT_EQ(chip->GetChildAt(0)->GetName(), k.first_part_name) << k.parts << k.takes_name;
    ASSERT_TRUE(f.doc.RenameCurrentObject("done" + std::to_string(k.parts) + (k.takes_name ? "a" : "b")));
  }
}

TEST_F(RoomDoc, APastedResistorModelPackageNamesItsUnnamedPart) {
  f.doc.GetDocHistory()->name = "R-4";
  for (bool resistor_model : {true, false}) {
    Ref<FakeChip> chip(new FakeChip);
    chip->resistor_model = resistor_model;
    PlacedBlock(chip.get(), kGeomBox, {0.01, 0.01, 0.001})->SetName("");
    ASSERT_TRUE(f.doc.PlacePastedObject(chip.get(), true, ""));
    EXPECT_EQ(chip->GetChildAt(0)->GetName(), resistor_model ? "R-4" : "") << resistor_model;
    EXPECT_EQ(f.doc.GetDocHistory()->name, "R-4");  // a paste leaves the remembered name
  }
}

TEST_F(RoomDoc, ResizingAPackageAlsoAnnouncesATreeChange) {
  doc_testing::RecordingListener listener;
  f.doc.DocListeners().Add(&listener);
  Ref<FakePackage> chip(new FakePackage);
  Ref<CCompObj> block = PlacedBlock(Interior(), kGeomBox, {0.1, 0.1, 0.1});
  Interior()->AddChild(chip.get());
  const double size[3] = {0.02, 0.02, 0.002};
  for (CNodeObj* node : {static_cast<CNodeObj*>(chip.get()), static_cast<CNodeObj*>(block.get())}) {
    ASSERT_TRUE(f.doc.SetCurrentObject(node, false, false, true));
    listener.calls.clear();
    ASSERT_TRUE(f.doc.SetCurrentObjectSize(size));
    ASSERT_FALSE(listener.calls.empty());
    EXPECT_EQ(listener.calls.back().hint, node == chip.get() ? 0x22400u : 0x22000u);
  }
  f.doc.DocListeners().Remove(&listener);
}

}  // namespace
}  // namespace modeller
