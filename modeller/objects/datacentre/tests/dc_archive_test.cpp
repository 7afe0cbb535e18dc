// The units' archive forms: every kind written, read and written again byte for byte, the older
// forms as the older versions wrote them, damaged bytes refused, and a project holding every kind.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/archive/archive_error.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/testing/archive_round_trip.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tests/dc_test_room.hpp"
#include "modeller/objects/datacentre/tests/dc_testing.hpp"
#include "modeller/objects/datacentre/tile.hpp"
#include "solver/numkit/testing/numkit_testing/temp_folder.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_archive_test {
namespace {

using common::ArchiveCause;
using common::ArchiveError;
using modeller::testing::Load;
using modeller::testing::Store;

// One unit of each kind, away from its defaults where its form has something to show.
std::vector<Ref<CCoolMdl>> EveryKind() {
  std::vector<Ref<CCoolMdl>> units;
  Ref<CCoolDevice> device(new CCoolDevice);
  device->Layout()->deviceType = 15;
  device->Layout()->SetTypeDefaults();
  device->Layout()->status = 1;
  device->SetName("Overhead");
  Ref<CCRAC> crac(new CCRAC);
  crac->Layout()->turningVane = true;
  crac->Layout()->ductHeight = 0.25;
  crac->Layout()->inlets.push_back({0, dc_sides::kFront, 0.1, 0.2, 0.3, 0.4, 0.25});
  Ref<CRack> rack(new CRack);
  rack->Layout()->Servers = {{kRackServer, 1, 0.5, 0.1, 8, 900}, {kRackBlanking, 0, 0.25, 0, 11.1111, 0},
                             {kRackOpen, 0, 0.5, 0, 11.1111, 0}};
  rack->Layout()->HasCableCutout = true;
  rack->Layout()->HasExhaustDuct = true;
  rack->Layout()->DuctA = rack->Layout()->DuctB = 0.3;
  Ref<CTile> tile(new CTile);
  tile->Layout()->tileType = tile_types::kCustom;
  tile->Layout()->placement = 1;
  for (CCoolMdl* unit : std::initializer_list<CCoolMdl*>{device.get(), crac.get(), rack.get(), tile.get()}) {
    unit->Rebuild();
    units.emplace_back(unit);
  }
  return units;
}

TEST(DCArchive, EveryKindRoundTripsByteForByte) {
  for (const Ref<CCoolMdl>& unit : EveryKind()) {
    const std::string kind = unit->runtimeClass().name;
    const auto bytes = Store(unit.get());
    Ref<CCoolMdl> back = Load<CCoolMdl>(bytes);
    ASSERT_TRUE(back) << kind;
    EXPECT_EQ(back->runtimeClass().name, kind);
    EXPECT_TRUE(back->IsEqual(*unit)) << kind;
    EXPECT_EQ(back->GetChildCount(), unit->GetChildCount()) << kind;
    EXPECT_TRUE(Store(back.get()) == bytes) << kind;
  }
  const auto units = EveryKind();
  Ref<CCoolMdl> crac_back = Load<CCoolMdl>(Store(units[1].get()));
  EXPECT_TRUE(static_cast<CCRAC&>(*crac_back).Layout()->IsSameAs(*static_cast<CCRAC&>(*units[1]).Layout()));
  Ref<CCoolMdl> rack_back = Load<CCoolMdl>(Store(units[2].get()));
  EXPECT_TRUE(static_cast<CRack&>(*rack_back).Layout()->IsSameAs(*static_cast<CRack&>(*units[2]).Layout()));
  Ref<CCoolMdl> tile_back = Load<CCoolMdl>(Store(units[3].get()));
  EXPECT_TRUE(static_cast<CTile&>(*tile_back).Layout()->IsSameAs(*static_cast<CTile&>(*units[3]).Layout()));
}

// A unit stored with a value past its range is refused naming the unit and the field; at the
// range's edge it reads.
TEST(DCArchive, AStoredValueOutOfItsRangeIsRefusedNamingTheUnit) {
  struct Case {
    const char* what;
    std::size_t unit;  // of EveryKind: 1 CRAC, 2 rack, 3 tile
    void (*change)(CCoolMdl&);
    const char* refused;  // null: reads
  };
  const Case cases[] = {
      {"tile fully open", 3, [](CCoolMdl& u) { static_cast<CTile&>(u).Layout()->percentOpen = 100; }, nullptr},
      {"tile past fully open", 3, [](CCoolMdl& u) { static_cast<CTile&>(u).Layout()->percentOpen = 100.5; },
       "Percent open 100.5 is outside 0 .. 100"},
      {"negative heat load", 2, [](CCoolMdl& u) { static_cast<CRack&>(u).Layout()->Servers[0].HeatLoad = -1000; },
       "Equipment heat load -1000 is outside 0 .. 1e+09"},
      {"rack 1e306 m of equipment", 2, [](CCoolMdl& u) { static_cast<CRack&>(u).Layout()->Servers[0].Height = 1e306; },
       "Equipment height 1e+306 is outside 0 .. 10000"},
      {"negative opening width", 1, [](CCoolMdl& u) { static_cast<CCRAC&>(u).Layout()->inlets[0].width = -0.3; },
       "Opening width -0.3 is outside 0 .. 10000"},
      {"negative unit size", 1, [](CCoolMdl& u) { static_cast<CCRAC&>(u).Layout()->sizeX = -1; },
       "Size X -1 is outside 0 .. 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Ref<CCoolMdl>> units = EveryKind();
    CCoolMdl& unit = *units[c.unit];
    unit.SetName("Unit 7");
    c.change(unit);
    const auto bytes = Store(&unit);
    if (c.refused == nullptr) {
      EXPECT_TRUE(Load<CCoolMdl>(bytes));
      continue;
    }
    try {
      Load<CCoolMdl>(bytes);
      ADD_FAILURE() << "read";
    } catch (const ArchiveError& e) {
      EXPECT_EQ(common::RefusalText(e), std::string("Object \"Unit 7\": ") + c.refused);
    }
  }
}

TEST(DCArchive, LayoutsCompareTheirBaseFieldsExactly) {
  CCRACLayout a, b;
  EXPECT_TRUE(a.IsEqual(b));
  b.ductHeight = 1;  // not a base field
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_FALSE(a.IsSameAs(b));
  a.opSupplyT = b.opSupplyT = NAN;
  EXPECT_FALSE(a.IsEqual(b));
}

// Damaged bytes: every cut of a stored unit and a flipped byte in each of its places end in the
// archive's error (or, for a flip that leaves a valid form, in a unit), never in a crash.
TEST(DCArchive, CutAndFlippedBytesAreRefused) {
  for (const Ref<CCoolMdl>& unit : EveryKind()) {
    const auto bytes = Store(unit.get());
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
      const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_THROW(Load<CCoolMdl>(part), ArchiveError) << unit->runtimeClass().name << " cut at " << cut;
    }
    for (std::size_t at = 0; at < bytes.size(); at += 5) {
      auto flipped = bytes;
      flipped[at] ^= 0xA5;
      try {
        Load<CCoolMdl>(flipped);
      } catch (const ArchiveError&) {
      }
    }
  }
}

TEST(DCArchive, ALayoutOfAnotherKindIsRefused) {
  Ref<CRack> rack(new CRack);
  rack->SetLayout(new CTileLayout);
  try {
    Load<CCoolMdl>(Store(rack.get()));
    FAIL() << "a rack over a tile's layout loaded";
  } catch (const ArchiveError& e) {
    EXPECT_EQ(e.cause(), ArchiveCause::BadClass);
  }
}

// The older forms, field by field: the layout's class tag with the schema that version wrote,
// the base tags and fields, then the kind's own.
class OldDcLayout {
 public:
  OldDcLayout(const ClassInfo& kind, std::uint32_t schema) : info_{kind.name, kind.base, schema, true, nullptr}, ar_(sink_, "old") {
    common::WriteClassTag(ar_, info_);
    common::WriteClassTag(ar_, CCoolMdlLayout::kClass);
    common::WriteClassTag(ar_, CObjLayout::kClass);
    for (double v : {1.0, 2.0, 3.0}) ar_.writeF64(v);  // z, y, x
    ar_.writeU8(1);
    ar_.writeU8(0);
    for (double v : {3.3, 2.0, 297.0, 288.0, 297.0, 295.0, 30000.0, 28000.0}) ar_.writeF64(v);
    ar_.writeU8(0);
    ar_.writeF64(288.0);
    ar_.writeU8(0);
    ar_.writeF64(297.0);
    ar_.writeU32(0x123456);
  }
  common::Archive& ar() { return ar_; }
  std::vector<std::uint8_t> Bytes() { return sink_.take(); }

