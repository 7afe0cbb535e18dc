#include "modeller/monitor-charts/steady_chart.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "modeller/monitor-charts/iteration_ticks.hpp"

using namespace modeller;

namespace {

struct Residuals {
  std::int32_t iteration;
  double t, p, x, y, z;
};

CIterationLogSteady& AddLog(CMonitorData& data, double precision, bool flow, std::initializer_list<Residuals> rows) {
  auto log = std::make_unique<CIterationLogSteady>();
  log->precision = precision;
  log->maxIterations = 10;
  log->flow = flow;
  log->heatTransfer = true;
  for (const Residuals& r : rows) {
    SteadyIterationRecord rec;
    rec.iteration = r.iteration;
    rec.seconds = 0.5;
    rec.residuals[0] = r.t, rec.residuals[1] = r.p, rec.residuals[2] = r.x, rec.residuals[3] = r.y;
    rec.residuals[4] = r.z;
    log->records.push_back(rec);
  }
  data.logs.push_back(std::move(log));
  return static_cast<CIterationLogSteady&>(*data.logs.back());
}

// Three runs: the second and third restarts; a zero X velocity residual at iteration 2; the
// third solves heat only.
void ThreeRuns(CMonitorData& data) {
  data.initialising = false;
  AddLog(data, 1e-3, true,
         {{1, 0.01, 1, 0.1, 0.1, 0.1}, {2, 0.001, 0.1, 0, 0.01, 0.01}, {3, 0.0001, 0.01, 0.01, 0.01, 0.01}});
  AddLog(data, 1e-4, true, {{4, 0.001, 0.1, 0.1, 0.1, 0.1}, {5, 0.0001, 0.01, 0.01, 0.01, 0.01}});
  AddLog(data, 1e-4, false, {{6, 0.0001, 0, 0, 0, 0}, {7, 0.00001, 0, 0, 0, 0}});
}

// Title 35 x 10 pixels: the plot runs from (50, 24) to (300, 224) in a 330 x 265 view.
const ChartTextMetrics kMetrics{35, 10, 10};

const ChartCurve* Curve(const ChartPicture& pic, int slot) {
  for (const ChartCurve& c : pic.curves)
    if (c.slot == slot) return &c;
  return nullptr;
}

using Piece = std::vector<ChartPoint>;

TEST(SteadyChart, ThreeRunsWithRestartsAtKnownPixels) {
  CMonitorData data;
  ThreeRuns(data);
  ChartNavigation nav(true);
  const ChartPicture pic = PaintSteadyChart(data, nav, 330, 265, kMetrics);
  EXPECT_EQ(pic.plot, (PlotRect{50, 24, 300, 224}));
  // x: 0 to the third run's first iteration + its 10; y: 1e-5 .. 1, shown from the precision 1e-4.
  EXPECT_EQ(nav.FullX(), (ValueRange{0, 16}));
  EXPECT_DOUBLE_EQ(nav.FullY().lo, -5);
  EXPECT_DOUBLE_EQ(nav.FullY().hi, 0);
  EXPECT_DOUBLE_EQ(nav.VisibleY().lo, -4);
  EXPECT_EQ(nav.Thumb(), (PlotRect{50, 24, 300, 184}));
  EXPECT_TRUE(nav.Vertical().enabled);  // the smallest residuals below the precision

  // Iteration i at 50 + int(250 i / 16); a decade is 50 pixels, 1 at the top.
  const ChartCurve* pressure = Curve(pic, kPressureCurve);
  ASSERT_NE(pressure, nullptr);
  EXPECT_EQ(pressure->pieces, (std::vector<Piece>{{{65, 24}, {81, 74}, {96, 124}}, {{112, 74}, {128, 124}}}));
  const ChartCurve* x_velocity = Curve(pic, kXVelocityCurve);
  ASSERT_NE(x_velocity, nullptr);  // the zero at iteration 2 leaves a gap
  EXPECT_EQ(x_velocity->pieces, (std::vector<Piece>{{{65, 74}}, {{96, 124}}, {{112, 74}, {128, 124}}}));
  const ChartCurve* temperature = Curve(pic, kTemperatureCurve);
  ASSERT_NE(temperature, nullptr);
  EXPECT_EQ(temperature->pieces,
            (std::vector<Piece>{{{65, 124}, {81, 174}, {96, 224}}, {{112, 174}, {128, 224}}, {{143, 224}, {159, 274}}}));

  // Each run's precision from its first iteration to the next run's; the last to the edge.
  EXPECT_EQ(pic.dotted,
            (std::vector<ChartLine>{{{65, 174}, {112, 174}}, {{112, 224}, {143, 224}}, {{143, 224}, {300, 224}}}));
  EXPECT_EQ(pic.markers, (std::vector<ChartLine>{{{112, 24}, {112, 224}}, {{143, 24}, {143, 224}}}));
  auto has_label = [&](ChartText t) {
    for (const ChartText& l : pic.labels)
      if (l == t) return true;
    return false;
  };
  EXPECT_TRUE(has_label({{114, 24}, "4"}));
  EXPECT_TRUE(has_label({{145, 24}, "6"}));
  // One labelled tick a decade; iterations 11 to 30 wide: every fifth labelled.
  for (const auto& [y, text] : {std::pair{24, "1.00e+00"}, {124, "1.00e-02"}, {224, "1.00e-04"}})
    EXPECT_TRUE(has_label({{5, y}, text})) << text;
  EXPECT_FALSE(has_label({{5, 274}, "1.00e-05"}));
  EXPECT_TRUE(has_label({{128, 238}, "  5"}));
  EXPECT_TRUE(has_label({{206, 238}, " 10"}));
  EXPECT_TRUE(has_label({{284, 238}, " 15"}));
  EXPECT_EQ(pic.titles, (std::vector<ChartText>{{{5, 7}, "Residuals"}, {{125, 248}, "Iterations"}}));

  SteadyLegendValues legend = SteadyLegend(data);
  EXPECT_EQ(legend.restartNumber, 3);
  EXPECT_EQ(legend.iteration, 7);
  EXPECT_DOUBLE_EQ(legend.residuals[kTemperatureCurve], 1e-5);
  EXPECT_TRUE(legend.heat);
  EXPECT_FALSE(legend.flow);
}

TEST(SteadyChart, CopyTextHasABlockPerRun) {
  CMonitorData data;
  ThreeRuns(data);
  AddLog(data, 1e-4, true, {{8, 0.5, 0.5, 0.5, 0.5, 0.5}});  // one record: only its number
  const std::string expected =
      "Restart number 1\r\n"
      "iteration\tResiduals\t\r\n"
      "\tpressure\tX velocity\tY velocity\tZ velocity\ttemperature\t\r\n"
      "1\t1\t0.1\t0.1\t0.1\t0.01\t\r\n"
      "2\t0.1\t0\t0.01\t0.01\t0.001\t\r\n"
      "3\t0.01\t0.01\t0.01\t0.01\t0.0001\t\r\n"
      "\r\n"
      "Restart number 2\r\n"
      "iteration\tResiduals\t\r\n"
      "\tpressure\tX velocity\tY velocity\tZ velocity\ttemperature\t\r\n"
      "4\t0.1\t0.1\t0.1\t0.1\t0.001\t\r\n"
      "5\t0.01\t0.01\t0.01\t0.01\t0.0001\t\r\n"
      "\r\n"
      "Restart number 3\r\n"
      "iteration\tResiduals\t\r\n"
      "\ttemperature\t\r\n"
      "6\t0.0001\t\r\n"
      "7\t1e-05\t\r\n"
      "\r\n"
      "Restart number 4\r\n"
      "\r\n";
  EXPECT_EQ(SteadyCopyText(data), expected);
  EXPECT_EQ(SteadyCopyText(CMonitorData{}), "");
}

// Histories that once divided by zero or turned the range upside down.
TEST(SteadyChart, DegenerateHistoriesDrawWithinThePlot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double precision;
    std::vector<Residuals> rows;
    std::int32_t maxIterations;
  } cases[] = {
      {"one record, equal residuals", 1e-3, {{1, 0.5, 0.5, 0.5, 0.5, 0.5}}, 500},
      {"all below the precision", 1e-3, {{1, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4}}, 500},
      {"no iterations allowed", 1e-3, {{0, 0.1, 0.1, 0.1, 0.1, 0.1}}, 0},
      {"no record", 1e-3, {}, 0},
      {"not a number", 1e-3, {{1, nan, 0.1, nan, 0.1, 0.1}, {2, 0.1, nan, 0.1, 0.1, 0.1}}, 10},
  };
  for (const Case& c : cases) {
    CMonitorData data;
    data.initialising = false;
    auto& log = AddLog(data, c.precision, true, {});
    for (const Residuals& r : c.rows) {
      SteadyIterationRecord rec;
      rec.iteration = r.iteration;
      rec.residuals[0] = r.t, rec.residuals[1] = r.p, rec.residuals[2] = r.x, rec.residuals[3] = r.y,
      rec.residuals[4] = r.z;
      log.records.push_back(rec);
    }
    log.maxIterations = c.maxIterations;
    ChartNavigation nav(true);
    const ChartPicture pic = PaintSteadyChart(data, nav, 330, 265, kMetrics);
    EXPECT_GT(nav.VisibleX().Span(), 0) << c.what;
    EXPECT_GT(nav.VisibleY().Span(), 0) << c.what;
    EXPECT_LE(nav.FullY().lo, nav.VisibleY().lo) << c.what;
    for (const ChartCurve& curve : pic.curves)
      for (const auto& piece : curve.pieces)
        for (const ChartPoint& p : piece) {
          EXPECT_GE(p.x, pic.plot.left) << c.what;
          EXPECT_LE(p.x, pic.plot.right) << c.what;
          EXPECT_GE(p.y, pic.plot.top) << c.what;
          EXPECT_LE(p.y, pic.plot.bottom) << c.what;
        }
    EXPECT_EQ(nav.disabled, c.rows.empty()) << c.what;
  }
  // Every residual below the precision: the residual sits at the bottom of a decade's range.
  CMonitorData below;
  below.initialising = false;
  AddLog(below, 1e-3, true, {{1, 1e-4, 1e-4, 1e-4, 1e-4, 1e-4}});
  ChartNavigation nav(true);
  PaintSteadyChart(below, nav, 330, 265, kMetrics);
  EXPECT_DOUBLE_EQ(nav.VisibleY().lo, -4);
  EXPECT_DOUBLE_EQ(nav.VisibleY().hi, -3);
  EXPECT_EQ(nav.YPixel(-4), 224);
}

