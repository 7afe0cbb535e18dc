// The six package kinds as their rebuilds lay them out: children, names, order, places and
// sizes, the derived heights and conductivities, the compact model's resistor block, equality
// and the numbered parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "modeller/model/props/plate.hpp"
#include "modeller/model/props/resistor_network.hpp"
#include "modeller/objects/packages/bga_layout.hpp"
#include "modeller/objects/packages/delphi_layout.hpp"
#include "modeller/objects/packages/dip_layout.hpp"
#include "modeller/objects/packages/qfp_layout.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"
#include "modeller/objects/packages/tests/package_testing.hpp"
#include "modeller/objects/packages/to_layout.hpp"

namespace modeller {
namespace {

using package_testing::Box;
using package_testing::Package;
using package_testing::ResistorOf;

std::vector<std::string> Names(const CGroupObj& group, std::int32_t first = 0, std::int32_t count = -1) {
  std::vector<std::string> out;
  const std::int32_t end = count < 0 ? group.GetChildCount() : first + count;
  for (std::int32_t i = first; i < end && i < group.GetChildCount(); ++i) out.push_back(group.GetChildAt(i)->GetName());
  return out;
}

void ExpectBox(const CNodeObj* node, std::array<double, 3> at, std::array<double, 3> size, const char* what) {
  ASSERT_NE(node, nullptr) << what;
  double a[3], s[3];
  Box(node, a, s);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(a[i], at[static_cast<std::size_t>(i)], 1e-12) << what << " position " << i;
    EXPECT_NEAR(s[i], size[static_cast<std::size_t>(i)], 1e-12) << what << " size " << i;
  }
}

TEST(BgaLayout, DefaultsGiveSevenPartsAndFourFullRingsOfBalls) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Bga);
  const auto* bga = static_cast<const CChipObjLayout_Bga*>(chip->Layout());
  EXPECT_EQ(Names(*chip),
            (std::vector<std::string>{"Mold", "Die", "Substrate", "Via", "Attach", "Balls Mask", "Balls"}));
  EXPECT_NEAR(bga->sizeZ, 0.00292, 1e-15);
  const double h = 0.8 * 0.0009, zs = h + 0.0004, d = (0.027 - 0.009) / 2;
  ExpectBox(chip->GetChildAt(0), {0, 0, zs}, {0.027, 0.027, 0.0018}, "mold");
  ExpectBox(chip->GetChildAt(1), {d, d, zs}, {0.009, 0.009, 3.302e-4}, "die");
  ExpectBox(chip->GetChildAt(3), {d, d, h}, {0.009, 0.009, 0.0004}, "via");
  EXPECT_NE(dynamic_cast<CProps_PLT*>(chip->GetChildAt(5)->AsCompObj()->GetProps()), nullptr);
  const CGroupObj* balls = chip->GetChildAt(6)->AsGroupObj();
  ASSERT_EQ(balls->GetChildCount(), 256);
  EXPECT_EQ(balls->GetChildAt(0)->GetName(), "Ball 1");
  EXPECT_EQ(balls->GetChildAt(255)->GetName(), "Ball 256");
  // Ring r starts at corner (r, r): ball 1 one pitch right of the matrix's corner, ball 76 on it.
  const double p = 0.00127, x0 = (0.027 - 19 * p - 0.0009) / 2;
  ExpectBox(balls->GetChildAt(0), {x0 + p, x0, 0}, {0.0009, 0.0009, h}, "ball 1");
  ExpectBox(balls->GetChildAt(75), {x0, x0, 0}, {0.0009, 0.0009, h}, "ball 76");
  std::int32_t first = 0;
  for (std::int32_t ring = 0, size = 76; ring < 4; first += size, size -= 8, ++ring)
    ExpectBox(balls->GetChildAt(first + size - 1), {x0 + ring * p, x0 + ring * p, 0}, {0.0009, 0.0009, h}, "ring end");
  EXPECT_EQ(first, 256);
}

