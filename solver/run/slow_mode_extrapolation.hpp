// Reduced-rank extrapolation of a steady run's iterates: when the residuals stop falling, the
// pass is usually a fixed-point map with a few eigenvalues close to one (a slow, nearly undamped
// swing of the flow). Every few passes a snapshot of the carried fields is kept; from a window
// of them the combination whose differences are smallest is formed, which removes those few
// modes at once instead of waiting for them to decay. The window's buffers are made once;
// nothing is allocated while the run gathers or extrapolates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace solver {

struct SlowModeSettings {
  std::int32_t watch_window = 25;  // passes in one progress window
  double stall_ratio = 0.93;       // a window whose smallest residual is above this share of the best window's makes no progress
  // That many such windows in a row engage the gathering: at 2 and 3 the fan box's fine preset
  // (a pause near pass 450 it leaves by itself) gathered and took 586 and 578 passes for 577.
  std::int32_t stalled_windows = 4;
  // Only near its fixed point is a pass linear enough to extrapolate: a window counts as
  // stalled only when its smallest residual is within this factor of the precision. A stiff
  // porous duct wanders at residuals of about 5000 times its precision for 550 passes before it
  // settles; extrapolated there it no longer settled within 800.
  double nearest_factor = 100.0;
  std::int32_t stride = 20;        // passes between snapshots
  std::int32_t depth = 5;          // differences in one window (depth + 1 snapshots)
  double largest_weight = 30.0;    // a combination with a larger sum of |weights| is ill-posed: not taken
};

// What the run does after a pass.
enum class SlowModeAction { none, first_snapshot, snapshot, extrapolate };  // extrapolate: after a last snapshot

// The schedule: watches the residual pass by pass and says when to keep a snapshot and when the
// window is full. Knows nothing of fields.
class SlowModeWatch {
 public:
  explicit SlowModeWatch(const SlowModeSettings& s = {}) : s_(s) {}
  // Fed once a pass with the pass's largest residual and the run's precision.
  SlowModeAction after_pass(double residual, double precision);
  bool gathering() const { return gathering_; }
  std::int32_t extrapolations() const { return extrapolations_; }

 private:
  SlowModeSettings s_;
  std::int32_t in_window_ = 0, stalled_ = 0, since_snapshot_ = 0, snapshots_ = 0, extrapolations_ = 0;
  double window_min_ = 0.0, best_min_ = -1.0;
  bool gathering_ = false;
  void restart_watch();
};

// The window of snapshots of one vector made of segments (a field each: its entries are weighed
// so that every segment's last change counts alike, whatever its units).
class SnapshotWindow {
 public:
  // Makes the buffers: depth + 1 snapshots of `length` entries; segment_ends are the end indices
  // of the segments, the last one equal to length.
  void shape(std::size_t length, std::span<const std::size_t> segment_ends, std::int32_t depth);
  std::size_t length() const { return length_; }
  bool shaped() const { return length_ > 0; }
  // The slot the next snapshot is written into (the oldest is dropped when the window is full).
  std::span<double> next_slot();
  void commit();
  std::int32_t count() const { return count_; }
  void clear() { count_ = 0; }
  // Writes into `out` the combination of the snapshots after the first whose combined
  // differences are smallest, the weights summing to one. False (and `out` untouched) when
  // the window is not full or the combination is ill-posed.
  bool extrapolate(std::span<double> out, double largest_weight);
  // The weights of the last extrapolation (for tests and the listing).
  std::span<const double> weights() const { return {gamma_.data(), static_cast<std::size_t>(depth_)}; }

 private:
  std::size_t length_ = 0;
  std::int32_t depth_ = 0, count_ = 0, first_ = 0;  // ring of depth + 1 snapshots starting at first_
  std::vector<double> store_;                       // (depth + 1) x length
  std::vector<std::size_t> ends_;
  std::vector<double> segment_weight_, gamma_;
  const double* snapshot(std::int32_t i) const;  // i = 0 oldest
};

}  // namespace solver
