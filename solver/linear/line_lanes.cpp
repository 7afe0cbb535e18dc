#include "linear/line_lanes.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include <omp.h>

namespace solver {
namespace {

struct LineLaneStore {
  std::vector<double> store;
  std::size_t line = 0;  // doubles a line
  int threads = 0;
  bool together = true;
};

LineLaneStore& line_lane_store() {
  static LineLaneStore l;
  return l;
}

constexpr std::size_t kLaneArrays = 5;  // a, b, c, d and the spare

}  // namespace

void Size_LineLanes(int threads, int cells) {
  LineLaneStore& l = line_lane_store();
  const std::size_t line = static_cast<std::size_t>(cells) + 3;
  if (threads <= l.threads && line <= l.line) return;
  l.line = std::max(line, l.line);
  l.threads = std::max(threads, l.threads);
  l.store.assign(static_cast<std::size_t>(l.threads) * kTdmaLanes * kLaneArrays * l.line, 0.0);
}

namespace {
double* lane_start(int lane) {
  LineLaneStore& l = line_lane_store();
  const std::size_t set = static_cast<std::size_t>(omp_get_thread_num()) * kTdmaLanes + static_cast<std::size_t>(lane);
  return l.store.data() + set * kLaneArrays * l.line + 1;  // position -1 first
}
}  // namespace

TdmaSystem Line_Lane(int lane) {
  const std::size_t line = line_lane_store().line;
  double* base = lane_start(lane);
  return {base, base + line, base + 2 * line, base + 3 * line};
}

double* Line_LaneSpare(int lane) { return lane_start(lane) + 4 * line_lane_store().line; }

int PendingLines::take(std::int64_t position, int first_row, int last_row) {
  const int l = count++;
  first = first_row, last = last_row, line[l] = position;
  rows[l] = Line_Lane(l);
  spare[l] = Line_LaneSpare(l);
  return l;
}

void PendingLines::solve() {
  if (count == 0) return;
  const std::size_t len = static_cast<std::size_t>(last - first + 1);
  if (count == 1) {
    const TdmaSystem& r = rows[0];
    Solve_TDMA(std::span<double>(r.a + first, len), std::span<double>(r.b + first, len),
               std::span<double>(r.c + first, len), std::span<double>(r.d + first, len));
    return;
  }
  TdmaSystem from_first[kTdmaLanes];
  for (int l = 0; l < count; ++l) {
    const TdmaSystem& r = rows[l];
    from_first[l] = {r.a + first, r.b + first, r.c + first, r.d + first};
  }
  Solve_TDMA_Lanes(from_first, count, len);
}

void Set_LinesTogether(bool together) { line_lane_store().together = together; }
bool LinesTogether() { return line_lane_store().together; }

}  // namespace solver
