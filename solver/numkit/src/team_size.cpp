#include "numkit/team_size.hpp"

#include <omp.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace solver::linear {
namespace {

std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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
  const int running = running_in_loadavg(read_text("/proc/loadavg"));
  if (running < 0) return q;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec))
    if (stat_says_running(read_text(task.path() / "stat"))) ++q.own;
  if (ec) return q;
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
