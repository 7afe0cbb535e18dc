#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "components/plot_component.hpp"
#include "tracing/streamtrace.hpp"
#include "tracing/tests/flow_fixture.hpp"

namespace viewer {
namespace {

using testing::Flow;
using testing::MakeBlock;
using testing::Spaced;

std::unique_ptr<CGrid> Box(double lo, double hi, int cells) {
  return MakeBlock(Spaced(lo, hi, cells), Spaced(lo, hi, cells), Spaced(lo, hi, cells));
}

std::vector<StreamPoint> TraceFrom(const Flow& f, Point3 start, TraceDirection dir = TraceDirection::kForward,
                                   int cap = 10000) {
  TraceSettings s;
  s.direction = dir;
  s.max_points = cap;
  std::vector<StreamPoint> out;
  f.velocity.Trace(start, s, nullptr, out);
  return out;
}

TEST(VelocityInterpolator, ALinearFieldIsExactInParentAndNestedBlocks) {
  auto grid = MakeBlock({0, 0.3, 1, 2}, {0, 1, 1.5, 2}, {0, 0.5, 2});
  Flow f(std::move(grid));
  ASSERT_TRUE(f.AddChild(MakeBlock(Spaced(0.3, 2, 7), Spaced(1, 2, 5), Spaced(0, 0.5, 3))));
  const auto lin = [](const Point3& p) { return Point3{1 + 2 * p.x - p.y, 0.5 * p.z - 3 * p.x, p.x + p.y + p.z}; };
  f.Fill(lin);
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0, 2);
  for (int n = 0; n < 500; ++n) {
    const Point3 p{u(rng), u(rng), u(rng)};
    Point3 v;
    ASSERT_TRUE(f.velocity.Velocity(p, v));
    const Point3 e = lin(p);
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(v[a], e[a], 2e-6) << p.x << " " << p.y << " " << p.z;
  }
  Point3 v;
  EXPECT_FALSE(f.velocity.Velocity({2.1, 1, 1}, v));
}

TEST(Streamline, AUniformFlowIsAStraightLineEndingOnTheOuterWall) {
  Flow f(Box(0, 1, 10));
  const Point3 u{1.0, 0.5, 0.25};
  f.Fill([&](const Point3&) { return u; });
  const Point3 s{0.1, 0.2, 0.3};
  const auto pts = TraceFrom(f, s);
  ASSERT_GT(pts.size(), 5u);
  for (const auto& p : pts) {
    const double t = (p.p.x - s.x) / u.x;
    EXPECT_NEAR(p.p.y, s.y + t * u.y, 1e-9);
    EXPECT_NEAR(p.p.z, s.z + t * u.z, 1e-9);
    EXPECT_NEAR(p.time, t, 1e-6);
    EXPECT_NEAR(p.value, std::sqrt(1.3125), 1e-6);  // the speed without a colouring variable
  }
  EXPECT_DOUBLE_EQ(pts.back().p.x, 1.0);
  // Backward from the same start it ends on the inlet wall with negative times; both ways
  // joins them through the start once.
  const auto back = TraceFrom(f, s, TraceDirection::kBackward);
  EXPECT_NEAR(back.front().p.x, 0.0, 1e-12);
  EXPECT_LT(back.front().time, 0);
  EXPECT_EQ(back.back().p, s);
  const auto both = TraceFrom(f, s, TraceDirection::kBoth);
  EXPECT_EQ(both.size(), back.size() + pts.size() - 1);
  for (std::size_t n = 1; n < both.size(); ++n) EXPECT_GT(both[n].time, both[n - 1].time);
}

TEST(Streamline, ASolidBodyRotationClosesItsCircle) {
  Flow f(MakeBlock(Spaced(-1, 1, 20), Spaced(-1, 1, 20), Spaced(0, 1, 2)));
  f.Fill([](const Point3& p) { return Point3{-p.y, p.x, 0}; });
  const double r = 0.5;
  const auto pts = TraceFrom(f, {r, 0, 0.5}, TraceDirection::kForward, 2000);
  ASSERT_GT(pts.back().time, 2 * M_PI);
  for (std::size_t n = 1; n < pts.size(); ++n) {
    EXPECT_NEAR(std::hypot(pts[n].p.x, pts[n].p.y), r, 1e-3 * r);
    if (pts[n].time >= 2 * M_PI && pts[n - 1].time < 2 * M_PI) {
      const double w = (2 * M_PI - pts[n - 1].time) / (pts[n].time - pts[n - 1].time);
      const double x = pts[n - 1].p.x + w * (pts[n].p.x - pts[n - 1].p.x);
      const double y = pts[n - 1].p.y + w * (pts[n].p.y - pts[n - 1].p.y);
      EXPECT_LT(std::hypot(x - r, y), 1e-3 * r);
    }
  }
}

TEST(Streamline, AStagnationFlowKeepsItsHyperbola) {
  Flow f(MakeBlock(Spaced(0, 2, 16), Spaced(0, 2, 16), Spaced(0, 1, 2)));
  f.Fill([](const Point3& p) { return Point3{p.x, -p.y, 0}; });
  const Point3 s{0.2, 1.5, 0.5};
  const auto pts = TraceFrom(f, s);
  ASSERT_GT(pts.size(), 20u);
  for (const auto& p : pts) EXPECT_NEAR(p.p.x * p.p.y, s.x * s.y, 1e-4);
  EXPECT_DOUBLE_EQ(pts.back().p.x, 2.0);
}

// A uniform flow along x towards a component in the middle of a unit-cell box.
double StopX(int kind, std::int32_t code, std::array<int, 6> range, Point3 start) {
  Flow f(MakeBlock(Spaced(0, 4, 4), Spaced(0, 4, 4), Spaced(0, 4, 4)));
  f.Fill([](const Point3&) { return Point3{1, 0, 0}; });
  CPlotComponent c;
  EXPECT_EQ(c.Init(kind, code, "c", range, f.main.get()), 1);
  f.walls.MarkComponent(c);
  const auto pts = TraceFrom(f, start);
  return pts.empty() ? -1 : pts.back().p.x;
}

TEST(Streamline, SolidsPlatesAndSlopesStopLinesAtTheirFaces) {
  EXPECT_DOUBLE_EQ(StopX(kSolidBlock, 0, {2, 3, 1, 3, 1, 3}, {0.3, 2, 2}), 2.0);
  EXPECT_DOUBLE_EQ(StopX(kPlate, 0, {3, 3, 1, 3, 1, 3}, {0.3, 2, 2}), 3.0);
  EXPECT_DOUBLE_EQ(StopX(kPlate, 0, {3, 3, 1, 3, 1, 3}, {0.3, 3.5, 2}), 4.0);  // beside the plate
  // Prism along y in cells x 2..3, z 1..2, solid where x - 2 >= z - 1: the slope faces the flow.
  EXPECT_NEAR(StopX(kPrism, 35, {2, 3, 0, 4, 1, 2}, {0.3, 2, 1.25}), 2.25, 1e-12);
  // The other way round its x-low face is whole.
  EXPECT_DOUBLE_EQ(StopX(kPrism, 33, {2, 3, 0, 4, 1, 2}, {0.3, 2, 1.25}), 2.0);
  // A line starting inside a solid has no points.
  EXPECT_EQ(StopX(kSolidBlock, 0, {0, 1, 1, 3, 1, 3}, {0.5, 2, 2}), -1);
}

TEST(Streamline, StartsAreClampedAndThreadCountsAgree) {
  Flow f(MakeBlock(Spaced(0, 2, 12), Spaced(0, 1, 8), Spaced(0, 1, 6)));
  f.Fill([](const Point3& p) { return Point3{1 + p.y, 0.3 * std::sin(3 * p.x), 0.2 - p.z * 0.1}; });
  CPlotStreamtrace line;
  line.AttachVelocity(&f.velocity);
  EXPECT_TRUE(line.SetStartPoint({-1, 0.5, 3}));
  EXPECT_EQ(line.start(), (Point3{0, 0.5, 1}));
  EXPECT_FALSE(line.SetStartPoint({-5, 0.5, 9}));
  std::vector<CPlotStreamtrace> lines(40);
  std::vector<CPlotStreamtrace*> ptrs;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    lines[n].AttachVelocity(&f.velocity);
    lines[n].SetStartPoint({0.05, 0.02 + 0.024 * static_cast<double>(n), 0.5});
    lines[n].mode = static_cast<std::int32_t>(n % 3);
    ptrs.push_back(&lines[n]);
  }
  RetraceAll(ptrs, nullptr, 1);
  std::vector<std::vector<StreamPoint>> one;
  for (const auto& l : lines) one.push_back(l.points());
  for (auto& l : lines) l.MarkChanged();
  RetraceAll(ptrs, nullptr, 8);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    ASSERT_EQ(lines[n].points().size(), one[n].size());
    ASSERT_GT(one[n].size(), 1u);
    for (std::size_t q = 0; q < one[n].size(); ++q) EXPECT_EQ(lines[n].points()[q].p, one[n][q].p);
  }
  EXPECT_FALSE(lines[0].changed());
}

TEST(Streamline, NoVelocityDataMeansNoPoints) {
  CPlotStreamtrace line;
  EXPECT_TRUE(line.SetStartPoint({5, 5, 5}));  // nothing to clamp to
  line.Retrace(nullptr);
  EXPECT_TRUE(line.points().empty());
}

}  // namespace
}  // namespace viewer