TEST(BgaLayout, SubstrateAndViaMixTheTraceLayersInto) {
  // Full coverage: the trace layers are copper; no vias: the via block conducts as the substrate.
  Ref<CChipObj> chip = Package(new CChipObjLayout_Bga, nullptr,
                               [](CChipObjLayout& l) { static_cast<CChipObjLayout_Bga&>(l).traceCoverage = 100; });
  const auto* sub = static_cast<CProps_SBL*>(chip->GetChildAt(2)->AsCompObj()->GetProps());
  const double ks = 0.3, kl = 398.085, ts = 0.0004, t = 2 * 3.8e-5;
  EXPECT_NEAR(sub->conductivity[0], ((ts - t) * ks + t * kl) / ts, 1e-9);
  EXPECT_NEAR(sub->conductivity[2], kl * ks * ts / ((ts - t) * kl + t * ks), 1e-12);
  const auto* via = static_cast<CProps_SBL*>(chip->GetChildAt(3)->AsCompObj()->GetProps());
  EXPECT_DOUBLE_EQ(via->conductivity[2], sub->conductivity[2]);
  // The layout's own substrate set keeps its material.
  EXPECT_EQ(static_cast<const CProps_SBL*>(static_cast<CChipObjLayout_Bga*>(chip->Layout())->substrateProps.get())
                ->conductivity[2],
            0.3);
}

struct RingCase {
  std::int32_t count, columns, rows, expected;
};

TEST(BgaLayout, RingsPlaceEveryBallOnceAndStopAtTheMatrix) {
  const RingCase cases[] = {{25, 5, 5, 25},
                            {24, 5, 5, 24},
                            {250, 20, 20, 250},
                            // One ball wide and longer than two: the last rings of the 14 x 22 mm packages.
                            {119, 7, 17, 119},
                            {153, 9, 17, 153},
                            {5, 1, 5, 5},
                            {11, 11, 1, 11},
                            // More balls than positions.
                            {40, 5, 5, 25},
                            {10, 0, 5, 0}};
  for (const RingCase& c : cases) {
    const auto positions = BallRingPositions(c.count, c.columns, c.rows);
    EXPECT_EQ(static_cast<std::int32_t>(positions.size()), c.expected)
        << c.count << " on " << c.columns << "x" << c.rows;
    std::set<std::pair<std::int32_t, std::int32_t>> seen(positions.begin(), positions.end());
    EXPECT_EQ(seen.size(), positions.size()) << c.count << " on " << c.columns << "x" << c.rows;
    for (const auto& [i, j] : positions) {
      EXPECT_TRUE(i >= 0 && i < c.columns && j >= 0 && j < c.rows);
    }
  }
  // The 5 x 5 middle ball is number 25.
  EXPECT_EQ(BallRingPositions(25, 5, 5).back(), std::make_pair(2, 2));
}

TEST(DipLayout, DefaultsGiveThirtyEightPartsWithTheLeadsRowByRow) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Dip);
  ASSERT_EQ(chip->GetChildCount(), 38);
  EXPECT_EQ(Names(*chip, 0, 8), (std::vector<std::string>{"Mold", "Leadframe", "Die", "Paddle", "Attach", "Air gap",
                                                          "Lead up 1", "Lead down 1"}));
  EXPECT_EQ(Names(*chip, 36, 2), (std::vector<std::string>{"Lead up 16", "Lead down 16"}));
  const CChipObjLayout* l = chip->Layout();
  EXPECT_NEAR(l->sizeY, 0.01905, 1e-15);
  EXPECT_NEAR(l->sizeZ, 0.003683, 1e-15);
  ExpectBox(chip->FindChildByName("Lead up 9"), {0.007112, 0.0004064, 0.001778}, {0.000762, 0.0004572, 0.0003048},
            "up 9");
  ExpectBox(chip->FindChildByName("Lead down 9"), {0.0075692, 0.0004064, 0}, {0.0003048, 0.0004572, 0.001778},
            "down 9");
  // Shared sets: the mold part shows the layout's own set; the leadframe has its own mix.
  EXPECT_EQ(chip->GetChildAt(0)->AsCompObj()->GetProps(),
            static_cast<CChipObjLayout_Dip*>(chip->Layout())->moldProps.get());
  EXPECT_NEAR(static_cast<CProps_SBL*>(chip->GetChildAt(1)->AsCompObj()->GetProps())->conductivity[1], 179.52325, 1e-9);
}

