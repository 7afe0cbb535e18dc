// The rules of the viewer's animation bars, apart from their windows: the timer period and the
// movie's frame rate of a speed (0 slow .. 10 fast), the next frame of a time-step playback, the
// next plane of a section sweep and the positions a sweep movie takes, and the position track
// bar's mapping (0 .. 1000 over the domain's extent along the normal).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "grids/grid.hpp"

namespace viewer {

inline constexpr int kBarSpeedMax = 10;
inline constexpr int kPositionTrackMax = 1000;
// A sweep crosses the extent in 50 steps at the highest speed, 11 times as many at the lowest.
inline constexpr int kSweepStepsAtFastest = 50;

// trunc((10.5 - speed) x 1000 / 10) ms: 1050 at speed 0, 550 at 5, 50 at 10.
int BarTimerPeriod(int speed);
// A movie shows the animation twice as fast as the bar plays it: 1000 / trunc((10.5 - speed) x
// 1000 / 20) frames per second.
double BarMovieFrameRate(int speed);

// What the playback timer does after the frame `selected` of `count` frames.
struct PlaybackStep {
  enum Kind { kNothing, kLoad, kStopAtFirst } kind = kNothing;
  int frame = -1;  // with kLoad
};
// The next frame; past the last, frame 0 with repeat, else the playback stops back on the
// first frame. Nothing without a selection.
PlaybackStep NextPlaybackStep(int selected, int count, bool repeat);

// (max - min) / 50 / (11 - speed).
double SweepStep(double min, double max, int speed);
// The sweep's next plane position after `position`; beyond max, min again with repeat, else none
// (the sweep stops where it is).
std::optional<double> NextSweepPosition(double position, double min, double max, int speed, bool repeat);
// The planes of a sweep movie: min, min + s, ... while not beyond max, then max once more (it may
// repeat the last). An empty extent (max <= min) gives min and max: its step of 0 never passed max.
std::vector<double> SweepMoviePositions(double min, double max, int speed);

// The position track bar: 0 at or below min, 1000 at or beyond max, else truncated; 0 for an empty
// extent. And back: every thumb of an empty extent is min.
int PositionToTrack(double position, double min, double max);
double TrackToPosition(int track, double min, double max);

// The section bar's axis (0 X, 1 Y, 2 Z, the coordinate the plane is normal to) and the section's
// normal index (0 Z, 1 Y, 2 X) map both ways by the same table.
constexpr int SectionNormalOfAxis(int axis) { return 2 - axis; }
constexpr int AxisOfSectionNormal(int normal) { return 2 - normal; }
// The plane at an object's minimum (0), centre (1) or maximum (2) along the axis of [lo, hi].
double AlignToBox(double lo, double hi, int mode);

// The domain rotation of the visual bar: each 40 ms step turns the view by (speed + 1) x 0.005
// degrees (speed 1 .. 100), the other way with reverse, about the sum of the view matrix's rows of
// the axes chosen (rows of a 4 x 4 matrix, row first); no axis chosen: a zero axis (no turn).
inline constexpr int kRotationPeriodMs = 40;
double RotationStepRadians(int speed, bool reverse);
Point3 RotationAxis(const std::array<double, 16>& view_matrix, bool x, bool y, bool z);

// The streamline movie: the film lasts as long as the view's clock takes to carry a particle
// along the longest line (its flow time x the animation speed, real seconds per flow second),
// rounded up to whole seconds, at least 1 and at most 1000; at `rate` frames a second. Frame n
// shows the animation n / rate seconds after its start.
inline constexpr double kLongestMovieSeconds = 1000;
double StreamlineMovieSeconds(double longest_flow_time, double speed);
int StreamlineMovieFrameCount(double seconds, double rate);

// The transient bar's controls.
inline constexpr int kTransientGo = 1405, kTransientStop = 1406, kTransientRepeat = 1407, kTransientMovie = 1408;
inline constexpr int kTransientTimes = 1409, kTransientSpeed = 1410, kTransientPause = 1411, kTransientTimeLabel = 1412;
// The hover tip of a transient bar control (by id), empty for a control without one.
std::string TransientBarTip(int control_id);

}  // namespace viewer
