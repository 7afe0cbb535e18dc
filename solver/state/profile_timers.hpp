// The profiling timers of "-prof": a table of wall-clock totals that every step toggles around
// its stages and the run reports in "prof.txt" at the end (run/timers.hpp).
#pragma once

#include <array>

namespace solver {

// Timer ids toggled by the run and its steps.
enum TimerId : int {
  kTimerMain = 1,
  kTimerCg13 = 2,
  kTimerDynamics = 3,
  kTimerBicgstab = 4,
  kTimerHeat = 5,
  kTimerDynExpl = 6,
  kTimerDynImpl = 7,
  kTimerDynProj = 8,
  kTimerCoefTrans = 9,
  kTimerRad = 10,
  kTimerPrepStep = 11,
  kTimerPostStep = 12,
  kTimerTurb = 13,
};

struct TimerTable {
  static constexpr int kCount = 100;
  bool created = false;
  std::array<bool, kCount + 1> running{};
  std::array<double, kCount + 1> start{};
  std::array<double, kCount + 1> total{};
};

TimerTable& timers();
void reset_timers();

// A fresh table, live when the command line asked for "-prof".
void Init_Timers();
// Starts a stopped timer, stops a running one (adding its interval); nothing without "-prof".
void Toggle_Timer(int id);

// Toggles timer id on construction and again on destruction, so a stage that ends early (or
// through a stop) never leaves its timer running into the next one.
class StageTimer {
 public:
  explicit StageTimer(int id) : id_(id) { Toggle_Timer(id_); }
  ~StageTimer() { Toggle_Timer(id_); }
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;

 private:
  int id_;
};

}  // namespace solver