 private:
  ClassInfo info_;
  common::MemorySink sink_;
  common::Archive ar_;
};

template <class Layout>
Ref<Layout> ReadLayout(std::vector<std::uint8_t> bytes) {
  Ref<Layout> layout = Load<Layout>(bytes);
  EXPECT_TRUE(layout);
  return layout;
}

TEST(DCArchive, OldCracKeepsItsInletRectanglesAndBlowsOutUnderneath) {
  OldDcLayout old(CCRACLayout::kClass, 0);
  old.ar().writeF64(0.5);  // duct height
  old.ar().writeU8(1);     // turning vanes
  old.ar().writeF64(0.1);  // alpha
  old.ar().writeI32(2);
  for (double v : {0.1, 0.2, 0.3, 0.4, 1.1, 0.2, 0.3, 0.4}) old.ar().writeF64(v);
  old.ar().writeU8(0);  // auto duct height
  Ref<CCRACLayout> l = ReadLayout<CCRACLayout>(old.Bytes());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->sizeX, 3.0);
  EXPECT_EQ(l->colour, 0x123456u);
  EXPECT_EQ(l->inlets, (CFlowArray{{0, dc_sides::kTop, 0.1, 0.2, 0.3, 0.4}, {0, dc_sides::kTop, 1.1, 0.2, 0.3, 0.4}}));
  EXPECT_EQ(l->outlets, (CFlowArray{{1, dc_sides::kBottom, 0, 0, 3.0, 1.0}}));
  EXPECT_TRUE(l->turningVane);
  EXPECT_FALSE(l->autoDuctHeight);
}

