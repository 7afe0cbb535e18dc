#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "modeller/checks/component_conflicts.hpp"
#include "modeller/checks/conflict_classes.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/kind_rules.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/flow_source.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/register_datacentre.hpp"

namespace modeller {
namespace {

using check_testing::Box;
using check_testing::CheckFixture;

// The table's orientation: the earlier object's kind is the row.
TEST(ConflictClasses, TableIsReadEarlierRowLaterColumn) {
  static_assert(GetConflictClass(kPropsPLT, kPropsFAN) == kConflictOnTouch);
  static_assert(GetConflictClass(kPropsFAN, kPropsPLT) == kNeverConflict);
  static_assert(GetConflictClass(kPropsSMO, kPropsSBL) == kSpecialTest);
  static_assert(GetConflictClass(kPropsPCM, kPropsPCM) == kConflictOnOverlap);
  for (int k = 0; k < kConflictKinds; ++k) EXPECT_EQ(GetConflictClass(kPropsNUL, k), kNeverConflict) << k;
  EXPECT_EQ(GetConflictClass(-1, kPropsSBL), kNeverConflict);
  EXPECT_EQ(GetConflictClass(kPropsSBL, 29), kNeverConflict);
}

// Pairs of objects in walk order, each judged by its kinds' class and the geometric test.
TEST(ComponentConflicts, PairsByClassAndGeometry) {
  struct Obj {
    std::int32_t kind, geometry;
    TBox3D box;
  };
  struct Case {
    const char* what;
    Obj earlier, later;
    bool conflict;
  };
  const TBox3D block = Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03);
  const TBox3D crossing = Box(0.04, 0.02, 0.02, 0.08, 0.04, 0.04);
  const TBox3D on_face = Box(0.05, 0.02, 0.01, 0.08, 0.04, 0.03);  // meets the block's x face
  const TBox3D cylinder = Box(0.1, 0.02, 0.01, 0.14, 0.06, 0.04);  // axis z, radius 0.02
  const Case cases[] = {
      // Two bodies drawn in one place; one wholly inside the other is a body within a body.
      {"block laid over a block", {kPropsSBL, kGeomBox, block}, {kPropsSBL, kGeomBox, crossing}, true},
      {"block inside a block", {kPropsSBL, kGeomBox, block},
       {kPropsSBL, kGeomBox, Box(0.02, 0.02, 0.015, 0.03, 0.03, 0.025)}, false},
      {"block around a block", {kPropsSBL, kGeomBox, Box(0.02, 0.02, 0.015, 0.03, 0.03, 0.025)},
       {kPropsSBL, kGeomBox, block}, false},
      {"fans in one place", {kPropsFAN, kGeomBox, block}, {kPropsFAN, kGeomBox, block}, true},
      {"fans crossing", {kPropsFAN, kGeomBox, block}, {kPropsFAN, kGeomBox, crossing}, true},
      {"fans face to face", {kPropsFAN, kGeomBox, block}, {kPropsFAN, kGeomBox, on_face}, true},
      {"fan on a block's face", {kPropsSBL, kGeomBox, block}, {kPropsFAN, kGeomBox, on_face}, false},
      {"blocks face to face", {kPropsSBL, kGeomBox, block}, {kPropsSBL, kGeomBox, on_face}, false},
      {"fan touching a plate laid before it", {kPropsPLT, kGeomBox, block}, {kPropsFAN, kGeomBox, on_face}, true},
      {"plate touching a fan laid before it", {kPropsFAN, kGeomBox, block}, {kPropsPLT, kGeomBox, on_face}, false},
      {"empty object inside a block", {kPropsSBL, kGeomBox, block}, {kPropsNUL, kGeomBox, crossing}, false},
      {"block in the cylinder's box corner", {kPropsFAN, kGeomCylinder, cylinder},
       {kPropsSBL, kGeomBox, Box(0.098, 0.018, 0.02, 0.102, 0.022, 0.03)}, false},
      {"block through the cylinder's middle", {kPropsFAN, kGeomCylinder, cylinder},
       {kPropsSBL, kGeomBox, Box(0.11, 0.035, 0.02, 0.13, 0.045, 0.03)}, true},
      {"block across the cylinder's edge", {kPropsFAN, kGeomCylinder, cylinder},
       {kPropsSBL, kGeomBox, Box(0.09, 0.035, 0.02, 0.105, 0.045, 0.03)}, true},
      // A block that covers the whole section holds the cylinder as it holds any object.
      {"block spanning the cylinder", {kPropsFAN, kGeomCylinder, cylinder},
       {kPropsSBL, kGeomBox, Box(0.095, 0.015, 0.02, 0.145, 0.065, 0.03)}, false},
      {"vent spanning the cylinder", {kPropsFAN, kGeomCylinder, cylinder},
       {kPropsEVT, kGeomBox, Box(0.095, 0.015, 0.02, 0.145, 0.065, 0.03)}, true},
      // Convex solids: sharing a face is no conflict, crossing is.
      {"prisms side by side", {kPropsSBL, kGeomPrism, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03)},
       {kPropsSBL, kGeomPrism, Box(0.03, 0.01, 0.01, 0.05, 0.03, 0.03)}, false},
      {"prisms crossing", {kPropsSBL, kGeomPrism, Box(0.01, 0.01, 0.01, 0.03, 0.03, 0.03)},
       {kPropsSBL, kGeomPrism, Box(0.02, 0.01, 0.01, 0.04, 0.03, 0.03)}, true},
      {"submodel holding a block", {kPropsSMO, kGeomBox, block},
       {kPropsSBL, kGeomBox, Box(0.02, 0.02, 0.02, 0.03, 0.03, 0.025)}, false},
      {"block sticking out of a submodel", {kPropsSMO, kGeomBox, block}, {kPropsSBL, kGeomBox, crossing}, true},
  };
  for (const Case& c : cases) {
    CheckFixture f;
    f.Add(c.earlier.kind, c.earlier.box, "First", c.earlier.geometry);
    f.Add(c.later.kind, c.later.box, "Second", c.later.geometry);
    const std::int32_t n = CheckComponentConflicts(*f.grid.GetModelData(), f.Settings());
    EXPECT_EQ(n, c.conflict ? 1 : 0) << c.what;
    const auto conflicts = f.Conflicts();
    ASSERT_EQ(conflicts.size(), c.conflict ? 1u : 0u) << c.what;
    if (c.conflict) {
      // The later object is the first party.
      EXPECT_NE(conflicts[0]->path1.find("Second"), std::string::npos) << c.what << ": " << conflicts[0]->path1;
      EXPECT_NE(conflicts[0]->path2.find("First"), std::string::npos) << c.what;
      EXPECT_EQ(conflicts[0]->reason, 0);
    }
  }
}

