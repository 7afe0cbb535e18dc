#include "run/slow_mode_extrapolation.hpp"

#include <algorithm>
#include <cmath>

namespace solver {

namespace {
constexpr std::int32_t kDeepest = 8;  // the Gram matrix is summed in a fixed local array
}

void SlowModeWatch::restart_watch() {
  in_window_ = 0;
  stalled_ = 0;
  best_min_ = -1.0;
}

SlowModeAction SlowModeWatch::after_pass(double residual, double precision) {
  if (!std::isfinite(residual)) {
    gathering_ = false;
    snapshots_ = 0;
    restart_watch();
    return SlowModeAction::none;
  }
  if (gathering_) {
    // The run found its way down by itself: leave it alone.
    if (residual <= precision) {
      gathering_ = false;
      snapshots_ = 0;
      restart_watch();
      return SlowModeAction::none;
    }
    if (++since_snapshot_ < s_.stride) return SlowModeAction::none;
    since_snapshot_ = 0;
    if (++snapshots_ < s_.depth) return SlowModeAction::snapshot;
    // The window is full: extrapolate, then watch afresh whether the run still stalls.
    gathering_ = false;
    snapshots_ = 0;
    ++extrapolations_;
    restart_watch();
    return SlowModeAction::extrapolate;
  }
  window_min_ = in_window_ == 0 ? residual : std::min(window_min_, residual);
  if (++in_window_ < s_.watch_window) return SlowModeAction::none;
  in_window_ = 0;
  // Against the best window so far, not the last one: a swing's window minima go up and down.
  const bool stalled = best_min_ > 0.0 && window_min_ > precision && window_min_ <= s_.nearest_factor * precision &&
                       window_min_ > s_.stall_ratio * best_min_;
  best_min_ = best_min_ > 0.0 ? std::min(best_min_, window_min_) : window_min_;
  stalled_ = stalled ? stalled_ + 1 : 0;
  if (stalled_ < s_.stalled_windows) return SlowModeAction::none;
  gathering_ = true;
  since_snapshot_ = 0;
  snapshots_ = 0;
  return SlowModeAction::first_snapshot;
}

void SnapshotWindow::shape(std::size_t length, std::span<const std::size_t> segment_ends, std::int32_t depth) {
  depth_ = std::clamp(depth, 1, kDeepest);
  length_ = length;
  ends_.assign(segment_ends.begin(), segment_ends.end());
  if (ends_.empty() || ends_.back() != length_) ends_.push_back(length_);
  store_.assign(static_cast<std::size_t>(depth_ + 1) * length_, 0.0);
  segment_weight_.assign(ends_.size(), 0.0);
  gamma_.assign(static_cast<std::size_t>(depth_), 0.0);
  count_ = 0;
  first_ = 0;
}

const double* SnapshotWindow::snapshot(std::int32_t i) const {
  return store_.data() + static_cast<std::size_t>((first_ + i) % (depth_ + 1)) * length_;
}

std::span<double> SnapshotWindow::next_slot() {
  const std::int32_t slot = count_ <= depth_ ? (first_ + count_) % (depth_ + 1) : first_;
  return {store_.data() + static_cast<std::size_t>(slot) * length_, length_};
}

void SnapshotWindow::commit() {
  if (count_ <= depth_) ++count_;
  else first_ = (first_ + 1) % (depth_ + 1);
}

bool SnapshotWindow::extrapolate(std::span<double> out, double largest_weight) {
  if (count_ != depth_ + 1 || out.size() != length_) return false;
  const std::int32_t K = depth_;
  const double* x[kDeepest + 1];
  for (std::int32_t i = 0; i <= K; ++i) x[i] = snapshot(i);

  // Each segment weighed by the mean square of its last change.
  std::size_t begin = 0;
  for (std::size_t s = 0; s < ends_.size(); ++s) {
    const std::size_t end = ends_[s];
    double sum = 0.0;
    const std::int64_t b = static_cast<std::int64_t>(begin), e = static_cast<std::int64_t>(end);
#pragma omp parallel for schedule(static) reduction(+ : sum)
    for (std::int64_t n = b; n < e; ++n) {
      const double d = x[K][n] - x[K - 1][n];
      sum += d * d;
    }
    segment_weight_[s] = sum > 0.0 ? static_cast<double>(end - begin) / sum : 0.0;
    begin = end;
  }

  // The Gram matrix of the weighed differences d_i = x_(i+1) - x_i.
  double gram[kDeepest * kDeepest] = {};
  begin = 0;
  for (std::size_t s = 0; s < ends_.size(); ++s) {
    const std::size_t end = ends_[s];
    const double w = segment_weight_[s];
    if (w > 0.0) {
      double acc[kDeepest * kDeepest] = {};
      const std::int64_t b = static_cast<std::int64_t>(begin), e = static_cast<std::int64_t>(end);
#pragma omp parallel for schedule(static) reduction(+ : acc[:kDeepest * kDeepest])
      for (std::int64_t n = b; n < e; ++n) {
        double d[kDeepest];
        for (std::int32_t i = 0; i < K; ++i) d[i] = x[i + 1][n] - x[i][n];
        for (std::int32_t i = 0; i < K; ++i)
          for (std::int32_t j = 0; j <= i; ++j) acc[i * kDeepest + j] += d[i] * d[j];
      }
      for (std::int32_t i = 0; i < K; ++i)
        for (std::int32_t j = 0; j <= i; ++j) gram[i * kDeepest + j] += w * acc[i * kDeepest + j];
    }
    begin = end;
  }
  double largest_diag = 0.0;
  for (std::int32_t i = 0; i < K; ++i) largest_diag = std::max(largest_diag, gram[i * kDeepest + i]);
  if (!(largest_diag > 0.0) || !std::isfinite(largest_diag)) return false;
  for (std::int32_t i = 0; i < K; ++i)
    for (std::int32_t j = 0; j < i; ++j) gram[j * kDeepest + i] = gram[i * kDeepest + j];
  // G y = 1 by elimination with partial pivoting; a small ridge keeps nearly dependent
  // differences (a mode already gone) from blowing the weights up.
  double a[kDeepest][kDeepest + 1];
  for (std::int32_t i = 0; i < K; ++i) {
    for (std::int32_t j = 0; j < K; ++j) a[i][j] = gram[i * kDeepest + j] / largest_diag;
    a[i][i] += 1e-10;
    a[i][K] = 1.0;
  }
  for (std::int32_t c = 0; c < K; ++c) {
    std::int32_t p = c;
    for (std::int32_t r = c + 1; r < K; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    if (!(std::fabs(a[p][c]) > 0.0)) return false;
    if (p != c)
      for (std::int32_t j = 0; j <= K; ++j) std::swap(a[p][j], a[c][j]);
    for (std::int32_t r = c + 1; r < K; ++r) {
      const double f = a[r][c] / a[c][c];
      for (std::int32_t j = c; j <= K; ++j) a[r][j] -= f * a[c][j];
    }
  }
  double y[kDeepest];
  for (std::int32_t i = K - 1; i >= 0; --i) {
    double v = a[i][K];
    for (std::int32_t j = i + 1; j < K; ++j) v -= a[i][j] * y[j];
    y[i] = v / a[i][i];
  }
  double sum = 0.0;
  for (std::int32_t i = 0; i < K; ++i) sum += y[i];
  if (!(std::fabs(sum) > 0.0) || !std::isfinite(sum)) return false;
  double spread = 0.0;
  double gamma[kDeepest];
  for (std::int32_t i = 0; i < K; ++i) {
    gamma[i] = y[i] / sum;
    spread += std::fabs(gamma[i]);
  }
  if (!std::isfinite(spread) || spread > largest_weight) return false;
  for (std::int32_t i = 0; i < K; ++i) gamma_[static_cast<std::size_t>(i)] = gamma[i];

  // Each weight taken one pass on: x_(i+1) is the pass applied to x_i.
  const std::int64_t n_all = static_cast<std::int64_t>(length_);
#pragma omp parallel for schedule(static)
  for (std::int64_t n = 0; n < n_all; ++n) {
    double v = 0.0;
    for (std::int32_t i = 0; i < K; ++i) v += gamma[i] * x[i + 1][n];
    out[static_cast<std::size_t>(n)] = v;
  }
  return true;
}

}  // namespace solver
