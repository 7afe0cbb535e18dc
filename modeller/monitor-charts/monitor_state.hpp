// What the monitor window shows when: the view kind from the data's state and the chosen
// variable, the initialising caption, and the transient summary with its progress bar.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/document/settings/monitor_data.hpp"

namespace modeller {

enum class MonitorViewKind { kEmpty = 0, kInitialising = 1, kSteady = 2, kTransient = 3, kProbes = 4 };

// Initialising first, then no log, then the last log's kind; a variable (0 to 2) asks for the
// probe chart. The caller holds the lock.
MonitorViewKind ChooseViewKind(const CMonitorData& data, int variable);
// Whether the tool bar goes with the view.
inline bool ViewHasToolBar(MonitorViewKind k) { return static_cast<int>(k) >= 2; }

std::string InitialisingText(double fraction);

struct TransientSummary {
  std::int32_t restartNumber = 0, step = 0;
  double secondsPerIteration = 0, modelTime = 0;
};
TransientSummary ReadTransientSummary(const CMonitorData& data);  // the caller holds the lock

// The share of the run done: 0 for an end time of 0 or below, and never outside 0 to 1.
double TransientFraction(double model_time, double end_time);
// The right end of the bar's fill inside the box [left, right]: one pixel for 0, the box for 1.
int TransientBarRight(int left, int right, double fraction);

}  // namespace modeller
