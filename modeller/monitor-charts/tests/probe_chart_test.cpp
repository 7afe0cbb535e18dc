#include "modeller/monitor-charts/probe_chart.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/small_kinds.hpp"

using namespace modeller;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

Ref<CNodeObj> Probe(const char* name, std::int32_t watched, std::int32_t colour) {
  Ref<CCompObj> probe(CreateCompObj(kPropsMPO, kGeomBox));
  probe->Release();
  auto* props = dynamic_cast<CProps_MPO*>(probe->GetProps());
  props->watchedValues = watched;
  props->lineColor = colour;
  probe->SetName(name);
  return Ref<CNodeObj>(probe.get());
}

// One steady run of three records; probes "A" (temperature, red), "B" (pressure only), "C"
// (temperature, hidden), then Min and Max. A's value is missing at the second record.
struct History {
  CMonitorData data;
  Ref<CNodeObj> a = Probe("A", 1, 0x0000FF), b = Probe("B", 2, 0x00FF00), c = Probe("C", 7, 0xFF0000);
  History() {
    data.initialising = false;
    data.probes = {a.get(), b.get(), c.get(), data.minProbe.get(), data.maxProbe.get()};
    data.probeCounts = {5};
    data.probeShown = {1, 1, 0, 1, 1};
    data.probeNames = {"A", "B", "C", "Min", "Max"};
    auto log = std::make_unique<CIterationLogSteady>();
    log->maxIterations = 10;
    const float a_values[3] = {20, kNaN, 30};
    for (int r = 0; r < 3; ++r) {
      SteadyIterationRecord rec;
      rec.iteration = r + 1;
      const float t = a_values[r];
      // temperature, pressure, velocity of each entry
      rec.probeValues = {t, 0, 0, 25, 1, 0, 22, 0, 0, 20, 0, 0, 30, 0, 0};
      log->records.push_back(rec);
    }
    data.logs.push_back(std::move(log));
  }
  ProbeChartInput Input(int variable) const {
    ProbeChartInput in;
    in.data = &data;
    in.variable = variable;
    in.probes = ListChartProbes(data, variable);
    in.caption = variable == 0 ? "Temperature" : "Pressure";
    in.units.valueUnit = variable == 0 ? "C" : "Pa";
    in.units.timeUnit = "sec";
    if (variable == 0) in.units.value = [](double k) { return k - 273.15; };
    return in;
  }
};

TEST(ProbeChart, ListsTheProbesOfTheVariable) {
  History h;
  EXPECT_EQ(ListChartProbes(h.data, 0),
            (std::vector<CNodeObj*>{h.a.get(), h.c.get(), h.data.minProbe.get(), h.data.maxProbe.get()}));
  EXPECT_EQ(ListChartProbes(h.data, 1),
            (std::vector<CNodeObj*>{h.b.get(), h.c.get(), h.data.minProbe.get(), h.data.maxProbe.get()}));
  EXPECT_EQ(GetProbeLineStyle(h.data, h.data.minProbe.get()), (ProbeLineStyle{0, true}));
  EXPECT_EQ(GetProbeLineStyle(h.data, h.a.get()), (ProbeLineStyle{0x0000FF, false}));
}

TEST(ProbeChart, CurvesSkipMissingValuesAndHiddenProbes) {
  History h;
  ProbeChartInput in = h.Input(0);
  in.units.value = [](double v) { return v; };
  ChartNavigation nav(false);
  // Title 35 x 10: the plot from (85, 24) to (300, 224), 215 x 200.
  const ChartPicture pic = PaintProbeChart(in, nav, 330, 265, {35, 10, 10});
  EXPECT_EQ(pic.plot, (PlotRect{85, 24, 300, 224}));
  // Values 20 to 30 (A, Min, Max; C is hidden but counts in the range) grown by 5 %.
  EXPECT_DOUBLE_EQ(nav.VisibleY().lo, 19.5);
  EXPECT_DOUBLE_EQ(nav.VisibleY().hi, 30.5);
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 11}));  // the first iteration + the run's 10
  ASSERT_EQ(pic.curves.size(), 3u);  // A, Min, Max
  EXPECT_EQ(pic.curves[0].slot, 0);
  // A: iterations 1 and 3 joined over the missing value; x = 85 + int(215 i / 11).
  const int y20 = 224 - static_cast<int>(200 * 0.5 / 11), y30 = 224 - static_cast<int>(200 * 10.5 / 11);
  EXPECT_EQ(pic.curves[0].pieces, (std::vector<std::vector<ChartPoint>>{{{104, y20}, {143, y30}}}));
  EXPECT_EQ(pic.curves[1].slot, 2);
  EXPECT_FALSE(nav.disabled);
}

