#include "state/run_state.hpp"

namespace solver {
namespace {
RunState state;
}

RunState& run_state() { return state; }
void reset_run_state() { state = RunState{}; }

}  // namespace solver
