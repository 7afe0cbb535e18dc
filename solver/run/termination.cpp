#include "run/termination.hpp"

#include <cmath>
#include <limits>

#include "element-input/element_input.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "heat/heat_state.hpp"
#include "numkit/fortran_format.hpp"
#include "run/monitor.hpp"
#include "run/user_break.hpp"
#include "state/control_table.hpp"
#include "state/file_table.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

enum Equation : int { kP = 1, kU, kV, kW, kT };

// Largest first-row residual of the equations first..last over all blocks (absolute or as
// stored); a NaN anywhere makes the result NaN.
double largest_residual(int first, int last, bool absolute) {
  const ControlTable& c = control();
  double largest = -std::numeric_limits<double>::infinity();
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    for (int e = first; e <= last; ++e) {
      const double v = c.MaxRHS(e, 1, ib);
      if (std::isnan(v)) return v;
      largest = std::max(largest, absolute ? std::abs(v) : v);
    }
  return grid().NBlocks >= 1 ? largest : 0.0;
}

void listing_lines(std::string_view text) {
  if (!task().printFields) return;
  listing() << '\n' << text << '\n';
}

void end_with(std::string_view listing_text, std::string_view closing) {
  listing_lines(listing_text);
  run_state().ClosingText = closing;
}

// The same with the residual that ended the run after the listing text, written piecewise.
void end_with(std::string_view listing_text, double max_delta, std::string_view closing) {
  if (task().printFields) listing() << '\n' << listing_text << textio::E(max_delta, 10, 3) << '\n';
  run_state().ClosingText = closing;
}

[[noreturn]] void diverge(double max_delta) {
  listing_lines(" Termination because of divergence: MaxDelta =" + textio::E(max_delta, 10, 3));
  Error_Stop(71);
  End_Process(Exit_Status_For(71));
}

}  // namespace

double Max_Delta() { return largest_residual(kP, kT, true); }

std::int32_t Check_StopCrit() {
  TaskParams& t = task();
  RunState& run = run_state();
  // Room for the longest closing line, so the pass that ends the run allocates nothing.
  if (run.ClosingText.capacity() < 64) run.ClosingText.reserve(64);
  if (UserBreak()) {
    end_with(" Termination because of User Stop", kTerminatedByUser);
    return kStoppedByUser;
  }
  const double max_delta = Max_Delta();
  // A NaN residual is a diverged solution, never a converged one.
  if (std::isnan(max_delta)) diverge(max_delta);
  if (t.steady) {
    if (max_delta > 1e16) diverge(max_delta);
    const bool heat_state = t.heat_state() || t.Only_Dyn;
    const bool elements_settled = !Has_TcElements() || t.TcState == 2;
    if (max_delta <= t.ConvergPrec && heat_state && elements_settled) {
      end_with(" Termination because of convergence: MaxDelta =", max_delta, kCaseConverged);
      return kConverged;
    }
    switch (t.sol_state()) {
      case SolutionState::heat_off: {
        const double flow = largest_residual(kP, kW, true);
        if (flow < (t.ConstDensity ? 1.0 : 2.0) * t.ConvergPrec) {
          t.set_sol_state(SolutionState::heat_on);
          heat::heat_state().flow_first_start = true;
          if (t.ConstDensity) t.SolveFlow = false;
        }
        break;
      }
      case SolutionState::flow_and_heat:
        if (t.ConstDensity) {
          if (run.RunPass > (grid().MainBlock > 1 ? 10 : 5)) t.set_sol_state(SolutionState::heat_off);
        } else if (largest_residual(kT, kT, true) <= t.ConvergPrec) {
          t.set_sol_state(SolutionState::heat_off);
        }
        break;
      case SolutionState::flow_start:
        if (!t.Only_Dyn && (largest_residual(kP, kP, false) <= t.ConvergPrec || run.RunPass > 5)) t.set_sol_state(SolutionState::flow_and_heat);
        break;
      case SolutionState::heat_on:
        break;
    }
    if (run.RunPass >= t.MIter) {
      end_with(" Termination because of specified iterations limit", kMaxIterations);
      return kLimitReached;
    }
    return kGoOn;
  }
  if (t.StopCriterion == 2 && max_delta <= t.StopCriterionValue) {
    end_with("Termination because of steady state is reached", kSteadyReached);
    return kLimitReached;
  }
  if (t.StopCriterion == 1 && monitor_extremes().value[kTMax] > t.StopCriterionValue) {
    end_with("Termination because of maximum temperature is reached", kMaxTempReached);
    return kLimitReached;
  }
  if (run.ModelTime + 0.01 * t.Tau >= t.StopTime) {
    listing_lines("Termination because of specified time limit");
    switch (t.StopCriterion) {
      case 2: run.ClosingText = kSteadyNotReached; break;
      case 1: run.ClosingText = kMaxTempNotReached; break;
      // Any other criterion ends like criterion 0, so the run never ends with an empty line.
      default: run.ClosingText = kAssignedTime; break;
    }
    return kLimitReached;
  }
  return kGoOn;
}

std::int32_t Check_StopTime() {
  const TaskParams& t = task();
  const RunState& run = run_state();
  if (UserBreak()) {
    listing_lines(" Termination because of User Stop");
    console_line("");
    console_line(kTerminatedByUser);
    return kStoppedByUser;
  }
  if (t.steady) return kGoOn;
  if (run.ModelTime + t.Tau > t.StopTime + 2e-14) {
    listing_lines(" Termination because time+tStep > StopTime");
    console_line("");
    console_line(" Termination because time+tStep > StopTime");
    console_line("");
    console_line(kAssignedTime);
    return kLimitReached;
  }
  return kGoOn;
}

}  // namespace solver
