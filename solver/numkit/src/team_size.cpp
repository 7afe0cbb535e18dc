#include "numkit/team_size.hpp"

#include <fcntl.h>
#include <sched.h>
#include <omp.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace solver::linear {
namespace {

// Share of a processor that other programs may hold while it still counts as free.
constexpr double kSmallShare = 0.25;

// The start of a small /proc file into `buffer` (empty when it cannot be read). Plain system
// calls into the caller's buffer: the sample is taken between the passes of a run, which
// allocate nothing.
std::string_view read_text(const char* path, char* buffer, std::size_t size) {
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  const ssize_t n = ::read(fd, buffer, size);
  ::close(fd);
  return n > 0 ? std::string_view(buffer, static_cast<std::size_t>(n)) : std::string_view{};
}

// Calls f(name) for every entry of the directory open at fd, read with getdents64 into a
// buffer on the stack (no allocation, unlike opendir). False when the listing fails.
template <class F>
bool for_each_entry(int fd, F&& f) {
  struct Entry {
    unsigned long long ino;
    long long off;
    unsigned short reclen;
    unsigned char type;
    char name[1];
  };
  alignas(8) char buffer[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (n < 0) return false;
    if (n == 0) return true;
    for (long at = 0; at < n;) {
      const auto* e = reinterpret_cast<const Entry*>(buffer + at);
      const std::string_view name(e->name + 0);
      if (name != "." && name != "..") f(name);
      at += e->reclen;
    }
  }
}

}  // namespace

int running_in_loadavg(std::string_view text) {
  // "0.50 0.40 0.30 19/269 12345": the fourth field, before its slash.
  std::size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = text.find(' ', at);
    if (at == std::string_view::npos) return -1;
    ++at;
  }
  int running = -1;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), running);
  if (error != std::errc() || end == text.data() + text.size() || *end != '/' || running < 0) return -1;
  return running;
}

bool stat_says_running(std::string_view text) {
  const std::size_t close = text.rfind(')');
  return close != std::string_view::npos && close + 2 < text.size() && text[close + 1] == ' ' &&
         text[close + 2] == 'R';
}

RunQueue sample_run_queue() {
  RunQueue q;
  char text[1024];
  const int running = running_in_loadavg(read_text("/proc/loadavg", text, sizeof text));
  if (running < 0) return q;
  const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return q;
  const bool listed = for_each_entry(dir, [&](std::string_view tid) {
    char path[64];
    const int len = std::snprintf(path, sizeof path, "/proc/self/task/%.*s/stat", static_cast<int>(tid.size()), tid.data());
    if (len <= 0 || len >= static_cast<int>(sizeof path)) return;
    if (stat_says_running(read_text(path, text, sizeof text))) ++q.own;
  });
  ::close(dir);
  if (!listed) return q;
  q.running = running;
  return q;
}

namespace {
// The next unsigned number of `text` from `at` on (blanks skipped); -1 when there is none.
double next_number(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
  if (error != std::errc()) return -1.0;
  at = static_cast<std::size_t>(end - text.data());
  return static_cast<double>(value);
}
}  // namespace

bool processor_ticks(std::string_view stat, const std::vector<bool>& on, double& total, double& busy,
                     int& processors) {
  total = busy = 0.0;
  processors = 0;
  for (std::size_t line = 0; line < stat.size();) {
    std::size_t end = stat.find('\n', line);
    if (end == std::string_view::npos) end = stat.size();
    const std::string_view l = stat.substr(line, end - line);
    line = end + 1;
    // "cpu3 user nice system idle iowait irq softirq steal ...": the summary line "cpu " and
    // every other line are passed over.
    if (l.size() < 4 || l.substr(0, 3) != "cpu" || l[3] < '0' || l[3] > '9') continue;
    std::size_t at = 3;
    const double cpu = next_number(l, at);
    if (cpu < 0.0 || cpu >= static_cast<double>(on.size()) || !on[static_cast<std::size_t>(cpu)]) continue;
    double field[8];
    int n = 0;
    for (; n < 8; ++n)
      if ((field[n] = next_number(l, at)) < 0.0) break;
    if (n < 4) continue;  // not a counter line
    double sum = 0.0;
    for (int f = 0; f < n; ++f) sum += field[f];
    total += sum;
    busy += sum - field[3] - (n > 4 ? field[4] : 0.0);
    ++processors;
  }
  return processors > 0;
}

double stat_processor_ticks(std::string_view text) {
  const std::size_t close = text.rfind(')');
  if (close == std::string_view::npos) return -1.0;
  // Fields after the name: state (3), then 4 .. 13, utime (14) and stime (15).
  std::size_t at = close + 1;
  int field = 2;
  double utime = -1.0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    ++field;
    if (field == 14 || field == 15) {
      const double v = next_number(text, at);
      if (v < 0.0) return -1.0;
      if (field == 14) {
        utime = v;
      } else {
        return utime + v;
      }
    } else {
      while (at < text.size() && text[at] != ' ') ++at;
    }
  }
  return -1.0;
}

