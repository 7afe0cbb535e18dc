#include "flow/line_lanes.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <omp.h>

namespace solver::flow {
namespace {

struct Lanes {
  std::vector<double> store;
  std::size_t line = 0;  // doubles a line
  int threads = 0;
  bool together = true;
};

Lanes& lanes() {
  static Lanes l;
  return l;
}

constexpr std::size_t kArrays = 4;  // a, b, c, d

}  // namespace

void Size_LineLanes(int threads, int cells) {
  Lanes& l = lanes();
  const std::size_t line = static_cast<std::size_t>(cells) + 3;
  if (threads <= l.threads && line <= l.line) return;
  l.line = std::max(line, l.line);
  l.threads = std::max(threads, l.threads);
  l.store.assign(static_cast<std::size_t>(l.threads) * kTdmaLanes * kArrays * l.line, 0.0);
}

TdmaSystem Line_Lane(int lane) {
  Lanes& l = lanes();
  const std::size_t set = static_cast<std::size_t>(omp_get_thread_num()) * kTdmaLanes + static_cast<std::size_t>(lane);
  double* base = l.store.data() + set * kArrays * l.line + 1;  // position -1 first
  return {base, base + l.line, base + 2 * l.line, base + 3 * l.line};
}

void Set_LinesTogether(bool together) { lanes().together = together; }
bool LinesTogether() { return lanes().together; }

}  // namespace solver::flow