TEST(DipLayout, FifteenLeadsCentreTheShorterLeftRowForBoth) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Dip, nullptr,
                               [](CChipObjLayout& l) { static_cast<CChipObjLayout_Dip&>(l).leadCount = 15; });
  EXPECT_EQ(chip->GetChildCount(), 6 + 30);
  double at[3], size[3];
  Box(chip->FindChildByName("Lead up 8"), at, size);
  EXPECT_NEAR(at[1], 0.0016764, 1e-12);
  EXPECT_NEAR(at[0], 0.007112, 1e-12);  // the right row
  Box(chip->FindChildByName("Lead up 15"), at, size);
  EXPECT_GT(at[1] + size[1], 0.01905);  // past the body, as the older versions built it
}

TEST(QfpLayout, DefaultsGiveOneHundredThirtyEightPartsNumberedCounterClockwise) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Qfp);
  ASSERT_EQ(chip->GetChildCount(), 6 + 44 * 3);
  EXPECT_NEAR(chip->Layout()->sizeZ, 0.00225, 1e-15);
  EXPECT_EQ(chip->GetChildAt(6)->GetName(), "Lead 11 (1)");
  EXPECT_EQ(chip->GetChildAt(137)->GetName(), "Lead 34 (3)");
  // Lead 11: left side, lowest y: y0 = 0.0024; its leg stands at the middle of the reach.
  ExpectBox(chip->GetChildAt(6), {0.0008, 0.0024, 0.001}, {0.0008, 0.0004, 0.00018}, "shoulder 11");
  ExpectBox(chip->GetChildAt(8), {0.0008, 0.0024, 0}, {0.00018, 0.0004, 0.001}, "leg 11");
}

TEST(QfpLayout, FortySixLeadsOnASquareBodySkipTheNumbersThatDoNotFit) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Qfp, nullptr,
                               [](CChipObjLayout& l) { static_cast<CChipObjLayout_Qfp&>(l).leadCount = 46; });
  std::set<std::int32_t> numbers;
  for (std::int32_t i = 6; i < chip->GetChildCount(); ++i) {
    std::int32_t n = 0, s = 0;
    ASSERT_EQ(std::sscanf(chip->GetChildAt(i)->GetName().c_str(), "Lead %d (%d)", &n, &s), 2);
    numbers.insert(n);
  }
  EXPECT_EQ(numbers.size(), 44u);
  EXPECT_EQ(numbers.count(34) + numbers.count(35), 0u);
  EXPECT_EQ(*numbers.rbegin(), 46);
}

struct SideCase {
  double sizeX, sizeY;
  std::int32_t leads, nx, ny;
};