TEST(ProbeChart, EqualValuesSpanTenPerCentGrownByFive) {
  struct Case {
    float value;
    double lo, hi;
  } cases[] = {{20, 17.8, 22.2}, {0, -0.05, 1.05}, {-20, -22.2, -17.8}};
  for (const Case& c : cases) {
    History h;
    for (auto& r : dynamic_cast<CIterationLogSteady&>(*h.data.logs[0]).records)
      for (float& v : r.probeValues) v = c.value;
    ProbeChartInput in = h.Input(0);
    in.units.value = [](double v) { return v; };
    ChartNavigation nav(false);
    PaintProbeChart(in, nav, 330, 265, {35, 10, 10});
    EXPECT_NEAR(nav.VisibleY().lo, c.lo, 1e-9) << c.value;
    EXPECT_NEAR(nav.VisibleY().hi, c.hi, 1e-9) << c.value;
  }
}

TEST(ProbeChart, CopyLeavesHiddenProbesOutAndMarksMissingValues) {
  History h;
  const std::string expected =
      "Restart number 1\tTemperature (C)\r\n"
      "iteration\tA\tMin\tMax\t\r\n"
      "1\t-253.15\t-253.15\t-243.15\t\r\n"
      "2\t(undefined)\t-253.15\t-243.15\t\r\n"
      "3\t-243.15\t-253.15\t-243.15\t\r\n"
      "\r\n"
      "\r\n";
  EXPECT_EQ(ProbeCopyText(h.Input(0)), expected);
  EXPECT_DOUBLE_EQ(LatestProbeValue(h.Input(0), 0), 30 - 273.15);
  ProbeChartInput none = h.Input(0);
  none.probes.clear();
  EXPECT_EQ(ProbeCopyText(none), "");
}


// A transient run: x is the model time up to the run's end, restarts marked at their time.
TEST(ProbeChart, TransientRunAgainstModelTime) {
  History h;
  h.data.logs.clear();
  for (int k = 0; k < 2; ++k) {
    auto log = std::make_unique<CIterationLogTransient>();
    log->timeInterval = 2;
    for (int r = 0; r < 2; ++r)
      log->records.push_back({0.1, 2 * k + r + 1, {20, 0, 0, 25, 1, 0, 22, 0, 0, 20, 0, 0, 30, 0, 0}, 0.5 * (2 * k + r + 1)});
    h.data.logs.push_back(std::move(log));
  }
  // Each log lists the five entries again.
  const auto twice = [](auto v) {
    auto w = v;
    w.insert(w.end(), v.begin(), v.end());
    return w;
  };
  h.data.probes = twice(h.data.probes);
  h.data.probeShown = twice(h.data.probeShown);
  h.data.probeNames = twice(h.data.probeNames);
  h.data.probeCounts = {5, 5};
  ProbeChartInput in = h.Input(0);
  in.units.value = [](double v) { return v; };
  in.xKind = 1;
  in.endTime = 2;
  ChartNavigation nav(false);
  const ChartPicture pic = PaintProbeChart(in, nav, 330, 265, {35, 10, 10});
  EXPECT_EQ(nav.VisibleX(), (ValueRange{0, 2}));
  EXPECT_DOUBLE_EQ(nav.minXSpan, 1);  // twice the smallest step
  ASSERT_FALSE(pic.curves.empty());
  // A's line of the first run, then a new one for the restart at 1.5 s.
  EXPECT_EQ(pic.curves[0].pieces.size(), 2u);
  EXPECT_EQ(pic.curves[0].pieces[0][1].x, 85 + 215 / 2);
  EXPECT_EQ(pic.markers, (std::vector<ChartLine>{{{85 + static_cast<int>(215 * 0.75), 24}, {85 + static_cast<int>(215 * 0.75), 224}}}));
  auto labelled = [&](const std::string& text) {
    for (const ChartText& t : pic.labels)
      if (t.text == text) return true;
    return false;
  };
  EXPECT_TRUE(labelled("   1.5"));  // the marker's model time
  for (const char* tick : {"0.5", "1", "1.5", "2"}) EXPECT_TRUE(labelled(tick)) << tick;
  const std::string copied = ProbeCopyText(in);
  EXPECT_EQ(copied.substr(0, copied.find("\r\n\r\n")),
            "Restart number 1\tTemperature (C)\r\nmodel time (sec)\tA\tMin\tMax\t\r\n0.5\t20\t20\t30\t\r\n1\t20\t20\t30\t");
}

}  // namespace
