#include "state/profile_timers.hpp"

#include <chrono>

#include "core/run_module.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<TimerTable> timer_table;

double seconds_now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TimerTable& timers() { return timer_table; }
void reset_timers() { timer_table = TimerTable{}; }

void Init_Timers() {
  timer_table = TimerTable{};
  timer_table.created = task().cmd.prof;
}

void Toggle_Timer(int id) {
  if (!task().cmd.prof || !timer_table.created || id < 1 || id > TimerTable::kCount) return;
  const double now = seconds_now();
  if (timer_table.running[id]) {
    timer_table.total[id] += now - timer_table.start[id];
    timer_table.running[id] = false;
  } else {
    timer_table.start[id] = now;
    timer_table.running[id] = true;
  }
}

}  // namespace solver
