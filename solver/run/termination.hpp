// When the run ends and what its closing line says: the end test after every pass (user stop,
// divergence, convergence and the steady solution states, the iteration limit, the transient
// criteria and time limit) and the test before the first pass.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace solver {

// The closing lines of runs that end as planned (exit status 0), with when each is shown.
inline constexpr std::string_view kCaseConverged = " >>>>>  Case converged";
inline constexpr std::string_view kMaxIterations = " >>>>>  Not converged: Max iterations reached";
inline constexpr std::string_view kTerminatedByUser = " >>>>>  Terminated by user";
inline constexpr std::string_view kAssignedTime = " >>>>>  Assigned time was reached";
inline constexpr std::string_view kSteadyReached = " >>>>>  Steady state was reached";
inline constexpr std::string_view kSteadyNotReached = " >>>>>  Steady state was not reached";
inline constexpr std::string_view kMaxTempReached = " >>>>>  Maximum temperature was reached";
inline constexpr std::string_view kMaxTempNotReached = " >>>>>  Maximum temperature was not reached";

struct ClosingLine {
  std::string_view text;
  std::string_view when;
};
inline constexpr std::array kClosingLines{
    ClosingLine{kCaseConverged, "steady run: every residual below the convergence precision"},
    ClosingLine{kMaxIterations, "steady run: the iteration limit came first"},
    ClosingLine{kTerminatedByUser, "a stop request (\"stop.dat\" or the console key) was served"},
    ClosingLine{kAssignedTime, "transient run: the stop time was reached"},
    ClosingLine{kSteadyReached, "transient run with the steady-state criterion: it was met"},
    ClosingLine{kSteadyNotReached, "transient run with the steady-state criterion: the stop time came first"},
    ClosingLine{kMaxTempReached, "transient run with the maximum-temperature criterion: it was met"},
    ClosingLine{kMaxTempNotReached, "transient run with the maximum-temperature criterion: the stop time came first"},
};

enum StopResult : std::int32_t { kGoOn = 0, kStoppedByUser = 1, kLimitReached = 2, kConverged = 3 };

// After a pass; sets run_state().ClosingText when it ends the run.
std::int32_t Check_StopCrit();
// Before the first pass; prints its own closing lines.
std::int32_t Check_StopTime();

// Largest absolute first-row residual of p, u, v, w, T over all blocks; NaN when any is NaN.
double Max_Delta();

}  // namespace solver
