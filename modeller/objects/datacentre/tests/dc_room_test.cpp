// The room builder: the raised floor and the drop ceiling as components of fixed ids, the room's
// objects lifted onto the floor, the units rebuilt for the room, and the model's resize running it.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"
#include "modeller/objects/datacentre/tile.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_room_test {
namespace {

struct RoomDoc {
  doc_testing::DocFixture f;
  CKelviaDoc& doc = f.doc;
  RoomDoc() {
    InstallDataCentreServices(f.app.Services());
    doc.InitNewDocument();
    const double size[3] = {8, 3.6576, 6};
    doc.ResizeModel(size, nullptr, false);
  }
  CRoomSettings& Room() { return *doc.GetRoomSettings(); }
  CGroupObj& Interior() { return *doc.GetRoot()->GetInterior(); }
  void Build(double previous_floor) {
    const double keep[3] = {0, 0, 0};
    BuildRoom(doc, keep, previous_floor);
  }
  CCompObj* Sheet(const GUID& id) {
    CNodeObj* node = doc.FindObjectById(id);
    return node != nullptr ? node->AsCompObj() : nullptr;
  }
  int Count(const char* name) {
    int n = 0;
    for (std::int32_t i = 0; i < Interior().GetChildCount(); ++i) n += Interior().GetChildAt(i)->GetName() == name;
    return n;
  }
};

TEST(RoomBuilder, LeakyFloorsAndCeilings) {
  struct Case {
    double leakage;
    std::int32_t kind;
    double ratio, loss;
  } cases[] = {
      {0.2, kPropsPPR, 0.002, 14000000},
      {0.005, kPropsPLT, 0, 0},
      // Wide open: the solver takes ratios below 1 only.
      {100, kPropsPPR, 0.999, 2.8 / (0.999 * 0.999) / 0.05},
  };
  for (const Case& c : cases) {
    RoomDoc r;
    r.Room().raisedFloor = 1;
    r.Room().floorHeight = 0.6;
    r.Room().floorLeakage = c.leakage;
    r.Build(0);
    CCompObj* floor = r.Sheet(kRoomFloorId);
    ASSERT_NE(floor, nullptr) << c.leakage;
    EXPECT_EQ(r.Interior().GetChildAt(0), floor);
    EXPECT_EQ(floor->GetName(), "Floor");
    ASSERT_EQ(floor->GetProps()->GetKind(), c.kind) << c.leakage;
    if (auto* sheet = dynamic_cast<CProps_PPR*>(floor->GetProps())) {
      EXPECT_EQ(sheet->objectType, CProps_PPR::kCustom);
      EXPECT_NEAR(sheet->customOpenRatio, c.ratio, 1e-15) << c.leakage;
      EXPECT_NEAR(sheet->inertialResistance, c.loss, c.loss * 1e-12) << c.leakage;
      EXPECT_EQ(sheet->thickness, 0.05);
    }
    EXPECT_NEAR(floor->GetTransform().Trans[1], 0.6, 1e-15);  // lifted with everything else
    double size[3];
    floor->GetSize(size);
    EXPECT_EQ(size[0], 8);
    EXPECT_EQ(size[1], 6);
  }
}

TEST(RoomBuilder, CeilingIsSecondFloorsStayOneAndAHiddenFloorStaysHidden) {
  RoomDoc r;
  r.Room().raisedFloor = 1;
  r.Room().floorHeight = 0.6;
  r.Room().dropCeiling = 1;
  r.Build(0);
  ASSERT_NE(r.Sheet(kRoomCeilingId), nullptr);
  EXPECT_EQ(r.Interior().GetChildAt(1), r.Sheet(kRoomCeilingId));
  EXPECT_NEAR(r.Sheet(kRoomCeilingId)->GetTransform().Trans[1], 3.0384, 1e-12);
  EXPECT_TRUE(r.Sheet(kRoomFloorId)->HasFlags(0x800));
  r.Sheet(kRoomFloorId)->SetFlags(node_flags::kHidden, 0);
  r.Build(0.6);
  EXPECT_EQ(r.Count("Floor"), 1);
  EXPECT_EQ(r.Count("Ceiling"), 1);
  EXPECT_TRUE(r.Sheet(kRoomFloorId)->HasFlags(node_flags::kHidden));
  EXPECT_NEAR(r.Sheet(kRoomFloorId)->GetTransform().Trans[1], 0.6, 1e-12);
  // Both off: neither object, the interior no longer a room.
  r.Room().raisedFloor = r.Room().dropCeiling = 0;
  r.Build(0.6);
  EXPECT_EQ(r.Sheet(kRoomFloorId), nullptr);
  EXPECT_EQ(r.Sheet(kRoomCeilingId), nullptr);
  EXPECT_FALSE(r.Interior().HasFlags(0x800));
}

TEST(RoomBuilder, UnitsRiseWithTheFloorAndDuctsFollowBothSwitches) {
  RoomDoc r;
  Ref<CCRAC> crac(new CCRAC);
  r.Interior().AddChild(crac.get());
  crac->Rebuild();
  Ref<CTile> tile(new CTile);
  tile->Layout()->placement = 1;
  r.Interior().AddChild(tile.get());
  tile->Rebuild();
  const std::int32_t tile_children = tile->GetChildCount();
  const GUID tile_part = tile->GetChildAt(0)->GetId();
  struct Step {
    int floor, ceiling, ducts;
    bool auto_duct;
  } steps[] = {{1, 0, 1, false}, {1, 1, 0, false}, {1, 1, 1, true}};
  double previous = 0;
  for (const Step& s : steps) {
    r.Room().raisedFloor = s.floor;
    r.Room().floorHeight = s.floor != 0 ? 0.6096 : previous;
    r.Room().dropCeiling = s.ceiling;
    r.Room().cracReturnDucts = s.ducts;
    r.Build(previous);
    previous = r.Room().floorHeight;
    EXPECT_EQ(crac->Layout()->autoDuctHeight, s.auto_duct) << s.floor << s.ceiling << s.ducts;
    EXPECT_NEAR(crac->GetTransform().Trans[1], 0.6096, 1e-12);
    EXPECT_EQ(crac->FindChildByName("Duct-0") != nullptr, s.auto_duct);
  }
  EXPECT_NEAR(crac->Layout()->ductHeight, 2.4384 - 1.93, 1e-12);
  // Tiles are not rebuilt by the room.
  EXPECT_EQ(tile->GetChildCount(), tile_children);
  EXPECT_EQ(tile->GetChildAt(0)->GetId(), tile_part);
}

TEST(RoomBuilder, ResizingTheModelRebuildsTheRoomInOneStep) {
  RoomDoc r;
  r.Room().raisedFloor = 1;
  r.Room().floorHeight = 0.3;
  r.Room().dropCeiling = 1;
  r.Build(0);
  const std::int32_t before = r.doc.UndoPosition();
  const double size[3] = {10, 3.6576, 7};
  r.doc.ResizeModel(size, nullptr, false);
  EXPECT_EQ(r.doc.UndoPosition(), before + 1);
  double floor_size[3];
  r.Sheet(kRoomFloorId)->GetSize(floor_size);
  EXPECT_EQ(floor_size[0], 10);
  EXPECT_EQ(floor_size[1], 7);
  EXPECT_EQ(r.Count("Floor"), 1);
  EXPECT_EQ(r.Count("Ceiling"), 1);
  EXPECT_NEAR(r.Sheet(kRoomFloorId)->GetTransform().Trans[1], 0.3, 1e-12);  // no second lift
  // Through the builder with a size: the same, ending with one floor and one ceiling.
  const double bigger[3] = {12, 3.6576, 8};
  BuildRoom(r.doc, bigger, 0.3);
  EXPECT_EQ(r.Count("Floor"), 1);
  EXPECT_EQ(r.Count("Ceiling"), 1);
  r.Sheet(kRoomCeilingId)->GetSize(floor_size);
  EXPECT_EQ(floor_size[0], 12);
}

}  // namespace
}  // namespace modeller::dc_room_test