TEST(QfpLayout, SideCountsNeverExceedTheLeads) {
  const SideCase cases[] = {{0.0132, 0.0132, 44, 11, 11},
                            {0.0172, 0.0132, 44, 13, 9},
                            {0.0172, 0.0132, 64, 18, 14},
                            // A long body once asked for 34 leads along x of 44.
                            {0.05, 0.0132, 44, 22, 0}};
  for (const SideCase& c : cases) {
    std::int32_t nx = -1, ny = -1;
    QfpSideCounts(c.leads, c.sizeX - 0.0032, c.sizeY - 0.0032, 0.0008, nx, ny);
    EXPECT_EQ(nx, c.nx) << c.sizeX << " " << c.leads;
    EXPECT_EQ(ny, c.ny) << c.sizeX << " " << c.leads;
  }
  std::int32_t nx = -1, ny = -1;
  QfpSideCounts(44, 0.0468, 0.01, 0.0, nx, ny);  // a pitch of 0
  EXPECT_EQ(nx + nx + ny + ny, 44);
  Ref<CChipObj> chip = Package(new CChipObjLayout_Qfp, nullptr, [](CChipObjLayout& l) { l.sizeX = 0.05; });
  std::set<std::string> names;
  for (std::int32_t i = 6; i < chip->GetChildCount(); ++i) names.insert(chip->GetChildAt(i)->GetName());
  EXPECT_EQ(names.size(), 44u * 3);  // no number twice
}

TEST(TOLayout, DefaultsStandTheBodyOnItsSeatingPlane) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_TO2);
  EXPECT_EQ(Names(*chip),
            (std::vector<std::string>{"Mold", "Seating Plane", "Leadframe", "Die", "Paddle", "Attach", "Lead up 1",
                                      "Lead down 1", "Lead up 2", "Lead down 2", "Lead up 3", "Lead down 3"}));
  ExpectBox(chip->GetChildAt(0), {0, 0.0055, 0}, {0.01, 0.01, 0.0045}, "mold");
  ExpectBox(chip->GetChildAt(1), {0, 0.0075, 0}, {0.01, 0.014, 0.0013}, "seating plane");
  ExpectBox(chip->GetChildAt(4), {0.002, 0.0075, 0.0013}, {0.006, 0.006, 0.0005}, "paddle");
  double at[3], size[3];
  Box(chip->GetChildAt(3), at, size);
  EXPECT_NEAR(at[2], 0.0018, 1e-15);
  for (std::int32_t i = 0; i < 3; ++i) {
    Box(chip->GetChildAt(6 + 2 * i), at, size);
    EXPECT_NEAR(at[0], 0.00171 + i * 0.00254, 1e-12);
  }
  chip->Layout()->sizeX = 0.5;
  chip->Rebuild();
  EXPECT_EQ(chip->Layout()->sizeX, 0.01);
}

struct SideResistanceCase {
  const char* kind;
  CChipObjLayout* (*make)();
  double rjs;
};

TEST(CompactModel, TheResistorBlockReplacesThePackage) {
  const SideResistanceCase cases[] = {
      {"DIP", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Dip); }, 5.67593},
      {"QFP", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_Qfp); }, 4.89858},
      {"TO", [] { return static_cast<CChipObjLayout*>(new CChipObjLayout_TO2); }, 8.31517},
  };
  for (const auto& c : cases) {
    Ref<CChipObj> chip = Package(c.make(), nullptr, [](CChipObjLayout& l) {
      l.modelMode = CChipObjLayout::kCompact;
      l.compactType = CChipObjLayout::kVornholt14R;
    });
    ASSERT_EQ(chip->GetChildCount(), 1) << c.kind;
    const CProps_RES* r = ResistorOf(chip->GetChildAt(0));
    ASSERT_NE(r, nullptr) << c.kind;
    EXPECT_EQ(chip->GetChildAt(0)->GetName(), "U1");
    EXPECT_NEAR(r->rJunctionSide, c.rjs, 5e-6) << c.kind;
    EXPECT_EQ(r->componentType, 4);
    // Outside a document nothing runs: not computed, the resistances as they were.
    EXPECT_FALSE(chip->Layout()->compactModel.computed);
    EXPECT_EQ(r->rJunctionBoard, 1.0);
    EXPECT_TRUE(chip->ChildTakesPackageName(chip->GetChildAt(0)));
  }
  // The user's resistances: no run, the block of a 3-resistor package.
  Ref<CChipObj> custom = Package(new CChipObjLayout_Dip, nullptr, [](CChipObjLayout& l) {
    l.modelMode = CChipObjLayout::kCompact;
    l.compactType = CChipObjLayout::kCustom2R;
    l.compactModel.SetCustomResistances(2.5, 7.25);
  });
  const CProps_RES* r = ResistorOf(custom->GetChildAt(0));
  EXPECT_EQ(r->componentType, 5);
  EXPECT_EQ(r->rJunctionSide, 1e10);
  EXPECT_EQ(r->rJunctionBoard, 2.5);
  EXPECT_EQ(r->rJunctionCase, 7.25);
  double size[3];
  custom->GetChildAt(0)->GetSize(size);
  EXPECT_NEAR(size[2], 0.003683, 1e-15);
}

