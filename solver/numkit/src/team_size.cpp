#include "numkit/team_size.hpp"

#include <fcntl.h>
#include <omp.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace solver::linear {
namespace {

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
// Reading /proc costs more than a small solve and the load changes more slowly than solves
// follow each other, so one sample serves the solves of a quarter of a second. Solves are
// started by one thread at a time.
RunQueue recent_run_queue() {
  static RunQueue last;
  static std::chrono::steady_clock::time_point taken{};
  const auto now = std::chrono::steady_clock::now();
  if (taken == std::chrono::steady_clock::time_point{} || now - taken > std::chrono::milliseconds(250)) {
    last = sample_run_queue();
    taken = now;
  }
  return last;
}
}  // namespace

SolveTeam::SolveTeam(bool parallel_work) : saved_(omp_get_max_threads()), threads_(1) {
  if (!parallel_work || saved_ <= 1) return;
  threads_ = team_follows_load() ? team_size(saved_, omp_get_num_procs(), recent_run_queue()) : saved_;
  omp_set_num_threads(threads_);
}

SolveTeam::~SolveTeam() { omp_set_num_threads(saved_); }

}  // namespace solver::linear