// Every pair of kinds whose class is "overlap" or "touch", placed crossing, face to face and
// apart, as boxes: apart is never a conflict; face to face only for "touch"; crossing for both,
// except where the later kind cuts the earlier one's box (then only the faces it leaves touch,
// which counts for "touch" alone) and for two solid blocks, which may not cross.
TEST(ComponentConflicts, EveryRowOfTheClassTableByPlacement) {
  const TBox3D block = Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03);
  enum Placement { kCrossing, kFaceToFace, kApart };
  const TBox3D placed[] = {Box(0.04, 0.02, 0.02, 0.08, 0.04, 0.04), Box(0.05, 0.02, 0.01, 0.08, 0.04, 0.03),
                           Box(0.1, 0.02, 0.01, 0.13, 0.04, 0.03)};
  int pairs = 0;
  for (std::int32_t earlier = 0; earlier < kConflictKinds; ++earlier)
    for (std::int32_t later = 0; later < kConflictKinds; ++later) {
      const int cls = GetConflictClass(earlier, later);
      if (cls != kConflictOnOverlap && cls != kConflictOnTouch) continue;
      ++pairs;
      const bool cut = GetKindDrawStyle(later, kGeomBox, earlier, kGeomBox) != 0;
      const bool blocks = earlier == kPropsSBL && later == kPropsSBL;
      for (const Placement at : {kCrossing, kFaceToFace, kApart}) {
        bool expected = false;
        if (at == kCrossing) expected = blocks || cls == kConflictOnTouch || !cut;
        if (at == kFaceToFace) expected = cls == kConflictOnTouch;
        CheckFixture f;
        f.Add(earlier, block, "First");
        f.Add(later, placed[at], "Second");
        EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), expected ? 1 : 0)
            << GetPropsKindInfo(earlier).name << " then " << GetPropsKindInfo(later).name << ", placement " << at;
      }
    }
  EXPECT_GT(pairs, 400);
}

