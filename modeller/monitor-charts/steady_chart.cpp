#include "modeller/monitor-charts/steady_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/monitor-charts/iteration_ticks.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

namespace {

// Where each curve slot's residual sits in a record (temperature first there).
constexpr int kRecordIndex[kSteadyCurveCount] = {1, 2, 3, 4, 0};

const CIterationLogSteady* Steady(const CMonitorData& data, std::size_t k) {
  return dynamic_cast<const CIterationLogSteady*>(data.logs[k].get());
}

bool SlotSolved(const CIterationLogSteady& log, int slot) { return slot == kTemperatureCurve ? log.heatTransfer : log.flow; }

std::string FormatInt(const char* format, std::int64_t v) {
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<int>(v));
  return text;
}

void AddResidualTicks(const ChartNavigation& nav, ChartPicture& pic) {
  const double lo = nav.VisibleY().lo, hi = nav.VisibleY().hi;
  const int left = nav.Plot().left;
  auto tick = [&](double value, int length, bool label) {
    const int y = nav.YPixel(std::log10(value));
    pic.axes.push_back({{left - length, y}, {left, y}});
    if (label) pic.labels.push_back({{5, y}, FormatNumber("%2.2e", value)});
  };
  if (hi - lo <= 2) {
    const double top = std::pow(10.0, hi), bottom = std::pow(10.0, lo);
    const double g = std::pow(10.0, std::ceil(std::log10(top - bottom)) - 2);
    if (!(g > 0) || !std::isfinite(g)) return;
    // Counted in whole steps: the span holds at most about a hundred of them.
    const double eps = 1e-9;
    for (auto k = static_cast<std::int64_t>(std::ceil(bottom / g - eps)); k * g <= top * (1 + eps); ++k)
      tick(static_cast<double>(k) * g, 5, false);
    const double big = 10 * g;
    for (auto k = static_cast<std::int64_t>(std::ceil(bottom / big - eps)); k * big <= top * (1 + eps); ++k)
      tick(static_cast<double>(k) * big, 10, true);
  } else {
    for (auto e = static_cast<int>(std::ceil(lo)); e <= hi; ++e) tick(std::pow(10.0, e), 10, true);
  }
}

}  // namespace

SteadyChartRanges SteadyRanges(const CMonitorData& data) {
  double largest = 0, smallest = std::numeric_limits<double>::max(), precision = std::numeric_limits<double>::max();
  for (std::size_t k = 0; k < data.logs.size(); ++k)
    if (const auto* log = Steady(data, k)) {
      largest = std::max(largest, GetMaxResidual(*log));
      smallest = std::min(smallest, GetMinPositiveResidual(*log));
      precision = std::min(precision, log->precision);
    }
  if (largest <= 0) largest = 1;
  if (smallest == std::numeric_limits<double>::max()) smallest = 0.1;
  if (!(precision > 0) || precision == std::numeric_limits<double>::max()) precision = smallest;

  SteadyChartRanges r;
  r.y = {std::log10(std::min(smallest, precision)), std::log10(largest)};
  r.resetYLo = std::min(std::log10(precision), std::log10(largest));

  const std::size_t n = data.logs.size();
  const auto* last = n ? Steady(data, n - 1) : nullptr;
  const double a = last ? last->maxIterations : 0;
  const double t = a + (last && !last->records.empty() ? last->records.front().iteration : 0);
  double m = 0;
  if (n == 2) {
    if (const auto* first = Steady(data, 0)) m = static_cast<double>(first->records.size());
  } else if (n > 2) {
    if (const auto* before = Steady(data, n - 2); before && !before->records.empty())
      m = before->records.back().iteration;
  }
  r.x = {0, std::max(a + m, t)};
  return r;
}

SteadyLegendValues SteadyLegend(const CMonitorData& data) {
  SteadyLegendValues v;
  v.restartNumber = static_cast<std::int32_t>(data.logs.size());
  if (data.logs.empty()) return v;
  const auto* log = Steady(data, data.logs.size() - 1);
  if (log == nullptr) return v;
  v.flow = log->flow, v.heat = log->heatTransfer;
  if (log->records.empty()) return v;
  const SteadyIterationRecord& r = log->records.back();
  v.iteration = r.iteration;
  v.secondsPerIteration = r.seconds;
  for (int s = 0; s < kSteadyCurveCount; ++s) v.residuals[s] = r.residuals[kRecordIndex[s]];
  return v;
}

