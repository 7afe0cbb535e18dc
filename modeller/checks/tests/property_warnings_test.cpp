#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/checks/property_warnings.hpp"
#include "modeller/checks/tests/check_fixture.hpp"
#include "modeller/model/props/fans.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {
namespace {

using check_testing::Box;
using check_testing::CheckFixture;

// A fan over 0.25 x 0.0625 m: a face of 1/64 m^2, exact in binary.
constexpr double kFace = 0.015625;
CProps_FAN& AddFan(CheckFixture& f, const char* name = "Fan") {
  CCompObj* fan = f.Add(kPropsFAN, Box(0.0, 0.0, 0.02, 0.25, 0.0625, 0.02), name, kGeomRect);
  return static_cast<CProps_FAN&>(*fan->GetProps());
}

struct Found {
  FanVelocityCounts counts;
  std::vector<double> warned;    // m/s
  std::vector<std::string> texts;  // the conflicts' own texts
};

Found CheckFans(CheckFixture& f) {
  Found out;
  out.counts = CheckFanVelocities(*f.grid.GetModelData(), f.Settings(), f.app.Units());
  std::vector<FindingPtr> all;
  CollectErrors(f.Settings(), -1, all);
  for (const FindingPtr& p : all) {
    if (const auto* w = dynamic_cast<const CPropsFanVWarning*>(p.get())) out.warned.push_back(w->value);
    if (const auto* c = dynamic_cast<const CCompPropsConflict*>(p.get())) out.texts.push_back(c->text);
  }
  return out;
}

// Face velocities against the default 50 m/s: from the flow over the face, or given.
TEST(FanVelocities, SingleValues) {
  struct Case {
    const char* what;
    std::int32_t mode;  // 0 flow rate, 1 velocity
    double value;
    std::int32_t warnings, conflicts;
  };
  for (const Case& c : {Case{"50 m/s", 0, 50 * kFace, 1, 0}, Case{"49.5 m/s", 0, 49.5 * kFace, 0, 0},
                        Case{"no flow", 0, 0.0, 1, 0}, Case{"velocity 0", 1, 0.0, 1, 0},
                        Case{"velocity -60", 1, -60.0, 1, 0}, Case{"velocity 1000", 1, 1000.0, 0, 1},
                        Case{"999.9 m/s", 0, 999.9 * kFace, 1, 0}, Case{"1000 m/s", 0, 1000 * kFace, 0, 1}}) {
    CheckFixture f;
    CProps_FAN& fan = AddFan(f);
    fan.flowSpec = c.mode;
    fan.flowRate.SetValue(c.mode == 0 ? c.value : 0.01);
    fan.velocity = c.mode == 1 ? c.value : 0.0;
    const Found got = CheckFans(f);
    EXPECT_EQ(got.counts.warnings, c.warnings) << c.what;
    EXPECT_EQ(got.counts.conflicts, c.conflicts) << c.what;
  }
}

// A curve is judged point by point: the point of 1600 m/s is a conflict worded in the current
// unit, the ones between 50 and 1000 m/s warnings, the slow ones nothing.
TEST(FanVelocities, CurvePointsAndTheConflictText) {
  CheckFixture f;
  CProps_FAN& fan = AddFan(f, "Blower");
  fan.curveKind = 1;
  auto* curve = new CPieceLinearFunc;
  for (const TPlfPoint& p : {TPlfPoint{0, 1600 * kFace}, TPlfPoint{10, 128 * kFace}, TPlfPoint{20, 32 * kFace},
                             TPlfPoint{30, 0.0}})
    curve->Points().push_back(p);
  fan.flowRate.SetDependenceFunc(curve);
  const Found got = CheckFans(f);
  EXPECT_EQ(got.counts.conflicts, 1);
  EXPECT_EQ(got.counts.warnings, 1);
  ASSERT_EQ(got.warned.size(), 1u);
  EXPECT_DOUBLE_EQ(got.warned[0], 128.0);
  ASSERT_EQ(got.texts.size(), 1u);
  EXPECT_EQ(got.texts[0], "Velocity of the Fan 'Blower' , 1600 m/sec, is bigger than velocity maximum, 1000 m/sec.");

  f.app.Units().Category(25).current = 1;  // ft/min
  ClearErrors(f.Settings());
  const Found in_feet = CheckFans(f);
  ASSERT_EQ(in_feet.texts.size(), 1u);
  EXPECT_NE(in_feet.texts[0].find("314960.6 ft/min"), std::string::npos) << in_feet.texts[0];
}

// A failed fan is not judged; a fan without a face gets no velocity at all (not an infinite one).
TEST(FanVelocities, FailedAndFacelessFansAreLeftOut) {
  CheckFixture f;
  AddFan(f).failedFan = 1;
  CCompObj* line = f.Add(kPropsFAN, Box(0.0, 0.05, 0.03, 0.2, 0.05, 0.03), "Line", kGeomRect);
  static_cast<CProps_FAN&>(*line->GetProps()).flowRate.SetValue(1.0);
  const Found got = CheckFans(f);
  EXPECT_EQ(got.counts.warnings, 0);
  EXPECT_EQ(got.counts.conflicts, 0);
}

TEST(Conductivities, LargestSmallestAndPowerWithoutConduction) {
  struct Case {
    double k[3];
    double power;
    std::vector<double> warned;
    bool power_warning;
  };
  for (const Case& c : {Case{{1000, 1, 1}, 0, {1000}, false}, Case{{0.0005, 5, 5}, 0, {0.0005}, false},
                        Case{{0.001, 1, 1}, 0, {0.001}, false}, Case{{0.0011, 1, 1}, 0, {}, false},
                        Case{{0, 0, 0}, 2.0, {}, true}, Case{{0, 0, 0}, 0.0, {}, false}, Case{{999, 0, 2}, 1.0, {}, false}}) {
    CheckFixture f;
    CCompObj* block = f.Add(kPropsSBL, Box(0.01, 0.01, 0.01, 0.02, 0.02, 0.02), "Block");
    auto& set = static_cast<CProps_SBL&>(*block->GetProps());
    for (int i = 0; i < 3; ++i) set.conductivity[i] = c.k[i];
    CDependentPropImpl* power = nullptr;
    ASSERT_TRUE(set.GetPower(power));
    power->SetValue(c.power);
    const std::int32_t n = CheckConductivities(*f.grid.GetModelData(), f.Settings());
    std::vector<FindingPtr> tc, misc;
    CollectErrors(f.Settings(), check_category::kConductivity, tc);
    CollectErrors(f.Settings(), check_category::kMiscellaneous, misc);
    EXPECT_EQ(n, static_cast<std::int32_t>(tc.size() + misc.size())) << c.k[0];
    ASSERT_EQ(tc.size(), c.warned.size()) << c.k[0];
    for (std::size_t i = 0; i < tc.size(); ++i) {
      EXPECT_DOUBLE_EQ(static_cast<const CPropsTCWarning&>(*tc[i]).value, c.warned[i]);
      EXPECT_EQ(static_cast<const CPropsTCWarning&>(*tc[i]).objectPath, "/Interior/Block");
    }
    ASSERT_EQ(misc.size(), c.power_warning ? 1u : 0u) << c.k[0];
    if (c.power_warning)
      EXPECT_EQ(static_cast<const CPropsMiscWarning&>(*misc[0]).text, "Object /Interior/Block has power and zero thermal conductivity");
  }
}

}  // namespace
}  // namespace modeller
