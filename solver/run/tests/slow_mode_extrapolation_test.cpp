// A model of a stalled steady run: a linear fixed-point map whose slowest modes are a nearly
// undamped rotating pair (a swing of 225 passes a period, as the pass of a finned box on a fine
// grid shows), the rest decaying fast, mixed over all entries and carried in two segments of
// very different units (a velocity and a pressure). Left alone it needs thousands of passes;
// the watch and the window must bring it to its precision within a few hundred, and must leave
// a run that converges by itself untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "run/slow_mode_extrapolation.hpp"

namespace solver {
namespace {

constexpr std::size_t kLength = 40;
constexpr double kPi = 3.14159265358979323846;

struct FixedPointModel {
  double slow_radius = 0.9995;
  double period = 225.0;
  std::vector<double> mix = std::vector<double>(kLength), fast = std::vector<double>(kLength), b = std::vector<double>(kLength);

  FixedPointModel() {
    for (std::size_t n = 0; n < kLength; ++n) {
      mix[n] = std::sin(1.0 + 0.7 * static_cast<double>(n));
      fast[n] = 0.2 + 0.6 * static_cast<double>(n % 7) / 6.0;
      b[n] = std::cos(0.3 * static_cast<double>(n)) + 0.5;
    }
    double norm = 0.0;
    for (double m : mix) norm += m * m;
    for (double& m : mix) m /= std::sqrt(norm);
  }
  // y = H x with H = I - 2 m m^T (its own inverse)
  void reflect(std::vector<double>& x) const {
    double d = 0.0;
    for (std::size_t n = 0; n < kLength; ++n) d += mix[n] * x[n];
    for (std::size_t n = 0; n < kLength; ++n) x[n] -= 2.0 * d * mix[n];
  }
  // One pass: x <- H B H x + b, B rotating entries 0 and 1 slowly and shrinking the rest.
  void pass(std::vector<double>& x) const {
    reflect(x);
    const double c = slow_radius * std::cos(2.0 * kPi / period), s = slow_radius * std::sin(2.0 * kPi / period);
    const double x0 = x[0], x1 = x[1];
    x[0] = c * x0 - s * x1;
    x[1] = s * x0 + c * x1;
    for (std::size_t n = 2; n < kLength; ++n) x[n] *= fast[n];
    reflect(x);
    for (std::size_t n = 0; n < kLength; ++n) x[n] += b[n];
  }
};

// Entries 20 on are a pressure: a thousand times the units of the velocities before them.
constexpr double kPressureUnits = 1000.0;
constexpr std::size_t kSegmentEnds[2] = {20, kLength};

struct RunOutcome {
  int passes = 0;
  int extrapolations = 0;
  bool converged = false;
  std::vector<double> x;
};

// Iterates the model as the run does: a residual per pass (the largest change, in the
// velocity's units), the watch after every pass, a snapshot of the carried vector when asked.
RunOutcome RunModel(const FixedPointModel& model, bool accelerate, int pass_limit, double precision,
                    const SlowModeSettings& settings = {}) {
  std::vector<double> x(kLength, 0.0), before(kLength), stored(kLength), out(kLength);
  SlowModeWatch watch(settings);
  SnapshotWindow window;
  window.shape(kLength, kSegmentEnds, settings.depth);
  RunOutcome r;
  for (r.passes = 1; r.passes <= pass_limit; ++r.passes) {
    before = x;
    model.pass(x);
    double residual = 0.0;
    for (std::size_t n = 0; n < kLength; ++n) residual = std::max(residual, std::fabs(x[n] - before[n]));
    if (residual <= precision) {
      r.converged = true;
      break;
    }
    if (!accelerate) continue;
    const SlowModeAction action = watch.after_pass(residual, precision);
    if (action == SlowModeAction::none) continue;
    if (action == SlowModeAction::first_snapshot) window.clear();
    const std::span<double> slot = window.next_slot();
    for (std::size_t n = 0; n < kLength; ++n) slot[n] = n < kSegmentEnds[0] ? x[n] : kPressureUnits * x[n];
    window.commit();
    if (action != SlowModeAction::extrapolate) continue;
    if (window.extrapolate(out, settings.largest_weight)) {
      for (std::size_t n = 0; n < kLength; ++n) x[n] = n < kSegmentEnds[0] ? out[n] : out[n] / kPressureUnits;
      ++r.extrapolations;
    }
    window.clear();
  }
  r.x = x;
  return r;
}

TEST(SlowModeExtrapolation, ANearlyUndampedSwingConvergesWithinHundredsOfPassesInsteadOfThousands) {
  const FixedPointModel model;
  // The residual starts near 1 and stalls within a hundred times the precision, as the finned
  // box's fine grid does at 2e-3 against 1e-3.
  const RunOutcome alone = RunModel(model, false, 3000, 1e-2);
  EXPECT_FALSE(alone.converged) << alone.passes;  // the swing decays by 0.05 % a pass
  const RunOutcome accelerated = RunModel(model, true, 3000, 1e-2);
  std::printf("passes: %d alone, %d accelerated (%d extrapolations)\n", alone.passes, accelerated.passes, accelerated.extrapolations);
  EXPECT_TRUE(accelerated.converged);
  EXPECT_LE(accelerated.passes, 1000);
  EXPECT_GE(accelerated.extrapolations, 1);
}

TEST(SlowModeExtrapolation, TheAcceleratedAnswerIsTheMapsOwnFixedPoint) {
  // Not a blend the map would leave: the same vector as the plain map's after 120,000 passes
  // (where the swing has decayed by e^-60).
  const FixedPointModel model;
  SlowModeSettings anywhere;
  anywhere.nearest_factor = 1e12;  // extrapolate at any distance from the precision
  const RunOutcome accelerated = RunModel(model, true, 3000, 1e-10, anywhere);
  ASSERT_TRUE(accelerated.converged);
  const RunOutcome reference = RunModel(model, false, 120000, 0.0);
  for (std::size_t n = 0; n < kLength; ++n) EXPECT_NEAR(accelerated.x[n], reference.x[n], 1e-6) << n;
}

TEST(SlowModeExtrapolation, ARunThatKeepsConvergingIsNeverTouched) {
  FixedPointModel model;
  model.slow_radius = 0.95;  // every window falls by far more than the stall share
  SlowModeSettings anywhere;
  anywhere.nearest_factor = 1e12;
  const RunOutcome alone = RunModel(model, false, 3000, 1e-7);
  const RunOutcome accelerated = RunModel(model, true, 3000, 1e-7, anywhere);
  ASSERT_TRUE(alone.converged);
  EXPECT_EQ(accelerated.passes, alone.passes);
  EXPECT_EQ(accelerated.extrapolations, 0);
}

TEST(SlowModeExtrapolation, ASwingFarAboveThePrecisionIsLeftToTheRun) {
  // Stalled, but at residuals thousands of times the precision: not the linear neighbourhood of
  // a fixed point the extrapolation assumes.
  const FixedPointModel model;
  const RunOutcome alone = RunModel(model, false, 1500, 1e-7);
  const RunOutcome accelerated = RunModel(model, true, 1500, 1e-7);
  EXPECT_EQ(accelerated.extrapolations, 0);
  EXPECT_EQ(accelerated.x, alone.x);
}

TEST(SlowModeExtrapolation, AWindowOfEqualSnapshotsGivesNoCombinationAndLeavesTheOutputAlone) {
  SnapshotWindow window;
  const std::size_t ends[1] = {4};
  window.shape(4, ends, 3);
  std::vector<double> out(4, -7.0);
  for (int s = 0; s < 3; ++s) {
    const std::span<double> slot = window.next_slot();
    std::fill(slot.begin(), slot.end(), 1.0);
    window.commit();
  }
  EXPECT_FALSE(window.extrapolate(out, 30.0));  // not full yet
  const std::span<double> slot = window.next_slot();
  std::fill(slot.begin(), slot.end(), 1.0);
  window.commit();
  EXPECT_FALSE(window.extrapolate(out, 30.0));  // no differences to combine
  EXPECT_EQ(out, std::vector<double>(4, -7.0));
}

TEST(SlowModeExtrapolation, ALinearSequenceIsSolvedExactlyByOneExtrapolation) {
  // x_(k+1) = a x_k + c in each entry with a different a: three differences are enough for a
  // combination that cancels both modes, which is the fixed point itself.
  SnapshotWindow window;
  const std::size_t ends[1] = {2};
  window.shape(2, ends, 3);
  const double a[2] = {0.9, -0.5}, c[2] = {1.0, 3.0};
  double x[2] = {0.0, 0.0};
  for (int s = 0; s < 4; ++s) {
    const std::span<double> slot = window.next_slot();
    slot[0] = x[0];
    slot[1] = x[1];
    window.commit();
    for (int e = 0; e < 2; ++e) x[e] = a[e] * x[e] + c[e];
  }
  std::vector<double> out(2);
  ASSERT_TRUE(window.extrapolate(out, 30.0));
  EXPECT_NEAR(out[0], c[0] / (1.0 - a[0]), 1e-6);
  EXPECT_NEAR(out[1], c[1] / (1.0 - a[1]), 1e-6);
}

}  // namespace
}  // namespace solver