void WriteRackFields(common::Archive& ar, double duct_height, bool old_entry) {
  for (double v : {0.1, 0.2, 0.3, 0.4, duct_height, 300.0}) ar.writeF64(v);
  ar.writeI32(0x12);
  ar.writeU8(1);
  ar.writeF64(50);
  ar.writeU8(1);
  ar.writeF64(0.05);
  ar.writeI32(2);
  if (old_entry) {
    ar.writeI32(kRackServer);  // the first form: the kind, then three reals
  } else {
    ar.writeI32(10);
    ar.writeI32(kRackServer);
  }
  for (double v : {1.0, 0.2, 500.0}) ar.writeF64(v);
  if (!old_entry) ar.writeI32(1);
  ar.writeI32(11);
  ar.writeI32(kRackOpen);
  for (double v : {0.5, 0.0, 0.0}) ar.writeF64(v);
  ar.writeI32(0);
  ar.writeF64(9.5);
}

TEST(DCArchive, OldRacksReadTheirSchemaAndOldEntries) {
  struct Case {
    std::uint32_t schema;
    double duct_height;
    bool old_entry;
    bool exhaust;
    double door, percent_open;
  } cases[] = {
      {0, 0.3, true, true, 0.14224, 20},    // the duct was there when it had a height
      {0, 0, false, false, 0.14224, 20},
      {1, 0.3, true, false, 0.14224, 20},
      {2, 0.3, false, true, 0.2, 20},
      {3, 0.3, false, true, 0.2, 35},
  };
  for (const Case& c : cases) {
    OldDcLayout old(CRackLayout::kClass, c.schema);
    WriteRackFields(old.ar(), c.duct_height, c.old_entry);
    if (c.schema >= 1) old.ar().writeU8(c.exhaust ? 1 : 0);
    if (c.schema >= 2) old.ar().writeF64(c.door);
    if (c.schema >= 3) old.ar().writeF64(c.percent_open);
    Ref<CRackLayout> l = ReadLayout<CRackLayout>(old.Bytes());
    ASSERT_TRUE(l) << c.schema;
    ASSERT_EQ(l->Servers.size(), 2u);
    EXPECT_EQ(l->Servers[0], (RackServer{kRackServer, c.old_entry ? 0 : 1, 1.0, 0.2, 11.1111, 500.0})) << c.schema;
    EXPECT_EQ(l->Servers[1], (RackServer{kRackOpen, 0, 0.5, 0, 9.5, 0})) << c.schema;
    EXPECT_EQ(l->HasExhaustDuct, c.exhaust) << c.schema;
    EXPECT_EQ(l->RearDoorThickness, c.door) << c.schema;
    EXPECT_EQ(l->CableCutoutPercentOpen, c.percent_open) << c.schema;
    EXPECT_EQ(l->FlowConfiguration, 0x12);
  }
}

TEST(DCArchive, OldTileLiesInTheFloor) {
  OldDcLayout old(CTileLayout::kClass, 0);
  old.ar().writeI32(tile_types::kCutout);
  for (double v : {30.0, 50.0}) old.ar().writeF64(v);
  old.ar().writeU8(1);
  for (double v : {0.02, 20.0}) old.ar().writeF64(v);
  CDependentPropImpl(0.4).WriteArchive(old.ar());
  Ref<CTileLayout> l = ReadLayout<CTileLayout>(old.Bytes());
  ASSERT_TRUE(l);
  EXPECT_EQ(l->placement, 0);
  EXPECT_EQ(l->tileType, tile_types::kCutout);
  EXPECT_EQ(l->tileFlow.GetIndependentValue(), 0.4);
}