// A flow source blowing up (+z) after a porous volume: the volume conflicts on the source's
// intake side (under it), not on the side it blows to; blowing down mirrors it; without flow
// only a real overlap would.
TEST(ComponentConflicts, FlowSourceFaces) {
  struct Case {
    const char* what;
    double flow;
    TBox3D volume;
    bool conflict;
  };
  const TBox3D source = Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.02);
  const TBox3D above = Box(0.02, 0.02, 0.02, 0.04, 0.04, 0.03), below = Box(0.02, 0.02, 0.01, 0.04, 0.04, 0.02);
  for (const Case& c : {Case{"above, blowing up", 0.01, above, false}, Case{"below, blowing up", 0.01, below, true},
                        Case{"above, blowing down", -0.01, above, true}, Case{"below, blowing down", -0.01, below, false},
                        Case{"below, no flow", 0.0, below, false}}) {
    CheckFixture f;
    f.Add(kPropsPVR, c.volume, "Filter");
    CCompObj* src = f.Add(kPropsFSR, source, "Source", kGeomRect);
    static_cast<CProps_FSR&>(*src->GetProps()).massFlowRate = c.flow;
    EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), c.conflict ? 1 : 0) << c.what;
  }
}

// An object out of the enclosure box conflicts with the enclosure (and here with the wall it
// crosses); one up to the lid does not.
TEST(ComponentConflicts, ObjectsOutsideTheEnclosure) {
  CheckFixture f;
  f.Add(kPropsSBL, Box(0.15, 0.05, 0.01, 0.21, 0.08, 0.03), "Sticking out");
  f.Add(kPropsSBL, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.05), "Up to the lid");
  EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 2);
  const auto conflicts = f.Conflicts();
  ASSERT_EQ(conflicts.size(), 2u);
  EXPECT_EQ(conflicts[0]->path1, "/Interior/Sticking out");
  EXPECT_EQ(conflicts[0]->path2, "/Enclosure/X max/[Enclosure Wall Patch]");
  EXPECT_EQ(conflicts[1]->path1, "/Enclosure");
  EXPECT_EQ(conflicts[1]->typeName1, "Enclosure");
  EXPECT_EQ(conflicts[1]->geomKind1, -1);
  EXPECT_EQ(conflicts[1]->path2, "/Interior/Sticking out");
  EXPECT_EQ(conflicts[1]->GetText(), "Object is outside of Enclosure");
}

// A plate standing on the floor touches it: a conflict with a wall patch unless the plate is a
// wall of a CRAC unit (its turning vanes reach down to the slab); a cyclic floor takes no wall.
TEST(ComponentConflicts, CoolingUnitWallsMayStandOnAWallPatch) {
  RegisterDataCentreKinds();
  struct Case {
    const char* what;
    bool in_unit;
    std::int32_t floor_kind;
    bool conflict;
  } cases[] = {
      {"unit's wall on a wall patch", true, kPropsEWP, false},
      {"plain plate on a wall patch", false, kPropsEWP, true},
      {"unit's wall on a cyclic floor", true, kPropsECY, true},
  };
  for (const Case& c : cases) {
    CheckFixture f;
    f.doc.GetRoot()->GetEnclosure()->GetSideOf(1, 0)->SetSideKind(c.floor_kind);
    CGroupObj* parent = f.interior;
    if (c.in_unit) {
      Ref<CCRAC> unit(new CCRAC);
      unit->SetName("Unit");
      f.interior->AddChild(unit.get());
      parent = unit.get();
    }
    CCompObj* vane = grid_testing::AddBlock(parent, Box(0.02, 0, 0.02, 0.08, 0.03, 0.02), "Vane", kGeomBox);
    vane->SetProps(CreateModelProps(kPropsPLT));
    EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), c.conflict ? 1 : 0) << c.what;
    const auto conflicts = f.Conflicts();
    ASSERT_EQ(conflicts.size(), c.conflict ? 1u : 0u) << c.what;
    if (c.conflict) EXPECT_EQ(conflicts[0]->path2, "/Enclosure/Y min/[" + std::string(c.floor_kind == kPropsEWP ? "Enclosure Wall Patch" : "Enclosure Cyclic Side") + "]") << c.what;
  }
}

// Three fans crossing one another: three pairs, each once.
TEST(ComponentConflicts, EveryPairOnce) {
  CheckFixture f;
  f.Add(kPropsFAN, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.03), "A");
  f.Add(kPropsFAN, Box(0.02, 0.02, 0.02, 0.06, 0.06, 0.04), "B");
  f.Add(kPropsFAN, Box(0.03, 0.03, 0.015, 0.07, 0.07, 0.035), "C");
  EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 3);
  EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 0);  // already listed
  EXPECT_EQ(f.Conflicts().size(), 3u);
}

