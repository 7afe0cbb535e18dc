#include "xyplots/bar_rules.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

int BarTimerPeriod(int speed) {
  speed = std::clamp(speed, 0, kBarSpeedMax);
  return static_cast<int>((10.5 - speed) * 1000 / 10);
}

double BarMovieFrameRate(int speed) {
  speed = std::clamp(speed, 0, kBarSpeedMax);
  return 1000.0 / static_cast<int>((10.5 - speed) * 1000 / 20);
}

PlaybackStep NextPlaybackStep(int selected, int count, bool repeat) {
  if (selected < 0 || count <= 0) return {};
  const int next = selected + 1;
  if (next < count) return {PlaybackStep::kLoad, next};
  if (repeat) return {PlaybackStep::kLoad, 0};
  return {PlaybackStep::kStopAtFirst, 0};
}

double SweepStep(double min, double max, int speed) {
  speed = std::clamp(speed, 0, kBarSpeedMax);
  return (max - min) / kSweepStepsAtFastest / (kBarSpeedMax + 1 - speed);
}

std::optional<double> NextSweepPosition(double position, double min, double max, int speed, bool repeat) {
  double next = position + SweepStep(min, max, speed);
  // The sum of the steps lands on max only up to round-off: within it, the plane is at max.
  if (std::fabs(next - max) <= 1e-9 * (max - min)) next = max;
  if (next <= max) return next;
  if (repeat) return min;
  return std::nullopt;
}

std::vector<double> SweepMoviePositions(double min, double max, int speed) {
  std::vector<double> positions;
  const double step = SweepStep(min, max, speed);
  if (step > 0) {
    // Counted rather than summed: the last position inside the extent is not lost to round-off.
    for (long n = 0;; ++n) {
      const double p = min + static_cast<double>(n) * step;
      if (p > max) break;
      positions.push_back(p);
    }
  } else {
    positions.push_back(min);
  }
  positions.push_back(max);
  return positions;
}

int PositionToTrack(double position, double min, double max) {
  if (position <= min || max <= min) return 0;
  if (position >= max) return kPositionTrackMax;
  return static_cast<int>((position - min) * kPositionTrackMax / (max - min));
}

double TrackToPosition(int track, double min, double max) {
  if (track <= 0 || max <= min) return min;
  if (track >= kPositionTrackMax) return max;
  return min + (max - min) * track / kPositionTrackMax;
}

double AlignToBox(double lo, double hi, int mode) {
  switch (mode) {
    case 0:
      return lo;
    case 2:
      return hi;
    default:
      return (lo + hi) / 2;
  }
}

double StreamlineMovieSeconds(double longest_flow_time, double speed) {
  const double seconds = longest_flow_time * (speed > 0 ? speed : 1.0);
  // A whole second short of round-off is that second, not the next.
  const double whole = std::ceil(seconds - 1e-9);
  return std::isfinite(whole) ? std::clamp(whole, 1.0, kLongestMovieSeconds) : kLongestMovieSeconds;
}

int StreamlineMovieFrameCount(double seconds, double rate) {
  if (!(seconds > 0) || !(rate > 0)) return 0;
  return std::max(1, static_cast<int>(std::lround(seconds * rate)));
}

double RotationStepRadians(int speed, bool reverse) {
  const double angle = (std::clamp(speed, 1, 100) + 1) * 0.005 * M_PI / 180;
  return reverse ? -angle : angle;
}

Point3 RotationAxis(const std::array<double, 16>& m, bool x, bool y, bool z) {
  Point3 axis;
  const bool on[3] = {x, y, z};
  for (int row = 0; row < 3; ++row)
    if (on[row])
      for (int c = 0; c < 3; ++c) axis[c] += m[static_cast<std::size_t>(row * 4 + c)];
  return axis;
}

std::string TransientBarTip(int control_id) {
  struct Tip {
    int id;
    const char* text;
  };
  static constexpr Tip kTips[] = {{kTransientGo, "Start"},         {kTransientStop, "Stop"},
                                  {kTransientRepeat, "Repeat"},    {kTransientMovie, "Export to AVI File"},
                                  {kTransientTimes, "Current Model Time"}, {kTransientSpeed, "Speed"},
                                  {kTransientPause, "Pause"}};
  for (const Tip& t : kTips)
    if (t.id == control_id) return t.text;
  return {};
}

}  // namespace viewer