ChartPicture PaintSteadyChart(const CMonitorData& data, ChartNavigation& nav, int client_width, int client_height,
                              const ChartTextMetrics& metrics) {
  ChartPicture pic;
  const int w = metrics.titleWidth, h = metrics.titleHeight;
  pic.plot = {w + 15, h + 14, client_width - 30, client_height - (2 * h + 21)};
  nav.SetPlot(pic.plot);
  if (data.logs.size() == 1 && data.logs[0]->GetRecordCount() == 0) nav.disabled = true;  // for the view's life
  const SteadyChartRanges ranges = SteadyRanges(data);
  nav.Follow(ranges.x, ranges.y, ranges.resetYLo);
  nav.UpdateScrollBars();
  const PlotRect& plot = pic.plot;
  const ValueRange vx = nav.VisibleX();

  const auto* last = data.logs.empty() ? nullptr : Steady(data, data.logs.size() - 1);
  if (last && !last->records.empty() && last->records.back().iteration > 0) {
    // Curves: each log starts afresh; a residual of 0 (or one that is not a number) leaves a gap.
    for (int slot = 0; slot < kSteadyCurveCount; ++slot) {
      ChartCurve curve{slot, {}};
      for (std::size_t k = 0; k < data.logs.size(); ++k) {
        const auto* log = Steady(data, k);
        if (log == nullptr || !SlotSolved(*log, slot)) continue;
        bool fresh = true;
        for (const SteadyIterationRecord& r : log->records) {
          if (r.iteration < vx.lo || r.iteration > vx.hi) continue;
          const double v = r.residuals[kRecordIndex[slot]];
          if (!(v > 0) || !std::isfinite(v)) {
            fresh = true;
            continue;
          }
          const ChartPoint p{nav.XPixel(r.iteration), nav.YPixel(std::log10(v))};
          if (fresh || r.iteration == vx.lo) curve.pieces.emplace_back();
          curve.pieces.back().push_back(p);
          fresh = false;
        }
      }
      std::erase_if(curve.pieces, [](const auto& piece) { return piece.empty(); });
      if (!curve.pieces.empty()) pic.curves.push_back(std::move(curve));
    }
    // Precision levels: from each log's first record to the next log's, the last to the right edge.
    const double from_lo = vx.lo == 0 ? 1 : vx.lo;
    for (std::size_t k = 0; k < data.logs.size(); ++k) {
      const auto* log = Steady(data, k);
      if (log == nullptr || log->records.empty() || !(log->precision > 0)) continue;
      const double begin = std::max<double>(log->records.front().iteration, from_lo);
      double end = vx.hi;
      bool to_edge = true;
      for (std::size_t j = k + 1; j < data.logs.size(); ++j)
        if (const auto* next = Steady(data, j); next && !next->records.empty()) {
          end = std::min<double>(next->records.front().iteration, vx.hi);
          to_edge = false;
          break;
        }
      if (begin > end) continue;
      const int y = nav.YPixel(std::log10(log->precision));
      pic.dotted.push_back({{nav.XPixel(begin), y}, {to_edge ? plot.right : nav.XPixel(end), y}});
    }
    // Restart markers: where every later run began, or where a single run continued a solution.
    for (std::size_t k = 0; k < data.logs.size(); ++k) {
      const auto* log = Steady(data, k);
      if (log == nullptr || log->records.empty()) continue;
      const std::int32_t first = log->records.front().iteration;
      const bool marked = data.logs.size() == 1 ? first > 1 : k > 0;
      if (!marked || first < vx.lo || first > vx.hi) continue;
      const int x = nav.XPixel(first);
      pic.markers.push_back({{x, plot.top}, {x, plot.bottom}});
      pic.labels.push_back({{x + 2, plot.top}, FormatInt("%i", first)});
    }
  }

  // Axes over everything.
  pic.axes.push_back({{plot.left, plot.top}, {plot.left, plot.bottom + 5}});
  pic.axes.push_back({{plot.left - 5, plot.bottom}, {plot.right, plot.bottom}});
  pic.titles.push_back({{5, 7}, kMonitorResidualsCaption});
  pic.titles.push_back({{plot.Width() / 2, plot.bottom + h + 14}, kMonitorIterationsCaption});
  AddResidualTicks(nav, pic);
  AddIterationTicks(nav, metrics, pic);
  return pic;
}

std::string SteadyCopyText(const CMonitorData& data) {
  std::ostringstream out;
  for (std::size_t k = 0; k < data.logs.size(); ++k) {
    out << kMonitorRestartCaption << ' ' << k + 1 << kCrLf;
    const auto* log = Steady(data, k);
    if (log == nullptr || !(log->flow || log->heatTransfer) || log->records.size() <= 1) continue;
    out << "iteration\t" << kMonitorResidualsCaption << '\t' << kCrLf << '\t';
    for (int slot = 0; slot < kSteadyCurveCount; ++slot)
      if (SlotSolved(*log, slot)) out << kSteadyCopyCaptions[slot] << '\t';
    out << kCrLf;
    for (const SteadyIterationRecord& r : log->records) {
      out << r.iteration << '\t';
      for (int slot = 0; slot < kSteadyCurveCount; ++slot)
        if (SlotSolved(*log, slot)) out << r.residuals[kRecordIndex[slot]] << '\t';
      out << kCrLf;
    }
    out << kCrLf;
  }
  if (data.logs.empty()) return {};
  out << kCrLf;
  return out.str();
}

}  // namespace modeller
