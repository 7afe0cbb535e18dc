#include "state/run_state.hpp"

#include "core/run_module.hpp"
namespace solver {
namespace {
RunModule<RunState> state;
}

RunState& run_state() { return state; }
void reset_run_state() { state = RunState{}; }

}  // namespace solver
