// How many threads a solve should use. The kernels move in lock step (pipelined sweeps, plane
// reductions), so a team only pays when each of its threads has a processor: a thread that
// shares one with another busy program runs in turns, and every step waits for the thread
// that is off the processor. A solve therefore takes only those of its own processors (its
// affinity set) that the rest of the machine leaves free, at least one. Results do not depend
// on the team size.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

namespace solver::linear {

// Runnable threads on the machine and how many of them are this process's own.
struct RunQueue {
  int running = 0;
  int own = 0;
};

// A sample of the run queue from /proc (running 0 where it cannot be read).
RunQueue sample_run_queue();

// Threads for a solve from at most `max_threads` on `processors` processors, given a sample
// of the run queue: the processors that the other programs' runnable threads leave free,
// clamped to 1 .. max_threads. An unreadable sample gives max_threads.
int team_size(int max_threads, int processors, const RunQueue& queue);

// How busy this process's own processors (its affinity set) were over an interval, in clock
// ticks: `busy` summed over those processors (everything but idle and waiting for input, time
// the host took away included), `own` this process's processor time, `elapsed` the interval
// per processor, `waited` the time this process's threads were ready to run but off a
// processor.
struct ProcessorUsage {
  int processors = 0;
  double busy = 0.0, own = 0.0, elapsed = 0.0, waited = 0.0;
};

// Threads for a solve from at most `max_threads`, given how busy the process's processors were:
// the processors the other programs want leave free, at least 1. What they want is what they
// got plus what our threads waited: on a processor shared in turns the other program waits
// while ours runs as long as ours waits while it runs, so what it got alone counts it at half
// and a team that shares every processor would shrink by halves only. A processor that others
// want a quarter of the time or less still counts as free (a kernel in lock step loses less to
// such a share than it gains from the thread). `elapsed` 0 gives max_threads.
int team_from_usage(int max_threads, const ProcessorUsage& usage);

// The time a thread waited ready to run, in nanoseconds: the second field of a
// /proc/<pid>/task/<tid>/schedstat line ("run wait slices"); -1 when the line is not of that form.
double schedstat_wait_ns(std::string_view text);

// The counters of a /proc/stat text summed over the processors marked in `on` (cpuN lines,
// N below on.size()): total and busy ticks; false when no such line is found.
bool processor_ticks(std::string_view stat, const std::vector<bool>& on, double& total, double& busy,
                     int& processors);

// utime + stime of a /proc/<pid>/stat line, in ticks; -1 when the line is not of that form.
double stat_processor_ticks(std::string_view text);

// The number of runnable threads in the fourth field of /proc/loadavg ("19/269"); -1 when
// the text is not of that form.
int running_in_loadavg(std::string_view text);

// Whether a /proc/<pid>/task/<tid>/stat line describes a running or runnable thread (state R;
// the command name in parentheses may itself contain spaces and parentheses).
bool stat_says_running(std::string_view text);

// The counters a load sample compares: the own processors' total and busy ticks (processors
// of them), this process's processor time and the time its threads waited ready to run.
struct LoadCounters {
  double total = 0.0, busy = 0.0, own = 0.0, waited = 0.0;
  int processors = 0;
};

// The team from a series of load samples. The team follows how busy the own processors were
// since the last sample (team_from_usage): the run queue counts the runnable threads of the
// whole machine, so a run given four idle processors of its own on a machine busy elsewhere ran
// on one. The first sample, one after a stale interval and samples without counters take the
// run queue's team (after a stale interval never more than the team before: the machine was as
// busy as that at least recently).
class LoadTracker {
 public:
  using Clock = std::chrono::steady_clock;
  // How long a sample's team holds: reading /proc costs more than a small solve (some 50
  // microseconds), and the load changes more slowly than solves follow each other. A load that
  // comes within an interval sets the team only at the next sample: a team of eight held for
  // a quarter of a second beside thirteen busy programs doubled a solve of half a second.
  static constexpr std::chrono::milliseconds kSampleEvery{100};
  // An interval longer than this averages a load that may have gone: a run that paused between
  // solves, or a benchmark that started other programs, took the mean of then and now.
  static constexpr std::chrono::milliseconds kStale{400};
  // How soon the next sample comes after one without a current interval, so that a short and
  // current one sets the team.
  static constexpr std::chrono::milliseconds kFreshSample{30};

  // Whether the last sample's team still holds at `now`.
  bool holds(Clock::time_point now) const { return team_ > 0 && now < due_; }
  int team() const { return team_; }
  // The team from a sample taken at `now` (`counters` null where they could not be read;
  // `queued` the run queue's team), at most max_threads.
  int sample(Clock::time_point now, const LoadCounters* counters, int max_threads, int queued);

 private:
  int team_ = 0;
  bool counted_ = false;
  LoadCounters last_;
  Clock::time_point taken_{}, due_{};
};

// Whether SolveTeam follows the load (true unless a test turns it off to run a solve with
// exactly the threads it sets).
bool& team_follows_load();

// Where SolveTeam takes its team from: at most max_threads threads for the load now (the
// load's sample, LoadTracker, by default). Tests put a script of teams in its place to drive a
// solve through changes of its team.
using TeamSource = int (*)(int max_threads);
TeamSource& team_source();

// Sets the OpenMP team size for the solves of its lifetime from the load, and restores the
// previous setting at its end. Without parallel work (blocks too small) it leaves the setting
// alone and reports a team of 1, the thread the kernels then run on. A long solve calls
// follow() between its iterations: the load changes during a solve of seconds, and a team
// chosen at its start from a load that has gone (or not yet come) would stay wrong for all of
// it.
class SolveTeam {
 public:
  explicit SolveTeam(bool parallel_work);
  ~SolveTeam();
  SolveTeam(const SolveTeam&) = delete;
  SolveTeam& operator=(const SolveTeam&) = delete;
  int threads() const { return threads_; }
  // The team again from the latest load (a clock read unless a new sample is due); between
  // parallel regions only.
  void follow();

 private:
  bool following_ = false;
  int saved_;
  int threads_;
};

}  // namespace solver::linear
