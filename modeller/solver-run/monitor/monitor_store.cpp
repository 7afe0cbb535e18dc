#include "modeller/solver-run/monitor/monitor_store.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modeller/model/tree/node_paths.hpp"

namespace modeller {
namespace {

double LargestResidual(const double (&r)[5]) {
  double m = 0;
  for (double v : r) m = std::max(m, v < 0 ? 0.0 : v);
  return m;
}

std::int32_t FirstEntryOfLog(const CMonitorData& data, std::size_t log) {
  std::int32_t first = 0;
  for (std::size_t k = 0; k < log && k < data.probeCounts.size(); ++k) first += data.probeCounts[k];
  return first;
}

void RemoveLog(CMonitorData& data, std::size_t log) {
  if (log < data.probeCounts.size()) {
    const std::size_t first = static_cast<std::size_t>(FirstEntryOfLog(data, log));
    const std::size_t end = std::min(first + static_cast<std::size_t>(data.probeCounts[log]), data.probes.size());
    if (first < end) {
      data.probes.erase(data.probes.begin() + first, data.probes.begin() + end);
      if (end <= data.probeNames.size())
        data.probeNames.erase(data.probeNames.begin() + first, data.probeNames.begin() + end);
      if (end <= data.probeShown.size())
        data.probeShown.erase(data.probeShown.begin() + first, data.probeShown.begin() + end);
    }
    data.probeCounts.erase(data.probeCounts.begin() + log);
  }
  data.logs.erase(data.logs.begin() + log);
}

// A restart back to iteration (or step) n replaces the older history from n on; the current
// run's log is never touched.
void DropSupersededRecords(CMonitorData& data, std::int32_t n) {
  for (std::size_t k = data.logs.size() - 1; k-- > 0;) {
    if (auto* s = dynamic_cast<CIterationLogSteady*>(data.logs[k].get())) {
      if (std::any_of(s->records.begin(), s->records.end(), [&](const auto& r) { return r.iteration >= n; }))
        RemoveLog(data, k);
    } else if (auto* t = dynamic_cast<CIterationLogTransient*>(data.logs[k].get())) {
      std::erase_if(t->records, [&](const auto& r) { return r.step >= n; });
      if (t->records.empty()) RemoveLog(data, k);
    }
  }
}

// The solver's records end with the domain's Min and Max whatever it monitors; when its entry
// count is not the log's, its values are laid out so that Min and Max land on the log's last two
// entries and the objects it has no value for carry none (NaN).
std::vector<float> AlignProbeValues(const std::vector<float>& values, std::int32_t entries) {
  const std::size_t n = values.size() / 3;
  const auto k = static_cast<std::size_t>(entries);
  if (entries < 2 || values.size() % 3 != 0 || n < 2 || n == k) return values;
  std::vector<float> out(3 * k, std::numeric_limits<float>::quiet_NaN());
  const std::size_t objects = std::min(n, k) - 2;
  std::copy_n(values.begin(), 3 * objects, out.begin());
  std::copy_n(values.end() - 6, 6, out.end() - 6);
  return out;
}

}  // namespace

void StartMonitorRun(CMonitorData& data, const RunLogSetup& setup) {
  std::lock_guard hold(data.Lock());
  for (std::size_t k = data.logs.size(); k-- > 0;)
    if (data.logs[k]->GetRecordCount() == 0) RemoveLog(data, k);
  const bool last_transient =
      !data.logs.empty() && dynamic_cast<CIterationLogTransient*>(data.logs.back().get()) != nullptr;
  const bool last_steady = !data.logs.empty() && !last_transient;
  std::unique_ptr<CIterationLogBase> log;
  if (setup.transient) {
    if (!setup.restart || last_steady) data.Clear();
    auto t = std::make_unique<CIterationLogTransient>();
    t->timeInterval = setup.timeInterval;
    log = std::move(t);
  } else {
    if (!setup.restart || last_transient) data.Clear();
    auto s = std::make_unique<CIterationLogSteady>();
    s->maxIterations = setup.maxIterations;
    s->precision = setup.precision;
    log = std::move(s);
  }
  log->heatTransfer = setup.heatTransfer;
  log->flow = setup.flow;
  data.logs.push_back(std::move(log));
  std::vector<CNodeObj*> entries = setup.probes;
  entries.push_back(data.minProbe.get());
  entries.push_back(data.maxProbe.get());
  data.probeCounts.push_back(static_cast<std::int32_t>(entries.size()));
  for (CNodeObj* p : entries) {
    data.probes.push_back(p);
    data.probeShown.push_back(1);
    data.probeNames.push_back(p ? GetNodePath(p, p->GetRoot(), true) : std::string());
  }
  data.initialising = true;
  data.initFraction = 0;
  for (CNodeObj* p : data.probes)
    if (p) p->SetFlags(kMonitoredFlags, 0);
}

void HighlightProbes(CMonitorData& data, bool on) {
  std::lock_guard hold(data.Lock());
  for (CNodeObj* p : data.probes)
    if (p) p->SetFlags(on ? kMonitoredFlags : 0, on ? 0 : kMonitoredFlags);
}

double SteadyProgressCandidate(const CIterationLogSteady& log, std::int32_t i, double r) {
  const double a = log.precision;
  const std::int32_t w = log.maxIterations;
  if (i >= w || r - a <= 0) return 1;
  const double u = r - a;
  const double fallback = w > 0 ? static_cast<double>(i) / w : 1;
  if (u >= 10 * a) return fallback;
  std::int32_t d = 0;
  for (const auto& rec : log.records) {
    const double m = LargestResidual(rec.residuals);
    if (m > 0 && m <= 10 * a) {
      d = rec.iteration;
      break;
    }
  }
  if (d == 0 || d + 5 >= i) return fallback;
  const double e = 1 - (std::log10(a + u) - std::log10(a));
  if (std::fabs(e) <= 1e-5) return -1;  // no estimate: the progress stays
  const double g = std::trunc((i - d) / e + d);
  // An end estimated at or before iteration 0 says nothing: count against the limit.
  if (g <= 0) return fallback;
  return static_cast<double>(i) / std::min(static_cast<double>(w), g);
}

bool AddMonitorRecord(CMonitorData& data, const MonitorRecord& record, double seconds) {
  std::lock_guard hold(data.Lock());
  data.initialising = record.iteration < 0;
  if (record.iteration < 0) {
    data.initFraction = record.values[0];
    return true;
  }
  if (data.logs.empty()) return false;
  CIterationLogBase* log = data.logs.back().get();
  const std::int32_t entries = data.probeCounts.size() == data.logs.size() ? data.probeCounts.back() : -1;
  if (auto* s = dynamic_cast<CIterationLogSteady*>(log)) {
    if (!s->records.empty() && s->records.back().iteration == record.iteration) return false;
    SteadyIterationRecord r;
    r.seconds = seconds;
    r.iteration = record.iteration;
    r.probeValues = AlignProbeValues(record.probeValues, entries);
    for (int k = 0; k < 5; ++k) r.residuals[k] = record.values[k];
    s->records.push_back(std::move(r));
    const double candidate = SteadyProgressCandidate(*s, record.iteration, LargestResidual(s->records.back().residuals));
    if (candidate >= s->progress) s->progress = candidate;
  } else if (auto* t = dynamic_cast<CIterationLogTransient*>(log)) {
    if (!t->records.empty() && t->records.back().step == record.iteration) return false;
    TransientIterationRecord r;
    r.seconds = seconds;
    r.step = record.iteration;
    r.probeValues = AlignProbeValues(record.probeValues, entries);
    r.modelTime = record.values[0];
    t->records.push_back(std::move(r));
  } else {
    return false;
  }
  DropSupersededRecords(data, record.iteration);
  return true;
}

void EndMonitorRun(CMonitorData& data) {
  {
    std::lock_guard hold(data.Lock());
    data.initialising = false;
  }
  HighlightProbes(data, false);
}

bool FindProbe(const CMonitorData& data, std::int32_t log, const CNodeObj* object, std::int32_t& global,
               std::int32_t& local) {
  if (log < 0 || static_cast<std::size_t>(log) >= data.probeCounts.size() || !object) return false;
  const std::int32_t first = FirstEntryOfLog(data, static_cast<std::size_t>(log));
  for (std::int32_t k = 0; k < data.probeCounts[static_cast<std::size_t>(log)]; ++k) {
    const std::size_t at = static_cast<std::size_t>(first + k);
    if (at < data.probes.size() && data.probes[at] == object) {
      global = first + k;
      local = k;
      return true;
    }
  }
  return false;
}

bool GetProbeValue(const CMonitorData& data, const CNodeObj* object, int variable, float& out, std::int32_t record,
                   std::int32_t log) {
  if (variable < 0 || variable > 2 || data.logs.empty()) return false;
  if (log < 0) log = static_cast<std::int32_t>(data.logs.size()) - 1;
  if (static_cast<std::size_t>(log) >= data.logs.size()) return false;
  std::int32_t global = 0, local = 0;
  if (!FindProbe(data, log, object, global, local)) return false;
  const CIterationLogBase* base = data.logs[static_cast<std::size_t>(log)].get();
  const std::vector<float>* values = nullptr;
  const std::int32_t count = base->GetRecordCount();
  if (count == 0) return false;
  if (record < 0) record = count - 1;
  if (record >= count) return false;
  if (auto* s = dynamic_cast<const CIterationLogSteady*>(base)) values = &s->records[static_cast<std::size_t>(record)].probeValues;
  if (auto* t = dynamic_cast<const CIterationLogTransient*>(base)) values = &t->records[static_cast<std::size_t>(record)].probeValues;
  const std::size_t at = static_cast<std::size_t>(variable) + 3 * static_cast<std::size_t>(local);
  if (!values || at >= values->size() || std::isnan((*values)[at])) return false;
  out = (*values)[at];
  return true;
}

double GetLastMaxResidual(CMonitorData& data) {
  std::lock_guard hold(data.Lock());
  if (data.logs.empty()) return 0;
  auto* s = dynamic_cast<const CIterationLogSteady*>(data.logs.back().get());
  if (!s || s->records.empty()) return 0;
  const auto& r = s->records.back().residuals;
  return *std::max_element(std::begin(r), std::end(r));
}

std::int32_t GetLogKind(const CMonitorData& data) {
  if (data.logs.empty()) return 0;
  return dynamic_cast<const CIterationLogTransient*>(data.logs.back().get()) ? 2 : 1;
}

double GetMaxResidual(const CIterationLogSteady& log) {
  double m = 0;
  for (const auto& r : log.records) m = std::max(m, LargestResidual(r.residuals));
  return m > 0 ? m : 1;
}

double GetMinPositiveResidual(const CIterationLogSteady& log) {
  double m = std::numeric_limits<double>::infinity();
  for (const auto& r : log.records)
    for (double v : r.residuals)
      if (v > 0) m = std::min(m, v);
  return std::isinf(m) ? 0.1 : m;
}

namespace {

template <class Pick>
double ProbeExtreme(const CIterationLogBase& log, int variable, double start, Pick pick) {
  double result = start;
  const auto walk = [&](const std::vector<float>& values) {
    if (variable < 0 || variable > 2) return;
    for (std::size_t at = static_cast<std::size_t>(variable); at + 2 - variable < values.size(); at += 3)
      if (!std::isnan(values[at])) result = pick(result, static_cast<double>(values[at]));
  };
  if (auto* s = dynamic_cast<const CIterationLogSteady*>(&log))
    for (const auto& r : s->records) walk(r.probeValues);
  if (auto* t = dynamic_cast<const CIterationLogTransient*>(&log))
    for (const auto& r : t->records) walk(r.probeValues);
  return result;
}

}  // namespace

double GetMaxProbeValue(const CIterationLogBase& log, int variable) {
  return ProbeExtreme(log, variable, -std::numeric_limits<double>::max(),
                      [](double a, double b) { return std::max(a, b); });
}

double GetMinProbeValue(const CIterationLogBase& log, int variable) {
  return ProbeExtreme(log, variable, std::numeric_limits<double>::max(),
                      [](double a, double b) { return std::min(a, b); });
}

double GetMinTimeStep(const CIterationLogTransient& log) {
  double step = log.timeInterval;
  for (std::size_t k = 1; k < log.records.size(); ++k)
    step = std::min(step, log.records[k].modelTime - log.records[k - 1].modelTime);
  return step;
}

double GetTransientEndTime(const CMonitorData& data, double time_interval, double first_time_step) {
  if (data.logs.empty()) return time_interval;
  const auto* t = dynamic_cast<const CIterationLogTransient*>(data.logs.back().get());
  if (!t || t->records.empty()) return time_interval;
  return t->records.front().modelTime - first_time_step + time_interval;
}

bool IsProbeShown(const CMonitorData& data, const CNodeObj* object) {
  if (!object) return false;
  for (std::size_t k = 0; k < data.probes.size() && k < data.probeShown.size(); ++k)
    if (data.probes[k] == object) return data.probeShown[k] != 0;
  return false;
}

void ToggleProbeShown(CMonitorData& data, const CNodeObj* object) {
  std::lock_guard hold(data.Lock());
  if (!object) return;
  for (std::size_t k = 0; k < data.probes.size() && k < data.probeShown.size(); ++k)
    if (data.probes[k] == object) {
      data.probeShown[k] = data.probeShown[k] ? 0 : 1;
      return;
    }
}

ProbeChanges FollowModelChanges(CMonitorData& data, const std::function<CNodeObj*(const std::string&)>& find,
                                const std::function<bool(CNodeObj*)>& in_model) {
  std::lock_guard hold(data.Lock());
  ProbeChanges changes;
  std::vector<CNodeObj*>& lost = changes.lost;
  for (std::size_t k = 0; k < data.probes.size() && k < data.probeNames.size(); ++k) {
    CNodeObj*& entry = data.probes[k];
    if (entry == data.minProbe.get() || entry == data.maxProbe.get()) continue;
    const std::string& name = data.probeNames[k];
    if (name == "Min" || name == "Max") {
      entry = name == "Min" ? data.minProbe.get() : data.maxProbe.get();
      continue;
    }
    if (entry && in_model(entry)) continue;
    CNodeObj* found = name.empty() ? nullptr : find(name);
    if (found) {
      const std::pair<CNodeObj*, CNodeObj*> change{entry, found};
      if (std::find(changes.replaced.begin(), changes.replaced.end(), change) == changes.replaced.end())
        changes.replaced.push_back(change);
      entry = found;
    } else if (entry && std::find(lost.begin(), lost.end(), entry) == lost.end()) {
      lost.push_back(entry);
    }
  }
  for (CNodeObj* gone : lost)
    for (CNodeObj*& entry : data.probes)
      if (entry == gone) entry = nullptr;
  return changes;
}

bool ForgetProbeObject(CMonitorData& data, const CNodeObj* object) {
  std::lock_guard hold(data.Lock());
  if (!object || object == data.minProbe.get() || object == data.maxProbe.get()) return false;
  bool any = false;
  for (CNodeObj*& entry : data.probes)
    if (entry == object) {
      entry = nullptr;
      any = true;
    }
  return any;
}

}  // namespace modeller