int team_from_usage(int max_threads, const ProcessorUsage& usage) {
  if (max_threads <= 1) return 1;
  if (!(usage.elapsed > 0.0) || usage.processors <= 0) return max_threads;
  const double got = std::max(0.0, usage.busy - usage.own);
  const double wanted = (got + std::max(0.0, usage.waited)) / usage.elapsed;
  const double free = usage.processors - wanted;
  return std::clamp(static_cast<int>(std::floor(free + kSmallShare)), 1, max_threads);
}

double schedstat_wait_ns(std::string_view text) {
  std::size_t at = 0;
  if (next_number(text, at) < 0.0) return -1.0;
  if (at >= text.size() || text[at] != ' ') return -1.0;
  return next_number(text, at);
}

int team_size(int max_threads, int processors, const RunQueue& queue) {
  if (max_threads <= 1) return 1;
  if (queue.running <= 0) return max_threads;
  const int others = std::max(0, queue.running - queue.own);
  return std::clamp(processors - others, 1, max_threads);
}

bool& team_follows_load() {
  static bool follows = true;
  return follows;
}

namespace {
// The processors this process may run on, read once (a run keeps its affinity).
const std::vector<bool>& own_processors() {
  static const std::vector<bool> on = [] {
    std::vector<bool> mask;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return mask;
    mask.assign(CPU_SETSIZE, false);
    for (int c = 0; c < CPU_SETSIZE; ++c) mask[static_cast<std::size_t>(c)] = CPU_ISSET(c, &set);
    return mask;
  }();
  return on;
}

// Nanoseconds that the threads of this process now alive waited ready to run; -1 when the
// thread list cannot be read. A thread that has ended takes its waits with it: the next
// interval's sum may fall, which counts as no wait.
double threads_waited_ns() {
  const int dir = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1.0;
  double sum = 0.0;
  char text[256];
  const bool listed = for_each_entry(dir, [&](std::string_view tid) {
    char path[64];
    const int len =
        std::snprintf(path, sizeof path, "/proc/self/task/%.*s/schedstat", static_cast<int>(tid.size()), tid.data());
    if (len <= 0 || len >= static_cast<int>(sizeof path)) return;
    const double ns = schedstat_wait_ns(read_text(path, text, sizeof text));
    if (ns > 0.0) sum += ns;
  });
  ::close(dir);
  return listed ? sum : -1.0;
}

// The counters now; false when they cannot be read. Kernels without the per-thread scheduler
// statistics count no waits (the team then shrinks more slowly on a shared machine).
bool usage_counters(LoadCounters& c) {
  char text[16384];  // the processor lines come first in /proc/stat
  if (!processor_ticks(read_text("/proc/stat", text, sizeof text), own_processors(), c.total, c.busy, c.processors))
    return false;
  c.own = stat_processor_ticks(read_text("/proc/self/stat", text, sizeof text));
  static const double ticks_per_ns = static_cast<double>(::sysconf(_SC_CLK_TCK)) * 1e-9;
  c.waited = std::max(0.0, threads_waited_ns()) * ticks_per_ns;
  return c.own >= 0.0;
}

// The team of the solves that start now, or of a solve's next iterations. Solves are started
// by one thread at a time.
int recent_team(int max_threads) {
  static LoadTracker tracker;
  const auto now = std::chrono::steady_clock::now();
  if (tracker.holds(now)) return std::min(tracker.team(), max_threads);
  LoadCounters c;
  const bool counts = usage_counters(c);
  const int queued = team_size(max_threads, omp_get_num_procs(), sample_run_queue());
  return tracker.sample(now, counts ? &c : nullptr, max_threads, queued);
}
}  // namespace

int LoadTracker::sample(Clock::time_point now, const LoadCounters* counters, int max_threads, int queued) {
  const bool current = counted_ && now - taken_ <= kStale;
  if (counters && current && counters->total > last_.total) {
    const LoadCounters& c = *counters;
    const ProcessorUsage u{c.processors, c.busy - last_.busy, c.own - last_.own,
                           (c.total - last_.total) / c.processors, c.waited - last_.waited};
    team_ = team_from_usage(max_threads, u);
    due_ = now + kSampleEvery;
  } else {
    team_ = team_ > 0 && counted_ ? std::min(team_, queued) : queued;
    due_ = now + (counters ? kFreshSample : kSampleEvery);
  }
  counted_ = counters != nullptr;
  if (counters) last_ = *counters;
  taken_ = now;
  return std::min(team_, max_threads);
}

TeamSource& team_source() {
  static TeamSource source = &recent_team;
  return source;
}

SolveTeam::SolveTeam(bool parallel_work) : saved_(omp_get_max_threads()), threads_(1) {
  if (!parallel_work || saved_ <= 1) return;
  following_ = team_follows_load();
  threads_ = following_ ? team_source()(saved_) : saved_;
  omp_set_num_threads(threads_);
}

void SolveTeam::follow() {
  if (!following_) return;
  const int team = team_source()(saved_);
  if (team == threads_) return;
  threads_ = team;
  omp_set_num_threads(team);
}

SolveTeam::~SolveTeam() { omp_set_num_threads(saved_); }

}  // namespace solver::linear