TEST(ResistorAndDelphi, OneBlockEachAndNoneForACompactDelphi) {
  Ref<CChipObj> res(new CChipObj(package_kinds::kResistor));
  res->SetName("R1");
  res->ResetLayout(nullptr);
  ASSERT_EQ(res->GetChildCount(), 1);
  ExpectBox(res->GetChildAt(0), {0, 0, 0}, {0.04, 0.04, 0.003}, "resistor block");
  EXPECT_EQ(res->GetChildAt(0)->GetName(), "R1");
  EXPECT_EQ(ResistorOf(res->GetChildAt(0)), res->ResistorModelProps());
  EXPECT_TRUE(res->HasResistorModelLayout());

  auto* delphi_layout = new CChipObjLayout_DEL;
  Ref<CChipObj> delphi = Package(delphi_layout);
  delphi_layout->SetFromLibraryData("D", 20, 20, 1.2, {{4, 5, 12.5}, {4, 1, 3.0}});
  delphi->Rebuild();
  ASSERT_EQ(delphi->GetChildCount(), 1);
  EXPECT_EQ(delphi->GetChildAt(0)->GetName(), "Resistors Network");
  ExpectBox(delphi->GetChildAt(0), {0, 0, 0}, {0.02, 0.02, 0.0012}, "network");
  const auto* network = dynamic_cast<CProps_RNT*>(delphi->GetChildAt(0)->AsCompObj()->GetProps());
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->resistors.size(), 2u);
  EXPECT_EQ(DelphiNodeName(4), "Junction");
  delphi_layout->modelMode = CChipObjLayout::kCompact;
  delphi->Rebuild();
  EXPECT_EQ(delphi->GetChildCount(), 0);
}

// A package made by kind alone carries a layout of that kind, which builds parts and is named
// by the kind, for each of the six kinds; a value outside them gets none.
TEST(ChipObj, EveryKindMakesItsOwnLayout) {
  for (std::int32_t kind : {package_kinds::kResistor, package_kinds::kDelphi, package_kinds::kBga,
                            package_kinds::kDip, package_kinds::kQfp, package_kinds::kTO}) {
    Ref<CChipObj> chip(new CChipObj(kind));
    ASSERT_NE(chip->Layout(), nullptr) << kind;
    EXPECT_EQ(chip->GetPackageKind(), kind);
    EXPECT_EQ(chip->GetTypeStringId(), GetPackageKindNameId(kind));
    chip->ResetLayout(nullptr);
    EXPECT_GT(chip->GetChildCount(), 0) << kind;
    Ref<CChipObj> copy(static_cast<CChipObj*>(chip->Clone()));
    EXPECT_EQ(copy->GetPackageKind(), kind);
  }
  EXPECT_EQ(CChipObj(6).GetLayout(), nullptr);
  EXPECT_EQ(CChipObj(-1).GetLayout(), nullptr);
}

