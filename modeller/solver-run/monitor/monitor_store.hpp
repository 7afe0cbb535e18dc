// The operations of a run on the project's monitor data: a new log at the start, records as the
// watcher reads them (set-up progress, repeats refused, history a restart replaces dropped, the
// progress of a steady run), the end, and following the model when monitored objects go and come.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "modeller/document/settings/monitor_data.hpp"
#include "modeller/solver-run/monitor/monitor_file.hpp"

namespace modeller {

struct RunLogSetup {
  bool transient = false;
  bool restart = false;
  bool heatTransfer = true, flow = true;
  std::int32_t maxIterations = 500;
  double precision = 0.001;
  double timeInterval = 1.0;
  std::vector<CNodeObj*> probes;  // the monitored objects in model order (Min and Max are added)
};

// Opens the log of a new run (under the lock) and highlights its monitored objects.
void StartMonitorRun(CMonitorData& data, const RunLogSetup& setup);
// One record; `seconds` since the previous accepted one. False when the record was refused
// (a repeat of the last stored iteration) or there is no log.
bool AddMonitorRecord(CMonitorData& data, const MonitorRecord& record, double seconds);
// Ends the run: no longer initialising, the monitored objects no longer highlighted.
void EndMonitorRun(CMonitorData& data);

// Marks (or unmarks) every monitored object in the model views; walked under the lock, since a
// running solver's records may drop entries meanwhile.
inline constexpr std::uint32_t kMonitoredFlags = 0x50C0;
void HighlightProbes(CMonitorData& data, bool on);

// The progress estimate of a steady log after a record of iteration i with largest residual r.
double SteadyProgressCandidate(const CIterationLogSteady& log, std::int32_t i, double r);

// Position of an object among the entries of a log; false for an unknown log or object.
bool FindProbe(const CMonitorData& data, std::int32_t log, const CNodeObj* object, std::int32_t& global,
               std::int32_t& local);

// The value of a variable (0 temperature, 1 pressure, 2 velocity) of an object in a record
// (-1: the last) of a log (-1: the last); false when the object, the log or the record is not
// there or the record carries no such value (the solver did not monitor the object). The caller
// holds the lock.
bool GetProbeValue(const CMonitorData& data, const CNodeObj* object, int variable, float& out,
                   std::int32_t record = -1, std::int32_t log = -1);
// The largest residual of the last steady record; 0 without one (studies ask it).
double GetLastMaxResidual(CMonitorData& data);
// What the charts ask of the logs; the caller holds the lock.
// 0 no log, 1 the last log is steady, 2 it is transient.
std::int32_t GetLogKind(const CMonitorData& data);
// The largest residual over the records (negative counted as 0, records at 0 passed over); 1
// when no record has one above 0.
double GetMaxResidual(const CIterationLogSteady& log);
// The smallest positive residual over the records; 0.1 when there is none.
double GetMinPositiveResidual(const CIterationLogSteady& log);
// The largest (smallest) value of a variable over the log's records and entries; -DBL_MAX
// (DBL_MAX) when no record carries one. Entries without a value (NaN) and an entry cut short
// are passed over.
double GetMaxProbeValue(const CIterationLogBase& log, int variable);
double GetMinProbeValue(const CIterationLogBase& log, int variable);
// The smallest step between consecutive model times, not above the log's interval (the interval
// itself for fewer than two records).
double GetMinTimeStep(const CIterationLogTransient& log);
// The model time at which the run ends: the transient interval, counted from the first record's
// time less the first time step when the last log is transient and has records.
double GetTransientEndTime(const CMonitorData& data, double time_interval, double first_time_step);

// The shown flag of the first entry holding the object (false for none); the caller holds the lock.
bool IsProbeShown(const CMonitorData& data, const CNodeObj* object);
void ToggleProbeShown(CMonitorData& data, const CNodeObj* object);

// After the model changed: entries whose object left the model become null (their path name
// stays), and an object found again at an entry's path takes its place. `find` looks a path up
// in the model (null when none, or not an object that can be monitored).
struct ProbeChanges {
  std::vector<CNodeObj*> lost;                             // each once
  std::vector<std::pair<CNodeObj*, CNodeObj*>> replaced;  // (before or null, after), each once
};
ProbeChanges FollowModelChanges(CMonitorData& data, const std::function<CNodeObj*(const std::string&)>& find,
                                const std::function<bool(CNodeObj*)>& in_model);
// An object being destroyed: its entries become null (their path names stay). True when it had any.
bool ForgetProbeObject(CMonitorData& data, const CNodeObj* object);

}  // namespace modeller
