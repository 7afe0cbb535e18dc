#include "modeller/monitor-charts/probe_chart.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "common/controls/ruler_ticks.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"
#include "modeller/monitor-charts/iteration_ticks.hpp"
#include "modeller/solver-run/monitor/monitor_store.hpp"

namespace modeller {

namespace {

constexpr std::int32_t kVariableBits[3] = {1, 2, 4};

CModelProps* PropsOf(CNodeObj* object) {
  auto* comp = dynamic_cast<CCompObj*>(object);
  return comp ? comp->GetProps() : nullptr;
}

// The x of a record: its iteration (time step) or its model time in seconds.
double RecordX(const CIterationLogBase& log, std::size_t r, int x_kind) {
  if (const auto* s = dynamic_cast<const CIterationLogSteady*>(&log)) return s->records[r].iteration;
  const auto& t = dynamic_cast<const CIterationLogTransient&>(log).records[r];
  return x_kind == 1 ? t.modelTime : t.step;
}

std::optional<double> Value(const ProbeChartInput& in, CNodeObj* object, std::size_t r, std::size_t log) {
  float v = 0;
  if (!GetProbeValue(*in.data, object, in.variable, v, static_cast<std::int32_t>(r), static_cast<std::int32_t>(log)) ||
      !std::isfinite(v))
    return std::nullopt;  // not monitored there, or not a number: no point
  return in.units.value(v);
}

ValueRange ValueSpan(const ProbeChartInput& in) {
  double lo = DBL_MAX, hi = -DBL_MAX;
  for (const auto& log : in.data->logs) {
    lo = std::min(lo, GetMinProbeValue(*log, in.variable));
    hi = std::max(hi, GetMaxProbeValue(*log, in.variable));
  }
  if (lo > hi) return {0, 1};  // no value anywhere: an axis of its own, no curve
  lo = in.units.value(lo), hi = in.units.value(hi);
  if (lo > hi) std::swap(lo, hi);
  if (lo == hi) {
    if (lo == 0)
      hi = 1;
    else
      lo -= 0.1 * std::fabs(hi), hi += 0.1 * std::fabs(hi);
  }
  const double grow = 0.05 * (hi - lo);
  return {lo - grow, hi + grow};
}

void AddValueTicks(const ChartNavigation& nav, ChartPicture& pic) {
  const PlotRect& plot = nav.Plot();
  const ValueRange y = nav.VisibleY();
  const double step = common::NiceTickStep(y.lo, y.hi, plot.Height(), 5);
  const common::TickLayout ticks = common::ComputeTicks(plot.bottom, plot.top, y.lo, y.hi, step, 5);
  for (long k = 0; k < ticks.count; ++k) {
    const int py = static_cast<int>(std::lround(ticks.first_pixel + k * ticks.pixel_step));
    const bool major = common::IsMajorTick(ticks, k);
    pic.axes.push_back({{plot.left - (major ? 10 : 5), py}, {plot.left, py}});
    if (major) pic.labels.push_back({{5, py}, FormatNumber("%.4g", ticks.first_value + k * ticks.value_step)});
  }
}

void AddTimeTicks(const ProbeChartInput& in, const ChartNavigation& nav, ChartPicture& pic) {
  const PlotRect& plot = nav.Plot();
  const double lo = in.units.time(nav.VisibleX().lo), hi = in.units.time(nav.VisibleX().hi);
  const double step = common::NiceTickStep(lo, hi, plot.Width(), 10);
  const common::TickLayout ticks = common::ComputeTicks(plot.left, plot.right, lo, hi, step, 5);
  for (long k = 0; k < ticks.count; ++k) {
    const int px = static_cast<int>(std::lround(ticks.first_pixel + k * ticks.pixel_step));
    const bool major = common::IsMajorTick(ticks, k);
    pic.axes.push_back({{px, plot.bottom}, {px, plot.bottom + (major ? 10 : 5)}});
    if (major) pic.labels.push_back({{px, plot.bottom + 10}, FormatNumber("%.3g", ticks.first_value + k * ticks.value_step)});
  }
}

}  // namespace

std::optional<ProbeLineStyle> GetProbeLineStyle(const CMonitorData& data, CNodeObj* object) {
  if (object == nullptr) return std::nullopt;
  if (object == data.minProbe.get()) return ProbeLineStyle{0, true};
  if (object == data.maxProbe.get()) return ProbeLineStyle{0, false};
  const CModelProps* props = PropsOf(object);
  const std::optional<ProbeWatch> watch = props != nullptr ? props->GetProbeWatch() : std::nullopt;
  if (!watch) return std::nullopt;
  return ProbeLineStyle{watch->colour, watch->dotted};
}

std::vector<CNodeObj*> ListChartProbes(const CMonitorData& data, int variable) {
  std::vector<CNodeObj*> list;
  if (variable < 0 || variable > 2) return list;
  for (CNodeObj* object : data.probes) {
    if (object == nullptr || std::find(list.begin(), list.end(), object) != list.end()) continue;
    bool listed = object == data.minProbe.get() || object == data.maxProbe.get();
    const CModelProps* props = PropsOf(object);
    if (const std::optional<ProbeWatch> watch = props != nullptr ? props->GetProbeWatch() : std::nullopt)
      listed = (watch->watched & kVariableBits[variable]) != 0;
    if (listed) list.push_back(object);
  }
  return list;
}

ChartPicture PaintProbeChart(const ProbeChartInput& in, ChartNavigation& nav, int client_width, int client_height,
                             const ChartTextMetrics& metrics) {
  ChartPicture pic;
  const CMonitorData& data = *in.data;
  const int h = metrics.titleHeight;
  pic.plot = {85, h + 14, client_width - 30, client_height - (2 * h + 21)};
  nav.SetPlot(pic.plot);
  const CIterationLogBase* last = data.logs.empty() ? nullptr : data.logs.back().get();
  const bool has_record = last && last->GetRecordCount() > 0;
  nav.disabled = !has_record || in.probes.empty();
  if (has_record) {
    ValueRange x{0, 0};
    nav.minXSpan = 2, nav.xUnit = 1;
    if (const auto* t = dynamic_cast<const CIterationLogTransient*>(last); t && in.xKind == 1) {
      x.hi = in.endTime;
      const double step = GetMinTimeStep(*t);
      nav.minXSpan = 2 * step, nav.xUnit = step;
    } else if (const auto* s = dynamic_cast<const CIterationLogSteady*>(last)) {
      const double a = s->maxIterations;
      double m = 0;
      if (data.logs.size() >= 2)
        if (const auto* before = dynamic_cast<const CIterationLogSteady*>(data.logs[data.logs.size() - 2].get());
            before && !before->records.empty())
          m = before->records.back().iteration;
      x.hi = std::max(data.logs.size() == 1 ? a : m + a, s->records.front().iteration + a);
    }
    const ValueRange y = ValueSpan(in);
    nav.Follow(x, y, y.lo);
  }
  nav.UpdateScrollBars();

  if (has_record) {
    for (std::size_t n = 0; n < in.probes.size(); ++n) {
      CNodeObj* object = in.probes[n];
      if (!IsProbeShown(data, object) || !GetProbeLineStyle(data, object)) continue;
      ChartCurve curve{static_cast<int>(n), {}};
      for (std::size_t k = 0; k < data.logs.size(); ++k) {
        bool fresh = true;
        for (std::size_t r = 0; r < static_cast<std::size_t>(data.logs[k]->GetRecordCount()); ++r) {
          const std::optional<double> v = Value(in, object, r, k);
          if (!v) continue;  // a missing value breaks no line
          if (fresh) curve.pieces.emplace_back();
          curve.pieces.back().push_back({nav.XPixel(RecordX(*data.logs[k], r, in.xKind)), nav.YPixel(*v)});
          fresh = false;
        }
      }
      if (!curve.pieces.empty()) pic.curves.push_back(std::move(curve));
    }
  }
  if (!in.probes.empty()) {
    const PlotRect& plot = pic.plot;
    for (std::size_t k = 1; k < data.logs.size(); ++k) {
      if (data.logs[k]->GetRecordCount() == 0) continue;
      const double x = RecordX(*data.logs[k], 0, in.xKind);
      if (x < nav.VisibleX().lo || x > nav.VisibleX().hi) continue;
      const int px = nav.XPixel(x);
      pic.markers.push_back({{px, plot.top}, {px, plot.bottom}});
      pic.labels.push_back(
          {{px + 2, plot.top}, in.xKind == 1 ? FormatNumber("%6.3g", in.units.time(x)) : FormatNumber("%.0f", x)});
    }
    pic.axes.push_back({{plot.left, plot.top}, {plot.left, plot.bottom + 5}});
    pic.axes.push_back({{plot.left - 5, plot.bottom}, {plot.right, plot.bottom}});
    pic.titles.push_back({{5, 7}, in.caption});
    pic.titles.push_back({{5 + metrics.titleWidth + 10, 7}, "(" + in.units.valueUnit + ")"});
    char time_caption[128];
    std::snprintf(time_caption, sizeof time_caption, kMonitorModelTimeCaption, in.units.timeUnit.c_str());
    pic.titles.push_back({{plot.Width() / 2, plot.bottom + h + 14},
                          in.xKind == 0 ? std::string(kMonitorIterationsCaption) : std::string(time_caption)});
    AddValueTicks(nav, pic);
    if (in.xKind == 0)
      AddIterationTicks(nav, metrics, pic);
    else
      AddTimeTicks(in, nav, pic);
  }
  return pic;
}

double LatestProbeValue(const ProbeChartInput& in, std::size_t n) {
  if (n >= in.probes.size() || in.data->logs.empty()) return 0;
  float v = 0;
  if (!GetProbeValue(*in.data, in.probes[n], in.variable, v) || !std::isfinite(v)) return 0;
  return in.units.value(v);
}

std::string ProbeCopyText(const ProbeChartInput& in) {
  const CMonitorData& data = *in.data;
  if (data.logs.empty() || in.probes.empty()) return {};
  std::vector<CNodeObj*> shown;
  for (CNodeObj* object : in.probes)
    if (IsProbeShown(data, object)) shown.push_back(object);
  std::ostringstream out;
  for (std::size_t k = 0; k < data.logs.size(); ++k) {
    out << kMonitorRestartCaption << ' ' << k + 1 << '\t' << in.caption << " (" << in.units.valueUnit << ')' << kCrLf;
    const auto count = static_cast<std::size_t>(data.logs[k]->GetRecordCount());
    if (count <= 1) continue;
    if (in.xKind == 0)
      out << "iteration\t";
    else
      out << "model time (" << in.units.timeUnit << ")\t";
    for (CNodeObj* object : shown) out << object->GetName() << '\t';
    out << kCrLf;
    for (std::size_t r = 0; r < count; ++r) {
      const double x = RecordX(*data.logs[k], r, in.xKind);
      out << FormatNumber("%.8g", in.xKind == 1 ? in.units.time(x) : x) << '\t';
      for (CNodeObj* object : shown) {
        if (const std::optional<double> v = Value(in, object, r, k))
          out << *v << '\t';
        else
          out << kProbeUndefined << '\t';
      }
      out << kCrLf;
    }
    out << kCrLf;
  }
  out << kCrLf;
  return out.str();
}

}  // namespace modeller