TEST(ChipObj, NumberedParametersByKind) {
  Ref<CChipObj> res(new CChipObj(package_kinds::kResistor));
  res->ResetLayout(nullptr);
  Ref<CChipObj> bga = Package(new CChipObjLayout_Bga);
  for (std::int32_t id : {0, 1, 2, 7}) {
    EXPECT_TRUE(res->IsParamSupported(id)) << id;
    EXPECT_TRUE(bga->IsParamSupported(id)) << id;
  }
  for (std::int32_t id : {3, 4, 5}) {
    EXPECT_TRUE(res->IsParamSupported(id)) << id;
    EXPECT_FALSE(bga->IsParamSupported(id)) << id;
  }
  EXPECT_FALSE(res->IsParamSupported(8));
  // The power lives in the die for a BGA; a new value rebuilds the parts with it.
  ASSERT_EQ(bga->SetParam(7, 2.5), 1);
  double power = 0;
  ASSERT_EQ(bga->GetParam(7, power), 1);
  EXPECT_EQ(power, 2.5);
  CDependentPropImpl* die_power = nullptr;
  ASSERT_TRUE(bga->FindChildByName("Die")->AsCompObj()->GetProps()->GetPower(die_power));
  EXPECT_EQ(die_power->GetIndependentValue(), 2.5);
  // A size at the tolerance is taken, half of it refused with the old value kept.
  EXPECT_EQ(res->SetParam(4, 1e-6), 1);
  EXPECT_EQ(res->SetParam(4, 0.5e-6), 0);
  EXPECT_EQ(res->SetParam(4, -1), 0);
  double y = 0;
  res->GetParam(4, y);
  EXPECT_EQ(y, 1e-6);
  // A DELPHI package's power is its layout's value.
  Ref<CChipObj> delphi = Package(new CChipObjLayout_DEL);
  ASSERT_EQ(delphi->SetParam(7, 4.0), 1);
  EXPECT_EQ(static_cast<CProps_RNT*>(delphi->GetChildAt(0)->AsCompObj()->GetProps())->power.GetIndependentValue(), 4.0);
  EXPECT_EQ(GetPackageKindNameId(7), 4922);
  EXPECT_EQ(bga->GetTypeStringId(), 4914);
}

TEST(ChipObj, EqualityComparesEveryParameter) {
  Ref<CChipObj> a = Package(new CChipObjLayout_Dip), b = Package(new CChipObjLayout_Dip);
  EXPECT_TRUE(a->Layout()->IsEqual(*b->Layout()));
  static_cast<CChipObjLayout_Dip*>(b->Layout())->attachConductivity = 2.0;
  EXPECT_FALSE(a->Layout()->IsEqual(*b->Layout()));
  Ref<CChipObj> qfp = Package(new CChipObjLayout_Qfp);
  EXPECT_FALSE(a->Layout()->IsEqual(*qfp->Layout()));
  Ref<CChipObj> r1(new CChipObj(0)), r2(new CChipObj(0));
  r1->ResetLayout(nullptr);
  r2->ResetLayout(nullptr);
  EXPECT_TRUE(r1->Layout()->IsEqual(*r2->Layout()));
  r2->ResistorModelProps()->rJunctionCase = 9;
  EXPECT_FALSE(r1->Layout()->IsEqual(*r2->Layout()));
  // A copy owns clones of the sets.
  Ref<CChipObj> copy(static_cast<CChipObj*>(a->Clone()));
  EXPECT_TRUE(copy->Layout()->IsEqual(*a->Layout()));
  EXPECT_NE(static_cast<CChipObjLayout_Dip*>(copy->Layout())->moldProps.get(),
            static_cast<CChipObjLayout_Dip*>(a->Layout())->moldProps.get());
}

TEST(ChipObj, ARebuildKeepsARecolouredLeadByName) {
  Ref<CChipObj> chip = Package(new CChipObjLayout_Dip);
  chip->FindChildByName("Lead up 3")->AsCompObj()->GetVisualProps()->SetColor(0x123456);
  chip->Rebuild();
  EXPECT_EQ(chip->FindChildByName("Lead up 3")->AsCompObj()->GetVisualProps()->GetColor(), 0x123456u);
  EXPECT_EQ(chip->GetChildCount(), 38);
}

}  // namespace
}  // namespace modeller