// Grid zones: a zone whose boundary cuts a fan cannot resolve it (a block it may cut); two
// zones that cross inside the model's package zone tangle with it; a third zone crossing them
// tangles the three, each triple once.
TEST(ComponentConflicts, GridZones) {
  {
    CheckFixture f;
    grid_testing::AddZone(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.04), false, "Zone");
    f.Add(kPropsFAN, Box(0.04, 0.02, 0.02, 0.08, 0.04, 0.03), "Cut fan");
    f.Add(kPropsSBL, Box(0.04, 0.06, 0.02, 0.08, 0.08, 0.03), "Block beside");
    f.Add(kPropsSBL, Box(0.04, 0.02, 0.035, 0.08, 0.04, 0.045), "Cut block");
    EXPECT_EQ(CheckComponentConflicts(*f.grid.GetModelData(), f.Settings()), 1);
    const auto conflicts = f.Conflicts();
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0]->path1, "/Interior/Zone");
    EXPECT_EQ(conflicts[0]->typeName1, "Grid Zone");
    EXPECT_EQ(conflicts[0]->path2, "/Interior/Cut fan");
  }
  for (const bool third : {false, true}) {
    CheckFixture f;
    grid_testing::AddZone(f.interior, Box(0.01, 0.01, 0.01, 0.05, 0.05, 0.04), false, "Z1");
    grid_testing::AddZone(f.interior, Box(0.03, 0.03, 0.01, 0.07, 0.07, 0.04), false, "Z2");
    if (third) grid_testing::AddZone(f.interior, Box(0.04, 0.0, 0.01, 0.06, 0.09, 0.04), false, "Z3");
    const std::int32_t n = CheckComponentConflicts(*f.grid.GetModelData(), f.Settings());
    std::vector<std::string> found;
    for (const auto* c : f.Conflicts()) {
      EXPECT_EQ(c->typeName1, "Grid Zone");
      EXPECT_EQ(c->typeName2, "Grid Zone");
      found.push_back(c->path1 + " | " + c->path2);
    }
    EXPECT_EQ(n, static_cast<std::int32_t>(found.size()));
    const std::vector<std::string> two = {"/Interior/Z1 and /Interior/Z2 | Package"};
    const std::vector<std::string> three = {"/Interior/Z1 and /Interior/Z2 | Package", "/Interior/Z1 and /Interior/Z3 | /Interior/Z2",
                                            "/Interior/Z1 and /Interior/Z3 | Package", "/Interior/Z2 and /Interior/Z3 | Package"};
    EXPECT_EQ(found, third ? three : two);
  }
}

// Only pairs that come near each other are tried: on a crowded model of mixed kinds the
// conflicts, and their order, are those of trying every pair in walk order.
TEST(ComponentConflicts, NearPairsFindWhatEveryPairFinds) {
  CheckFixture f;
  std::mt19937 rng(109);
  std::uniform_real_distribution<double> x(0.0, 0.18), y(0.0, 0.08), z(0.0, 0.04), side(0.002, 0.02);
  const std::int32_t kinds[] = {kPropsFAN, kPropsSBL, kPropsHS3, kPropsPVR, kPropsRGN, kPropsPLT};
  for (int i = 0; i < 300; ++i) {
    const std::int32_t kind = kinds[i % 6];
    const double x0 = x(rng), y0 = y(rng), z0 = z(rng);
    const bool flat = kind == kPropsPLT;
    CCompObj* o = f.Add(kind, Box(x0, y0, z0, x0 + side(rng), y0 + side(rng), flat ? z0 : z0 + side(rng) / 2),
                        ("O" + std::to_string(i)).c_str(), flat ? kGeomRect : kGeomBox);
    if (kind == kPropsFAN) static_cast<CProps_FAN*>(o->GetProps())->flowRate.SetValue(0.0001);
  }
  const CPreprocModelData& data = *f.grid.GetModelData();
  CheckComponentConflicts(data, f.Settings());
  std::vector<std::pair<std::string, std::string>> found, every;
  for (const CComponentConflict* c : f.Conflicts())
    if (c->reason == CComponentConflict::kOverlap && c->typeName1 != "Enclosure") found.emplace_back(c->path1, c->path2);
  const auto& objects = data.Objects();
  for (std::size_t i = 1; i < objects.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (!CheckObjectPair(*objects[i], *objects[j], data.GetTolerance()))
        every.emplace_back(GetNodePath(objects[i]->GetNode(), data.GetPathRoot(), false),
                           GetNodePath(objects[j]->GetNode(), data.GetPathRoot(), false));
  ASSERT_GT(every.size(), 20u);  // the model is crowded enough to say something
  EXPECT_EQ(found, every);
}

}  // namespace
}  // namespace modeller
