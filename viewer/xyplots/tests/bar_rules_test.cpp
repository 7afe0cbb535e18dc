#include <gtest/gtest.h>

#include <cmath>

#include "xyplots/bar_rules.hpp"

namespace viewer {
namespace {

TEST(BarRules, SpeedGivesTheTimerPeriodAndTheMovieRate) {
  struct Case {
    int speed, period;
    double rate;
  };
  const Case cases[] = {{0, 1050, 1000.0 / 525}, {5, 550, 1000.0 / 275}, {10, 50, 40.0}, {-3, 1050, 1000.0 / 525}, {14, 50, 40.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    EXPECT_EQ(BarTimerPeriod(c.speed), c.period);
    EXPECT_DOUBLE_EQ(BarMovieFrameRate(c.speed), c.rate);
  }
}

TEST(BarRules, PlaybackVisitsEveryFrameAndWithoutRepeatEndsOnTheFirst) {
  for (const bool repeat : {true, false}) {
    SCOPED_TRACE(repeat);
    std::vector<int> visited;
    int frame = 0;
    PlaybackStep step;
    for (int tick = 0; tick < 3; ++tick) {
      step = NextPlaybackStep(frame, 3, repeat);
      if (step.kind != PlaybackStep::kLoad) break;
      visited.push_back(frame = step.frame);
    }
    if (repeat) {
      EXPECT_EQ(visited, (std::vector<int>{1, 2, 0}));
    } else {
      EXPECT_EQ(visited, (std::vector<int>{1, 2}));
      EXPECT_EQ(step.kind, PlaybackStep::kStopAtFirst);
      EXPECT_EQ(step.frame, 0);
    }
  }
  EXPECT_EQ(NextPlaybackStep(-1, 3, true).kind, PlaybackStep::kNothing);  // nothing selected
}

TEST(BarRules, AFastSweepReachesMaxInFiftyStepsAndRepeatsFromMin) {
  // An extent whose fiftieth part is not exact in binary: the sum lands on max only up to round-off.
  const double min = 0.013, max = 0.2;
  double p = min;
  int steps = 0;
  while (true) {
    const std::optional<double> next = NextSweepPosition(p, min, max, 10, false);
    if (!next) break;
    p = *next;
    ++steps;
    ASSERT_LE(steps, 60);
  }
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(p, max);
  EXPECT_EQ(NextSweepPosition(max, min, max, 10, true), min);
  // The slowest speed takes 11 times as many steps.
  EXPECT_DOUBLE_EQ(SweepStep(min, max, 0) * 550, max - min);
}

TEST(BarRules, TheSweepMovieRunsFromMinToMaxAndAnEmptyExtentEnds) {
  const std::vector<double> fast = SweepMoviePositions(0, 1, 10);
  ASSERT_EQ(fast.size(), 52u);  // 0, 0.02, ... 1, then max once more
  EXPECT_EQ(fast.front(), 0.0);
  EXPECT_DOUBLE_EQ(fast[50], 1.0);
  EXPECT_EQ(fast.back(), 1.0);
  for (std::size_t i = 1; i < 51; ++i) EXPECT_GT(fast[i], fast[i - 1]);
  // Its step of 0 never passed max: the list is min and max.
  EXPECT_EQ(SweepMoviePositions(0.5, 0.5, 5), (std::vector<double>{0.5, 0.5}));
}

TEST(BarRules, ThePositionTrackBarSpansTheExtent) {
  EXPECT_EQ(PositionToTrack(-1, 0, 2), 0);
  EXPECT_EQ(PositionToTrack(0.5, 0, 2), 250);
  EXPECT_EQ(PositionToTrack(2.5, 0, 2), 1000);
  EXPECT_EQ(PositionToTrack(0.7, 1, 1), 0);
  EXPECT_DOUBLE_EQ(TrackToPosition(250, 0, 2), 0.5);
  EXPECT_EQ(TrackToPosition(1200, 0, 2), 2.0);
  for (int t : {0, 500, 1000}) EXPECT_EQ(TrackToPosition(t, 1, 1), 1.0);
}

TEST(BarRules, OnlyTheTransientBarsControlsHaveTips) {
  EXPECT_EQ(TransientBarTip(kTransientPause), "Pause");
  EXPECT_EQ(TransientBarTip(kTransientTimes), "Current Model Time");
  EXPECT_EQ(TransientBarTip(kTransientTimeLabel), "");
}

TEST(BarRules, ARotationStepTurnsBySpeedPlusOneTimesAFiveThousandthOfADegree) {
  EXPECT_NEAR(RotationStepRadians(1, false) * 180 / M_PI, 0.01, 1e-12);
  EXPECT_NEAR(RotationStepRadians(100, true) * 180 / M_PI, -0.505, 1e-12);
  // A matrix whose rows are known: the axis sums the rows chosen.
  const std::array<double, 16> m{1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1};
  EXPECT_EQ(RotationAxis(m, true, false, true), (Point3{8, 10, 12}));
  EXPECT_EQ(RotationAxis(m, false, false, false), (Point3{0, 0, 0}));
}

TEST(BarRules, AStreamlineMovieLastsTheLongestCrossingInWholeSeconds) {
  struct Case {
    double longest, speed, seconds;
  } cases[] = {
      {0.3, 1, 1},     // at least a second
      {7.2, 1, 8},     // rounded up
      {3.0, 1, 3},     // a whole second stays
      {0.5, 10, 5},    // slow: the view takes ten seconds for each of flow
      {0.5, 0.1, 1},   // fast
      {2e6, 1, 1000},  // at most the longest film
      {0, 1, 1},       // lines of no length
  };
  for (const Case& c : cases) EXPECT_EQ(StreamlineMovieSeconds(c.longest, c.speed), c.seconds) << c.longest << " " << c.speed;
  EXPECT_EQ(StreamlineMovieFrameCount(2, 15), 30);
  EXPECT_EQ(StreamlineMovieFrameCount(1, 0.4), 1);
  EXPECT_EQ(StreamlineMovieFrameCount(1, 0), 0);
}

}  // namespace
}  // namespace viewer