TEST(DCArchive, AProjectHoldingEveryKindSavesAndOpensEqual) {
  numkit::testing::TempFolder folder{"dc-project"};
  const std::string first = (folder.path() / "first.hcb").string(), second = (folder.path() / "second.hcb").string();
  doc_testing::DocFixture made;
  made.doc.InitNewDocument();
  const double size[3] = {6, 3, 6};
  made.doc.ResizeModel(size, nullptr, false);
  std::vector<std::string> names;
  double x = 0.2;
  for (const Ref<CCoolMdl>& unit : EveryKind()) {
    unit->SetName(unit->runtimeClass().name);
    unit->Transform().Trans = {x, 0, 1};
    x += 1.5;
    made.doc.GetRoot()->GetInterior()->AddChild(unit.get());
    unit->Rebuild();
    names.push_back(unit->GetName());
  }
  ASSERT_TRUE(made.doc.SaveProject(first));
  doc_testing::DocFixture opened;
  ASSERT_TRUE(opened.doc.OpenProject(first));
  for (const std::string& name : names) {
    CNodeObj* was = made.doc.GetRoot()->GetInterior()->FindChildByName(name);
    CNodeObj* now = opened.doc.GetRoot()->GetInterior()->FindChildByName(name);
    ASSERT_NE(now, nullptr) << name;
    EXPECT_EQ(now->runtimeClass().name, name);
    if (auto* rack = dynamic_cast<CRack*>(now)) {
      // Projects of this version still get their racks rebuilt on opening (new ids for the
      // generated children): the rack's own form and its children's names are what come back.
      EXPECT_TRUE(rack->Layout()->IsSameAs(*static_cast<CRack*>(was)->Layout()));
      EXPECT_EQ(dc_testing::ChildNames(*rack), dc_testing::ChildNames(*static_cast<CRack*>(was)));
      continue;
    }
    EXPECT_TRUE(now->IsEqual(*was)) << name;
  }
  ASSERT_TRUE(opened.doc.SaveProject(second));
  doc_testing::DocFixture again;
  ASSERT_TRUE(again.doc.OpenProject(second));
  EXPECT_EQ(again.doc.GetRoot()->GetInterior()->GetChildCount(), opened.doc.GetRoot()->GetInterior()->GetChildCount());
}

// A unit whose parts reach behind its origin (the CRAC's duct down through the raised floor)
// opens where it stood, and a rebuild of the opened unit (its dialog's OK) leaves every part in
// its place: the load's group normalisation once moved such a unit's origin to its parts' corner,
// so the rebuild put the parts back relative to the moved origin.
TEST(DCArchive, AReopenedUnitStandsWhereItStoodAndARebuildLeavesItThere) {
  numkit::testing::TempFolder folder{"dc-reopen"};
  const std::string path = (folder.path() / "room.hcb").string();
  doc_testing::DocFixture made;
  made.doc.InitNewDocument();
  dc_testing::FurnishTestRoom(made.doc);
  ASSERT_TRUE(made.doc.SaveProject(path));
  doc_testing::DocFixture opened;
  ASSERT_TRUE(opened.doc.OpenProject(path));
  const auto part_boxes = [](CNodeObj& unit) {
    std::vector<std::array<double, 6>> boxes;
    CGroupObj& group = *unit.AsGroupObj();
    for (std::int32_t i = 0; i < group.GetChildCount(); ++i) {
      TBox3D box;
      group.GetChildAt(i)->GetBounds(box, unit.GetTransform());
      boxes.push_back({box.xmin, box.ymin, box.zmin, box.xmax, box.ymax, box.zmax});
    }
    return boxes;
  };
  for (const char* name : {"CRAC A", "Rack A", "Cooler 0"}) {
    SCOPED_TRACE(name);
    CNodeObj* was = made.doc.GetRoot()->GetInterior()->FindChildByName(name);
    CNodeObj* now = opened.doc.GetRoot()->GetInterior()->FindChildByName(name);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->GetTransform().Trans, was->GetTransform().Trans);
    const auto before = part_boxes(*was);
    EXPECT_EQ(part_boxes(*now), before);
    now->AsParametric()->Rebuild();
    EXPECT_EQ(part_boxes(*now), before) << "after a rebuild";
  }
}

}  // namespace
}  // namespace modeller::dc_archive_test
