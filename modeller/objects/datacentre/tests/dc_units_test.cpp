// What each unit kind builds: its children, their flows and supply laws, powers and places, the
// self-drawn outlines, and the faults of the laws and sheets that would stop a solver run.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/open_sides.hpp"
#include "modeller/model/props/porous_planar.hpp"
#include "modeller/model/props/small_kinds.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/dc_unit_marks.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tests/dc_testing.hpp"
#include "modeller/objects/datacentre/tile.hpp"

// File-local names in a namespace of their own: the folder's test programs are built as one.
namespace modeller::dc_units_test {
namespace {

using namespace dc_testing;
using NameList = std::vector<std::string>;

constexpr double kCfm = 0.0004719474432;
constexpr double kRhoCp = 1.2 * 1007;

template <class Unit>
Ref<Unit> Built(void (*change)(typename std::remove_reference_t<decltype(*std::declval<Unit>().Layout())>&) = nullptr) {
  Ref<Unit> unit(new Unit);
  if (change != nullptr) change(*unit->Layout());
  unit->Rebuild();
  return unit;
}

// A project whose model is a room 10 x 3.6576 x 10 m, with the room settings given.
struct Room {
  doc_testing::DocFixture f;
  explicit Room(void (*settings)(CRoomSettings&) = nullptr) {
    f.doc.InitNewDocument();
    const double size[3] = {10, 3.6576, 10};
    f.doc.ResizeModel(size, nullptr, false);
    if (settings != nullptr) settings(*f.doc.GetRoomSettings());
  }
  template <class Unit>
  Unit* Place(Unit* unit, double y) {
    Ref<Unit> held(unit);
    unit->Transform().Trans = {1, y, 1};
    f.doc.GetRoot()->GetInterior()->AddChild(unit);
    unit->Rebuild();
    return unit;
  }
};

TEST(CoolingDevice, FirstBuildSuppliesByTheTwoPointLaw) {
  Ref<CCoolDevice> unit = Built<CCoolDevice>();
  EXPECT_EQ(ChildNames(*unit), (NameList{"Cooling Device", "Device Body", "Inlet-0", "Outlet-0"}));
  const double u = 1200 * kCfm;
  const auto inlets = Sources(*unit, "Inlet"), outlets = Sources(*unit, "Outlet");
  ASSERT_EQ(inlets.size(), 1u);
  ASSERT_EQ(outlets.size(), 1u);
  EXPECT_EQ(inlets[0]->sink, 1);
  EXPECT_NEAR(inlets[0]->massFlowRate, 0.679604318208, 1e-12);
  EXPECT_EQ(outlets[0]->sink, 0);
  EXPECT_NEAR(outlets[0]->massFlowRate, 0.679604318208, 1e-12);
  const double ts1 = 295.35 - 4530 / (kRhoCp * u), ts2 = 297.05 - 4740 / (kRhoCp * u);
  EXPECT_NEAR(outlets[0]->supplyAirTemperature, ts1, 1e-9);
  EXPECT_NEAR(outlets[0]->returnAirTemperature, 295.35, 1e-9);
  EXPECT_NEAR(outlets[0]->controlSlope, (ts1 - ts2) * 5 / (295.35 - 297.05) * 0.2, 1e-9);
  ASSERT_EQ(outlets[0]->inlets.size(), 1u);
  EXPECT_EQ(outlets[0]->inlets[0], dc_testing::Part(*unit, "Inlet-0")->GetId());
}

TEST(CoolingDevice, StatusAndLawCases) {
  struct Case {
    const char* what;
    void (*change)(CCoolDeviceLayout&);
    std::size_t children;
    double supply, returnT, slope;  // of the outlet; supply < 0: no outlet
  } cases[] = {
      {"cooling failed", [](CCoolDeviceLayout& l) { l.status = 1; }, 4, 300, 300, 1.0},
      {"all failed", [](CCoolDeviceLayout& l) { l.status = 2; }, 2, -1, 0, 0},
      {"constant", [](CCoolDeviceLayout& l) { l.constantSupplyT = true; }, 4, 273.15 + 15.6, 0, 0},
      // Without flow there is no law to give: the source keeps its own values, all finite.
      {"no flow", [](CCoolDeviceLayout& l) { l.flowRate = 0; }, 4, 293.15, 293.15, 1.0},
      // Equal return temperatures: a constant supply at point 1's value, no rise.
      {"equal returns", [](CCoolDeviceLayout& l) { l.pointReturnT[1] = l.pointReturnT[0]; }, 4,
       295.35 - 4530 / (kRhoCp * 1200 * kCfm), 295.35, 0.0},
      {"no inlets", [](CCoolDeviceLayout& l) { l.inlets.clear(); }, 3, 295.35 - 4530 / (kRhoCp * 1200 * kCfm), 295.35,
       NAN},
  };
  for (const Case& c : cases) {
    Ref<CCoolDevice> unit = Built<CCoolDevice>(c.change);
    EXPECT_EQ(static_cast<std::size_t>(unit->GetChildCount()), c.children) << c.what;
    const auto outlets = Sources(*unit, "Outlet");
    if (c.supply < 0) {
      EXPECT_TRUE(outlets.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(outlets.size(), 1u) << c.what;
    EXPECT_NEAR(outlets[0]->supplyAirTemperature, c.supply, 1e-9) << c.what;
    EXPECT_NEAR(outlets[0]->returnAirTemperature, c.returnT, 1e-9) << c.what;
    if (!std::isnan(c.slope)) EXPECT_NEAR(outlets[0]->controlSlope, c.slope, 1e-12) << c.what;
    EXPECT_TRUE(std::isfinite(outlets[0]->controlSlope)) << c.what;
  }
}

// The outline closes (area-weighted normals sum to nothing) and covers the prism's surface.
TEST(CoolingDevice, OutlinesAreClosedPrismsOfTheirCounts) {
  struct Case {
    std::int32_t type;
    int triangles, edges;
    double area;
  } cases[] = {
      {0, 12, 12, 2 * (0.3 * 1.991 + 0.3 * 1.069 + 1.991 * 1.069)},
      {13, 20, 15, 0},
      {15, 44, 36, 0},
  };
  for (const Case& c : cases) {
    Ref<CCoolDevice> unit(new CCoolDevice);
    unit->Layout()->deviceType = c.type;
    unit->Layout()->SetTypeDefaults();
    unit->Rebuild();
    ASSERT_EQ(unit->GetTriangleCount(), c.triangles) << c.type;
    EXPECT_EQ(unit->GetEdgeCount(), c.edges) << c.type;
    double sum[3] = {0, 0, 0}, area = 0;
    for (int i = 0; i < c.triangles; ++i) {
      RenderTriangle t;
      unit->GetTriangle(i, t);
      double e1[3], e2[3];
      for (int a = 0; a < 3; ++a) e1[a] = t.v[1][a] - t.v[0][a], e2[a] = t.v[2][a] - t.v[0][a];
      const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
      const double a2 = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
      EXPECT_GT(a2, 0) << c.type << " triangle " << i;
      area += a2 / 2;
      for (int a = 0; a < 3; ++a) sum[a] += t.normal[a] * a2 / 2;
      EXPECT_NEAR(std::hypot(t.normal[0], t.normal[1], t.normal[2]), 1, 1e-12) << c.type << " " << i;
    }
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(sum[a], 0, 1e-12) << c.type << " axis " << a;
    if (c.area > 0) EXPECT_NEAR(area, c.area, 1e-12);
    RenderTriangle untouched;
    untouched.v[0][0] = 42;
    unit->GetTriangle(c.triangles, untouched);
    EXPECT_EQ(untouched.v[0][0], 42) << c.type;
  }
  Ref<CCoolDevice> wall(new CCoolDevice);
  wall->Layout()->deviceType = 14;
  wall->Layout()->SetTypeDefaults();
  RenderTriangle slant;
  wall->GetTriangle(18, slant);
  EXPECT_LT(slant.normal[1], 0);  // the slanted face looks down and forward
  EXPECT_GT(slant.normal[2], 0);
  EXPECT_EQ(slant.normal[0], 0);
}

TEST(CoolingDevice, OverheadUnitsHangBelowTheCeilingInRowUnitsStay) {
  Room room([](CRoomSettings& r) {
    r.raisedFloor = 1;
    r.floorHeight = 0.6096;
    r.dropCeiling = 1;
    r.ceilingHeight = 2.4384;
  });
  auto* overhead = room.Place(new CCoolDevice, 0.6096);
  overhead->Layout()->deviceType = 13;
  overhead->Layout()->SetTypeDefaults();
  overhead->Rebuild();
  EXPECT_NEAR(overhead->GetTransform().Trans[1], 0.6096 + 2.4384 - 0.355, 1e-12);
  EXPECT_EQ(overhead->GetMountKind(), 2);
  auto* in_row = room.Place(new CCoolDevice, 0.6096);
  EXPECT_EQ(in_row->GetTransform().Trans[1], 0.6096);
  auto* sticking_out = room.Place(new CCoolDevice, 3.0);
  EXPECT_EQ(sticking_out->GetTransform().Trans[1], 0.6096);
}

TEST(Crac, NewUnitCoolsByItsOperatingPoint) {
  Ref<CCRAC> unit = Built<CCRAC>();
  EXPECT_EQ(ChildNames(*unit), (NameList{"CRAC", "Device Body", "Inlet-0", "Inlet-1", "Outlet-0", "Outlet-1"}));
  auto* holder = SetOf<CProps_NUL>(*unit, "CRAC");
  ASSERT_NE(holder, nullptr);
  EXPECT_NEAR(holder->power.GetIndependentValue(), (287.85 - 297.0388889) * 3.30361 * kRhoCp, 1e-6);
  for (auto* in : Sources(*unit, "Inlet")) EXPECT_NEAR(in->massFlowRate, 3.30361 / 2 * 1.2, 1e-12);
  const std::vector<GUID> ids = {dc_testing::Part(*unit, "Inlet-0")->GetId(), dc_testing::Part(*unit, "Inlet-1")->GetId()};
  for (auto* out : Sources(*unit, "Outlet")) {
    EXPECT_EQ(out->inlets, ids);
    EXPECT_NEAR(out->direction[1], std::sin(0.05), 1e-15);
    EXPECT_NEAR(out->controlSlope, 3.3 * 0.2, 1e-15);
  }
  EXPECT_EQ(AtOf(dc_testing::Part(*unit, "Inlet-0")), (std::vector<double>{0.3, 1.93, 0.061 + 0.334}));
  EXPECT_EQ(unit->GetLabel(), "CRAC");
}

TEST(Crac, FailedConstantAndFlowlessUnitsLeaveThePowerAlone) {
  struct Case {
    const char* what;
    void (*change)(CCRACLayout&);
    std::size_t children;
  } cases[] = {
      {"failed", [](CCRACLayout& l) { l.turnedOff = true; }, 2},
      {"constant", [](CCRACLayout& l) { l.constantSupplyT = true; }, 6},
      // The two-point law divided by the flow: a NaN power and slope went to the solver.
      {"no flow", [](CCRACLayout& l) { l.useOperatingPoint = false, l.flowRate = 0; }, 6},
      {"no outlets", [](CCRACLayout& l) { l.outlets.clear(); }, 4},
  };
  for (const Case& c : cases) {
    Ref<CCRAC> unit = Built<CCRAC>(c.change);
    EXPECT_EQ(static_cast<std::size_t>(unit->GetChildCount()), c.children) << c.what;
    auto* holder = SetOf<CProps_NUL>(*unit, "CRAC");
    if (std::string(c.what) != "no outlets") EXPECT_EQ(holder->power.GetIndependentValue(), 0) << c.what;
    for (auto* out : Sources(*unit, "Outlet")) {
      EXPECT_TRUE(std::isfinite(out->supplyAirTemperature) && std::isfinite(out->controlSlope)) << c.what;
      if (std::string(c.what) == "constant") EXPECT_EQ(out->supplyAirTemperature, 287.85);
    }
  }
}

TEST(Crac, AutoDuctReachesTheDropCeilingAndOpensIt) {
  Room room([](CRoomSettings& r) {
    r.raisedFloor = 1;
    r.floorHeight = 0.6096;
    r.dropCeiling = 1;
    r.ceilingHeight = 2.4384;
  });
  auto* unit = room.Place(new CCRAC, 0.6096);
  unit->Layout()->autoDuctHeight = true;
  unit->Layout()->turningVane = true;
  unit->Rebuild();
  EXPECT_NEAR(unit->Layout()->ductHeight, 0.5084, 1e-12);
  for (const char* name : {"Duct-0", "Duct-1", "Duct-2", "Duct-3", "Duct-4", "Turning Vane-0", "Turning Vane-2"})
    EXPECT_NE(dc_testing::Part(*unit, name), nullptr) << name;
  EXPECT_EQ(SizeOf(dc_testing::Part(*unit, "Turning Vane-1")), (std::vector<double>{0.873, 0.6096, 0}));
  EXPECT_NEAR(AtOf(dc_testing::Part(*unit, "Duct-4"))[1], 1.93 + 0.5084, 1e-12);
  EXPECT_NE(SetOf<CProps_CUT>(*unit, "Duct-4"), nullptr);
}

double SumOfFlows(const CGroupObj& unit, const char* stem) {
  double sum = 0;
  for (auto* s : Sources(unit, stem)) sum += s->massFlowRate;
  return sum;
}

template <class Unit>
Ref<CCoolMdl> AsCooler(const Ref<Unit>& unit) {
  return Ref<CCoolMdl>(unit.get());
}

bool Inside(const common::TPoint3D& p, const double size[3]) {
  for (int i = 0; i < 3; ++i)
    if (p[i] <= 0 || p[i] >= size[i]) return false;
  return true;
}

// Every opening of a cooler is marked on its face (a prism-shaped device's where its outline
// has that face of its bounding box), its arrow 8 x the unit's depth long and pointing into the unit
// for an inlet, out of it for an outlet; a failed unit adds its cross.
TEST(UnitMarks, OpeningsArrowsPointInForInletsOutForOutlets) {
  struct Case {
    const char* what;
    Ref<CCoolMdl> unit;
    std::size_t inlets, outlets, lines;
  };
  Case cases[] = {
      {"crac", AsCooler(Built<CCRAC>()), 2, 2, 0},
      {"failed crac", AsCooler(Built<CCRAC>([](CCRACLayout& l) { l.turnedOff = true; })), 2, 2, 4},
      // An old record's negative offsets still mark the opening on the face.
      {"in-row device", AsCooler(Built<CCoolDevice>([](CCoolDeviceLayout& l) {
         l.inlets = {{0, dc_sides::kLeft, -0.1, -0.2, 0.3, 0.4}, {0, dc_sides::kRear, 0.05, 0.1, 0.2, 0.5}};
       })), 2, 1, 0},
      {"overhead device",
       AsCooler(Built<CCoolDevice>([](CCoolDeviceLayout& l) { l.deviceType = 13, l.SetTypeDefaults(); })), 1, 1, 0},
  };
  for (const Case& c : cases) {
    UnitMarks marks;
    EXPECT_TRUE(DataCentreUnitMarks(c.unit->GetChildAt(0), marks)) << c.what;
    EXPECT_EQ(marks.lines.size(), c.lines) << c.what;
    ASSERT_EQ(marks.openings.size(), c.inlets + c.outlets) << c.what;
    double size[3];
    c.unit->GetChildAt(0)->GetSize(size);
    for (std::size_t i = 0; i < marks.openings.size(); ++i) {
      const OpeningMark& m = marks.openings[i];
      EXPECT_EQ(m.incoming, i < c.inlets) << c.what << i;
      EXPECT_EQ(m.arrowIn2D, std::string(c.what) != "overhead device") << c.what << i;
      const double length = std::hypot(m.along.x, m.along.y, m.along.z);
      EXPECT_NEAR(length, 8 * size[2], 1e-12) << c.what << i;
      // Just beyond the face along the arrow: inside the box for an inlet only.
      const double step = 1e-3 / length;
      const common::TPoint3D ahead{m.at.x + step * m.along.x, m.at.y + step * m.along.y, m.at.z + step * m.along.z};
      EXPECT_EQ(Inside(ahead, size), m.incoming) << c.what << i;
      for (int a = 0; a < 3; ++a) {
        EXPECT_GE(m.rect.min(a), 0.0) << c.what << i;
        EXPECT_LE(m.rect.max(a), size[a] + 1e-12) << c.what << i;
        EXPECT_NEAR(m.at[a], 0.5 * (m.rect.min(a) + m.rect.max(a)), 1e-12) << c.what << i;
      }
    }
  }
  // The left inlet of the in-row device: z from 0.1 to 0.4, y from 0.2 to 0.6 on x = 0.
  UnitMarks marks;
  DataCentreUnitMarks(cases[2].unit->GetChildAt(0), marks);
  const common::TBox3D& left = marks.openings[0].rect;
  EXPECT_EQ((std::vector<double>{left.xmin, left.xmax, left.ymin, left.ymax, left.zmin, left.zmax}),
            (std::vector<double>{0, 0, 0.2, 0.2 + 0.4, 0.1, 0.1 + 0.3}));
  EXPECT_FALSE(DataCentreUnitMarks(cases[0].unit->GetChildAt(1), marks));  // the body is no outline
  // The overhead device's front outlet covers its whole front face, but the outline's front
  // stands only above the slant, from 0.7 of its height.
  marks = {};
  DataCentreUnitMarks(cases[3].unit->GetChildAt(0), marks);
  double size[3];
  cases[3].unit->GetChildAt(0)->GetSize(size);
  ASSERT_EQ(marks.openings.size(), 2u);
  const common::TBox3D& front = marks.openings[1].rect;
  EXPECT_NEAR(front.ymin, 0.7 * size[1], 1e-12);
  EXPECT_NEAR(front.ymax, size[1], 1e-12);
  EXPECT_EQ(front.zmin, size[2]);
}

// A face painted on a cooler's outline shows on the triangles that stand for it: a box's two per
// face in face order; an overhead device's slanted face carries the front's paint (its fan), its
// flat faces their own.
TEST(UnitMarks, OutlineTrianglesTakeThePaintOfTheirFace) {
  Ref<CCRAC> crac = Built<CCRAC>();
  UnitMarks marks;
  DataCentreUnitMarks(crac->GetChildAt(0), marks);
  std::vector<std::int8_t> box;
  for (std::int8_t face = 0; face < 6; ++face) box.insert(box.end(), {face, face});
  EXPECT_EQ(marks.triangleFaces, box);
  Ref<CCoolDevice> overhead = Built<CCoolDevice>([](CCoolDeviceLayout& l) { l.deviceType = 13, l.SetTypeDefaults(); });
  marks = {};
  DataCentreUnitMarks(overhead->GetChildAt(0), marks);
  ASSERT_EQ(marks.triangleFaces.size(), 20u);
  const std::vector<std::int8_t> faces(marks.triangleFaces.begin(), marks.triangleFaces.end());
  EXPECT_EQ(faces, (std::vector<std::int8_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 5}));
}

TEST(Rack, WholeRackFlowsThroughSlicesEachOwnOutlet) {
  Ref<CRack> rack = Built<CRack>([](CRackLayout& l) { l.Servers[0].FlowRate = 0.5; });
  const auto inlets = Sources(*rack, "Inlet"), outlets = Sources(*rack, "Outlet");
  ASSERT_EQ(inlets.size(), 7u);
  ASSERT_EQ(outlets.size(), 7u);
  for (int i = 1; i <= 7; ++i) {
    CCompObj* in = dc_testing::Part(*rack, "Inlet-" + std::to_string(i));
    ASSERT_NE(in, nullptr) << i;
    EXPECT_NEAR(SizeOf(in)[1], i < 7 ? 0.3048 : 0.1524, 1e-12) << i;
    auto* out = SetOf<CProps_FSR>(*rack, "Outlet-" + std::to_string(i));
    ASSERT_NE(out, nullptr) << i;
    EXPECT_EQ(out->inlets, std::vector<GUID>{in->GetId()}) << i;
  }
  EXPECT_NEAR(SumOfFlows(*rack, "Inlet"), 0.6, 1e-12);
  EXPECT_NEAR(SumOfFlows(*rack, "Outlet"), 0.6, 1e-12);
}

TEST(Rack, EntryCases) {
  using S = RackServer;
  struct Case {
    const char* what;
    std::vector<RackServer> servers;
    NameList inlets_and_outlets;
    NameList open_parts;
  } cases[] = {
      {"new rack", {{kRackWhole, 0, 1.9812, 0, S::kDefaultRise, 0}}, {}, {}},
      {"servers and a blanking panel",
       {{kRackServer, 1, 0.5, 0.1, 11, 500}, {kRackBlanking, 0, 0.5, 0, 11, 0}, {kRackServer, 1, 0.98, 0.2, 11, 900}},
       {"Inlet-1", "Inlet-3", "Outlet-4", "Outlet-6"},
       {}},
      {"two servers",
       {{kRackServer, 1, 0.9, 0.1, 11, 500}, {kRackServer, 1, 1.0812, 0.2, 11, 900}},
       {"Inlet-1", "Inlet-2", "Outlet-3"},
       {}},
      {"two open entries merge",
       {{kRackOpen, 0, 0.4, 0, 11, 0}, {kRackOpen, 0, 0.6, 0, 11, 0}, {kRackServer, 1, 0.98, 0.2, 11, 900}},
       {"Inlet-3", "Outlet-6"},
       {"Rack Server-2", "Rack Server-1002", "Rack Server-2002", "Rack Server-3002", "Rack Server-4002"}},
  };
  for (const Case& c : cases) {
    Ref<CRack> rack(new CRack);
    rack->Layout()->Servers = c.servers;
    rack->Rebuild();
    NameList flows, open;
    for (const std::string& name : ChildNames(*rack)) {
      if (name.rfind("Inlet-", 0) == 0 || name.rfind("Outlet-", 0) == 0) flows.push_back(name);
      if (name.rfind("Rack Server-", 0) == 0) open.push_back(name);
    }
    EXPECT_EQ(flows, c.inlets_and_outlets) << c.what;
    EXPECT_EQ(open, c.open_parts) << c.what;
    EXPECT_NEAR(SumOfFlows(*rack, "Outlet"), SumOfFlows(*rack, "Inlet"), 1e-12) << c.what;
  }
  // The last server reaches the top: its inlet is what is left of the height.
  Ref<CRack> rack(new CRack);
  rack->Layout()->Servers = cases[1].servers;
  rack->Rebuild();
  EXPECT_NEAR(SizeOf(dc_testing::Part(*rack, "Inlet-3"))[1], 0.9812, 1e-12);
  EXPECT_NEAR(SizeOf(dc_testing::Part(*rack, "Outlet-6"))[1], 0.9812, 1e-12);
  EXPECT_NEAR(SizeOf(dc_testing::Part(*rack, "Rack Server-2") ? dc_testing::Part(*rack, "Rack Server-2") : dc_testing::Part(*rack, "Body"))[1], 1.9812, 1e-12);
}

TEST(Rack, FailedRackKeepsDuctAndCutoutAndRearDoorDeepensIt) {
  Ref<CRack> failed = Built<CRack>([](CRackLayout& l) {
    l.turnedOff = true;
    l.HasExhaustDuct = true;
    l.DuctA = l.DuctB = 0.4;
    l.HasCableCutout = true;
    l.Servers[0].FlowRate = 0.5;
    l.Servers[0].HeatLoad = 4000;
  });
  EXPECT_EQ(ChildNames(*failed), (NameList{"Rack", "Body", "Duct-0", "Duct-1", "Duct-2", "Duct-3", "Cable Cutout"}));
  EXPECT_EQ(SetOf<CProps_NUL>(*failed, "Rack")->power.GetIndependentValue(), 0);
  auto* cutout = SetOf<CProps_PPR>(*failed, "Cable Cutout");
  ASSERT_NE(cutout, nullptr);
  EXPECT_NEAR(cutout->inertialResistance, 2.8 / (0.2 * 0.2 * 0.05), 1e-9);
  EXPECT_NEAR(SizeOf(dc_testing::Part(*failed, "Cable Cutout"))[0], 0.254, 1e-12);

  Ref<CRack> door = Built<CRack>([](CRackLayout& l) {
    l.HasRearDoor = true;
    l.Servers[0].FlowRate = 0.5;
    l.Servers[0].HeatLoad = 4000;
  });
  double size[3];
  door->GetSize(size);
  EXPECT_NEAR(size[2], 1.016 + 0.14224, 1e-12);
  EXPECT_NEAR(SetOf<CProps_NUL>(*door, "Rack")->power.GetIndependentValue(), 4000 * 0.3, 1e-9);
  EXPECT_NEAR(AtOf(dc_testing::Part(*door, "Body"))[2], -(1.016 + 0.14224), 1e-12);
  // The air leaves warmer by the heat the door leaves in it.
  EXPECT_NEAR(SetOf<CProps_FSR>(*door, "Outlet-1")->supplyAirTemperature, 297.15 + 1200 / kRhoCp / 0.5, 1e-9);
}

TEST(Rack, ClosedCableCutoutIsNoChild) {
  // 0 % open: an infinite loss coefficient that passes no air.
  Ref<CRack> rack = Built<CRack>([](CRackLayout& l) {
    l.HasCableCutout = true;
    l.CableCutoutPercentOpen = 0;
  });
  EXPECT_EQ(dc_testing::Part(*rack, "Cable Cutout"), nullptr);
  double size[3] = {0.7, 2.5, 0.1};
  rack->SetSize(size);
  rack->GetSize(size);
  EXPECT_EQ(size[0], 0.6096);  // width and depth are the cabinet's
  EXPECT_EQ(size[1], 2.5);
}

TEST(Tile, KindsAndTheirSheets) {
  const double face = 0.6096 * 0.6096;
  struct Case {
    const char* what;
    void (*change)(CTileLayout&);
    std::int32_t kind;  // of the child's set
    double flow, open;  // of a sheet
  } cases[] = {
      {"new", nullptr, kPropsPPR, 0.35194, 0.249},
      {"damper 45", [](CTileLayout& l) { l.hasDamper = true, l.damperPercentOpen = 45; }, kPropsPPR,
       0.35194 * 0.697854, 0.249},
      // A sheet of no flow stops the solver: a closed tile is a solid one.
      {"damper 15", [](CTileLayout& l) { l.hasDamper = true, l.damperPercentOpen = 15; }, kPropsPLT, 0, 0},
      {"0 % open", [](CTileLayout& l) { l.percentOpen = 0; }, kPropsPLT, 0, 0},
      // The solver takes free-area ratios below 1 only.
      {"custom 100 % open", [](CTileLayout& l) { l.tileType = tile_types::kCustom, l.percentOpen = 100; }, kPropsPPR,
       0.5403798, 0.999},
      {"solid", [](CTileLayout& l) { l.tileType = tile_types::kSolid; }, kPropsPLT, 0, 0},
      {"missing", [](CTileLayout& l) { l.tileType = tile_types::kMissing; }, kPropsCUT, 0, 0},
  };
  for (const Case& c : cases) {
    Ref<CTile> tile = Built<CTile>(c.change);
    ASSERT_EQ(ChildNames(*tile), NameList{"Tile"}) << c.what;
    CCompObj* part = dc_testing::Part(*tile, "Tile");
    EXPECT_EQ(part->GetProps()->GetKind(), c.kind) << c.what;
    if (auto* sheet = dynamic_cast<CProps_PPR*>(part->GetProps())) {
      EXPECT_EQ(sheet->objectType, CProps_PPR::kCustomFilter) << c.what;
      EXPECT_NEAR(sheet->pressureDropTable.GetIndependentValue(), c.flow, 1e-5) << c.what;
      EXPECT_NEAR(sheet->customFilterVelocity, sheet->pressureDropTable.GetIndependentValue() / face, 1e-12) << c.what;
      EXPECT_GT(sheet->customFilterVelocity, 0) << c.what;
      EXPECT_NEAR(sheet->customFilterOpenRatio, c.open, 1e-12) << c.what;
    }
  }
  Ref<CTile> cutout = Built<CTile>([](CTileLayout& l) { l.tileType = tile_types::kCutout; });
  EXPECT_NEAR(SizeOf(dc_testing::Part(*cutout, "Tile"))[0], 0.127, 1e-12);
  EXPECT_EQ(dc_testing::Part(*cutout, "Tile")->GetProps()->GetKind(), kPropsCUT);
  // A hole has no thickness: it is the flat box, the box kind the model check lets be that thin.
  for (std::int32_t type : {tile_types::kCutout, tile_types::kMissing}) {
    Ref<CTile> hole = Built<CTile>(type == tile_types::kCutout ? +[](CTileLayout& l) { l.tileType = tile_types::kCutout; }
                                                              : +[](CTileLayout& l) { l.tileType = tile_types::kMissing; });
    CCompObj* part = dc_testing::Part(*hole, "Tile");
    EXPECT_EQ(part->GetGeometry()->GetGeomKind(), kGeomFlatBox) << type;
    EXPECT_EQ(SizeOf(part)[2], 0.0) << type;
  }
}

TEST(Tile, DamperTable) {
  const struct {
    double percent, factor;
  } cases[] = {{45, 0.697854}, {15, 0}, {20, 0.462661}, {101, 0.939914}, {102, 0}, {-2, 0}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_NEAR(DamperFactor(c.percent), c.factor, 1e-12) << c.percent;
}

TEST(Tile, SnapsToFloorOrCeilingOfTheRoom) {
  for (bool ceiling_on : {false, true}) {
    Room room(ceiling_on ? +[](CRoomSettings& r) {
      r.raisedFloor = 1, r.floorHeight = 0.6, r.dropCeiling = 1, r.ceilingHeight = 2.4384;
    } : +[](CRoomSettings& r) { r.raisedFloor = 1, r.floorHeight = 0.6; });
    auto* floor_tile = room.Place(new CTile, 0.1);
    EXPECT_NEAR(floor_tile->GetTransform().Trans[1], 0.6, 1e-12);
    auto* tile = new CTile;
    tile->Layout()->placement = 1;
    room.Place(tile, 1.0);
    EXPECT_NEAR(tile->GetTransform().Trans[1], ceiling_on ? 3.0384 : 1.0, 1e-12) << ceiling_on;
    EXPECT_TRUE(tile->IsFloorTile());
    EXPECT_EQ(tile->GetPlacementMode(), 1);
  }
}

}  // namespace
}  // namespace modeller::dc_units_test
