#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/archive/archive_error.hpp"
#include "common/archive/archive_helpers.hpp"
#include "fields/plot_context.hpp"
#include "sections/tests/section_fixture.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {
namespace {

double PlotLinear(const Point3& p) { return 3 - 2 * p.x + 5 * p.y + 0.5 * p.z; }

double Length(const Point3& a, const Point3& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

struct Context : IPlotArchiveContext {
  const CSVarDescriptor* variable = nullptr;
  const CSVarDescriptor* FindScalarByName(const std::string& name) const override {
    return variable && variable->name() == name ? variable : nullptr;
  }
  const CVVarDescriptor* FindVectorByName(const std::string&) const override { return nullptr; }
  void GetAxisRange(int, double& lo, double& hi) const override { lo = 0, hi = 1; }
  Point3 ClampInsideDomain(const Point3& p) const override { return p; }
};

TEST(XyPlot, SamplesALinearFieldExactlyAtUserAndIntermediatePoints) {
  testing::SectionWorld w;  // the middle point lies in the nested block
  w.s.SetName("Temperature", 0);
  w.Fill(PlotLinear, [](const Point3&) { return Point3{1, 0, 0}; });
  CXyPlot plot;
  ASSERT_TRUE(plot.SetVariable(&w.s));
  plot.SetIntermediateCount(7);
  const std::vector<Point3> user{{0.1, -0.7, 0.2}, {1.0, 0.5, 1.0}, {1.9, 0.8, 1.4}};
  plot.Build(user, w.fields.get(), 2.5);
  const auto& s = plot.samples();
  ASSERT_EQ(s.size(), 2u * 8 + 1);
  for (std::size_t n = 0; n < s.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(s[n].number, static_cast<int>(n) + 1);
    EXPECT_EQ(s[n].user, n % 8 == 0);
    const std::size_t seg = std::min<std::size_t>(n / 8, 1);
    const double t = (static_cast<double>(n) - 8.0 * static_cast<double>(seg)) / 8;
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(s[n].at[a], user[seg][a] + t * (user[seg + 1][a] - user[seg][a]), 1e-12);
    EXPECT_NEAR(s[n].distance, (seg ? Length(user[0], user[1]) : 0) + t * Length(user[seg], user[seg + 1]), 1e-12);
    ASSERT_TRUE(s[n].has_value);
    EXPECT_NEAR(s[n].value, PlotLinear(s[n].at), 1e-5);
    EXPECT_EQ(s[n].time, 2.5);
  }
  // Along x by default: the curve is the field against the x coordinate.
  const auto curve = plot.Curve();
  ASSERT_EQ(curve.size(), 1u);
  EXPECT_NEAR(curve[0][5].x, s[5].at.x, 1e-12);
  EXPECT_NEAR(curve[0][5].y, PlotLinear(s[5].at), 1e-5);
}

TEST(XyPlot, APointWithoutValueBreaksTheCurve) {
  testing::SectionWorld w(false);
  w.Fill(PlotLinear, [](const Point3&) { return Point3{}; });
  CXyPlot plot;
  plot.SetVariable(&w.s);
  plot.SetIntermediateCount(3);
  // x runs 0..2: the second segment leaves the grid and comes back.
  plot.Build({{0.5, 0, 0.5}, {1.5, 0, 0.5}, {3.5, 0, 0.5}, {1.0, 0, 0.5}}, w.fields.get(), 0);
  std::vector<bool> valued;
  for (const auto& p : plot.samples()) valued.push_back(p.has_value);
  EXPECT_EQ(valued, (std::vector<bool>{true, true, true, true, true, true, false, false, false, false, false, true, true}));
  const auto curve = plot.Curve();
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve[0].size(), 6u);
  EXPECT_EQ(curve[1].size(), 2u);
  // Without a field to sample, every point is a gap.
  plot.Build({{0.5, 0, 0.5}, {1.5, 0, 0.5}}, nullptr, 0);
  EXPECT_EQ(plot.samples().size(), 5u);
  EXPECT_TRUE(plot.Curve().empty());
  plot.Build({{0.5, 0, 0.5}}, w.fields.get(), 0);
  EXPECT_TRUE(plot.samples().empty());
}

TEST(XyAxis, RoundsOutwardToThreeSignificantDigits) {
  struct Case {
    double value, down, up;
  } cases[] = {
      {0.12345, 0.123, 0.124}, {-0.12345, -0.124, -0.123}, {123456, 123000, 124000}, {1.0, 1.0, 1.0},
      {0.3, 0.3, 0.3},         {299.95, 299, 300},         {0, 0, 0},               {-7.001e-5, -7.01e-5, -7e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(RoundDownToSignificant(c.value, 3), c.down);
    EXPECT_DOUBLE_EQ(RoundUpToSignificant(c.value, 3), c.up);
  }
}

TEST(XyAxis, FixedEndsAreKeptPerColumnAndEmptyRangesWiden) {
  testing::SectionWorld w(false);
  w.s.SetName("Temperature", 0);
  w.Fill(PlotLinear, [](const Point3&) { return Point3{}; });
  CXyPlot plot;
  plot.SetVariable(&w.s);
  plot.SetIntermediateCount(0);
  plot.Build({{0.1, 0, 0}, {1.9, 0, 0}}, w.fields.get(), 0);
  // Automatic: the data rounded outward (x 0.1..1.9, field 3-2x: -0.8..2.8).
  EXPECT_DOUBLE_EQ(plot.Range(0).min, 0.1);
  EXPECT_DOUBLE_EQ(plot.Range(0).max, 1.9);
  EXPECT_NEAR(plot.Range(1).min, -0.8, 1e-12);
  EXPECT_NEAR(plot.Range(1).max, 2.8, 1e-12);

  XyAxisRanges y = plot.GetAxisSettings(1);
  EXPECT_TRUE(y.SetFirst(false, -5, plot.VariableName()));
  EXPECT_FALSE(y.SetFirst(false, -5, plot.VariableName()));
  EXPECT_TRUE(plot.SetAxisScale(y, 1));
  EXPECT_FALSE(plot.SetAxisScale(y, 1));
  EXPECT_EQ(plot.Range(1).min, -5);
  // Another column, then the variable again: its fixed minimum comes back with it.
  XyAxisRanges number;
  number.Set(kXyNumber, 0, 0);
  EXPECT_TRUE(plot.SetAxisScale(number, 1));
  EXPECT_EQ(plot.Range(1).min, 1);
  y.FreeMaps();
  y.Set(kXyVariable, 0, 0);
  y.fixed_min["Temperature"] = -5;
  plot.SetAxisScale(y, 1);
  bool automatic = true;
  double v = 0;
  plot.GetAxisSettings(1).GetSecond(kXyVariable, 0, "Temperature", automatic, v);
  EXPECT_FALSE(automatic);
  EXPECT_EQ(v, -5);
  plot.GetAxisSettings(1).GetFirst(kXyVariable, 0, "Temperature", automatic, v);
  EXPECT_TRUE(automatic);

  // A constant variable: a flat line inside a range of width, not one of none.
  testing::SectionWorld flat(false);
  flat.Fill([](const Point3&) { return 4.0; }, [](const Point3&) { return Point3{}; });
  CXyPlot constant;
  constant.SetVariable(&flat.s);
  constant.Build({{0.1, 0, 0}, {1.9, 0, 0}}, flat.fields.get(), 0);
  const XyRange r = constant.Range(1);
  EXPECT_LT(r.min, 4.0);
  EXPECT_GT(r.max, 4.0);
  const auto flat_curve = constant.Curve();
  ASSERT_EQ(flat_curve.size(), 1u);
  for (const auto& p : flat_curve[0]) EXPECT_EQ(p.y, 4.0);
  // A fixed minimum above the data's maximum: still a range of width.
  XyAxisRanges high = constant.GetAxisSettings(1);
  high.SetFirst(false, 9, "");
  constant.SetAxisScale(high, 1);
  EXPECT_GT(constant.Range(1).max, constant.Range(1).min);
}

TEST(XyPlot, TheTimeColumnPlotsTheHistoryAtTheFirstPoint) {
  CXyPlot plot;
  XyAxisRanges time;
  time.Set(kXyTime, 0, 0);
  plot.SetAxisScale(time, 0);
  plot.SetHistory({{0, true, 20}, {10, true, 25}, {20, false, 0}, {30, true, 27.5}});
  const auto curve = plot.Curve();
  ASSERT_EQ(curve.size(), 2u);
  EXPECT_EQ(curve[0][1].x, 10);
  EXPECT_EQ(curve[0][1].y, 25);
  EXPECT_EQ(curve[1][0].y, 27.5);
  EXPECT_EQ(plot.Range(0).max, 30);
  EXPECT_EQ(plot.Range(1).min, 20);
}

TEST(XyPlot, SettingsRoundTripAndDamageIsRefused) {
  CSVarDescriptor t;
  t.SetName("Temperature", 0);
  CSVarDescriptor component_only;
  component_only.set_kind(kComponentValues);
  CXyPlot plot;
  EXPECT_FALSE(plot.SetVariable(&component_only));
  EXPECT_TRUE(plot.SetVariable(&t));
  EXPECT_FALSE(plot.SetVariable(&t));
  EXPECT_TRUE(plot.SetIntermediateCount(10001));
  EXPECT_EQ(plot.intermediate_count(), 10000);
  XyAxisRanges x;
  x.Set(kXyCoordinate, 2, 1);
  x.SetFirst(false, -0.25, "");
  x.SetSecond(false, 1.75, "");
  plot.SetAxisScale(x, 0);
  XyScaleSettings line;
  line.Set(0x00123456, 12, -1);
  EXPECT_EQ(line.weight, 10);
  EXPECT_EQ(line.style, 0);
  EXPECT_TRUE(plot.SetGridSettings(line));

  Context ctx;
  ctx.variable = &t;
  const std::vector<std::uint8_t> bytes = common::SaveObjectToBlob(plot);
  auto load = [&](std::span<const std::uint8_t> b) {
    common::MemorySource source(b);
    common::Archive ar(source);
    ar.setContext<IPlotArchiveContext>(&ctx);
    return std::unique_ptr<CXyPlot>(ar.readObjectOf<CXyPlot>());
  };
  const auto back = load(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->variable(), &t);
  EXPECT_EQ(back->intermediate_count(), 10000);
  EXPECT_EQ(back->GetAxisSettings(0), plot.GetAxisSettings(0));
  EXPECT_EQ(back->GetAxisSettings(1), plot.GetAxisSettings(1));
  EXPECT_EQ(back->line(), plot.line());
  EXPECT_EQ(common::SaveObjectToBlob(*back), bytes);

  // The intermediate count (10000, little-endian) raised to 10001 is refused.
  std::vector<std::uint8_t> damaged = bytes;
  const std::uint8_t count[4] = {0x10, 0x27, 0, 0};
  const auto at = std::search(damaged.begin(), damaged.end(), count, count + 4);
  ASSERT_NE(at, damaged.end());
  *at = 0x11;
  EXPECT_THROW(load(damaged), common::ArchiveError);
  damaged = std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 5);
  EXPECT_THROW(load(damaged), common::ArchiveError);
}

}  // namespace
}  // namespace viewer
