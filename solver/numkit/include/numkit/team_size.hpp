// How many threads a solve should use. The kernels move in lock step (pipelined sweeps, plane
// reductions), so a team only pays when each of its threads has a processor: a thread that
// shares one with another busy program runs in turns, and every step waits for the thread
// that is off the processor. A solve therefore takes only those of its own processors (its
// affinity set) that the rest of the machine leaves free, at least one. Results do not depend
// on the team size.
#pragma once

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
// per processor.
struct ProcessorUsage {
  int processors = 0;
  double busy = 0.0, own = 0.0, elapsed = 0.0;
};

// Threads for a solve from at most `max_threads`, given how busy the process's processors were:
// the processors the other programs' share of them leaves free, at least 1. A processor that
// others hold a quarter of the time or less still counts as free (a kernel in lock step loses
// less to such a share than it gains from the thread). `elapsed` 0 gives max_threads.
int team_from_usage(int max_threads, const ProcessorUsage& usage);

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

// Whether SolveTeam follows the load (true unless a test turns it off to run a solve with
// exactly the threads it sets).
bool& team_follows_load();

// Sets the OpenMP team size for the solves of its lifetime from the run queue, and restores
// the previous setting at its end. Without parallel work (blocks too small) it leaves the
// setting alone and reports a team of 1, the thread the kernels then run on.
class SolveTeam {
 public:
  explicit SolveTeam(bool parallel_work);
  ~SolveTeam();
  SolveTeam(const SolveTeam&) = delete;
  SolveTeam& operator=(const SolveTeam&) = delete;
  int threads() const { return threads_; }

 private:
  int saved_;
  int threads_;
};

}  // namespace solver::linear