TEST(SteadyChart, ASingleRunIsMarkedOnlyWhenItContinuesASolution) {
  for (const auto& [first, marked] : {std::pair{1, false}, {3, true}}) {
    CMonitorData data;
    data.initialising = false;
    AddLog(data, 1e-3, true, {{first, 0.1, 0.1, 0.1, 0.1, 0.1}, {first + 1, 0.01, 0.01, 0.01, 0.01, 0.01}});
    ChartNavigation nav(true);
    const ChartPicture pic = PaintSteadyChart(data, nav, 330, 265, kMetrics);
    EXPECT_EQ(pic.markers.size(), marked ? 1u : 0u) << first;
  }
}

TEST(SteadyChart, ResidualTicksBelowTwoDecadesAndIterationSteps) {
  CMonitorData data;
  data.initialising = false;
  AddLog(data, 1e-2, true, {{1, 1, 0.01, 0.01, 0.01, 0.01}, {2, 0.01, 0.01, 0.01, 0.01, 0.01}});
  ChartNavigation nav(true);
  const ChartPicture pic = PaintSteadyChart(data, nav, 330, 265, kMetrics);
  ASSERT_DOUBLE_EQ(nav.VisibleY().lo, -2);
  int minor = 0, labelled = 0;
  for (const ChartLine& l : pic.axes)
    if (l.from.y == l.to.y && l.to.x == pic.plot.left && l.from.x < l.to.x) (l.to.x - l.from.x == 5 ? minor : labelled)++;
  // Every 0.01 from 0.01 to 1 and every 0.1 labelled.
  EXPECT_EQ(minor, 100);
  EXPECT_EQ(labelled, 10);
  const int y = nav.YPixel(std::log10(0.3));
  EXPECT_NE(std::find(pic.labels.begin(), pic.labels.end(), ChartText{{5, y}, "3.00e-01"}), pic.labels.end());

  // The iteration axis by visible span: (span, labels, first label).
  struct Step {
    double hi;
    std::size_t labels;
    const char* first;
  } steps[] = {{10, 11, "  0"}, {30, 6, "  5"}, {100, 10, " 10"}, {2000, 8, "250"}};
  for (const Step& s : steps) {
    ChartNavigation axis(true);
    axis.SetPlot({50, 24, 300, 224});
    axis.Follow({0, s.hi}, {-3, 0}, -3);
    ChartPicture ticks;
    AddIterationTicks(axis, kMetrics, ticks);
    ASSERT_EQ(ticks.labels.size(), s.labels) << s.hi;
    EXPECT_EQ(ticks.labels.front().text, s.first) << s.hi;
  }
  // A plot narrower than one label's room: no labels at all, no division by nothing.
  ChartNavigation narrow(true);
  narrow.SetPlot({50, 24, 60, 224});
  narrow.Follow({0, 5000}, {-3, 0}, -3);
  ChartPicture none;
  AddIterationTicks(narrow, kMetrics, none);
  EXPECT_TRUE(none.labels.empty());
}

}  // namespace
