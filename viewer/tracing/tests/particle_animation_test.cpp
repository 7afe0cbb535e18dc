#include <gtest/gtest.h>

#include "tracing/particle_animation.hpp"

namespace viewer {
namespace {

// A line of uniform flow along x at 2 m/s, one point every 0.05 s for 3 s.
std::vector<StreamPoint> UniformLine() {
  std::vector<StreamPoint> line;
  for (int i = 0; i <= 60; ++i) line.push_back({{0.1 + 2.0 * 0.05 * i, 0.5, 0.25}, 0.05 * i, 0});
  return line;
}

TEST(ParticleAnimation, AParticleInUniformFlowAdvancesSpeedTimesTheTickAFrame) {
  const std::vector<StreamPoint> line = UniformLine();
  ParticleRules rules;
  rules.speed = 2.5;  // real seconds per flow second
  rules.frequency = 10;
  rules.max_time = 3;
  double t = 0.2;
  std::vector<Point3> before, after;
  ParticlePositions(line, t, rules, before);
  t = AdvanceFlowTime(t, 0.04, rules);
  ParticlePositions(line, t, rules, after);
  ASSERT_EQ(before.size(), 1u);
  ASSERT_EQ(after.size(), 1u);
  // 0.04 s of real time is 0.016 s of flow: 0.032 m at 2 m/s, along x only.
  EXPECT_NEAR(after[0].x - before[0].x, 2.0 * 0.04 / 2.5, 1e-12);
  EXPECT_DOUBLE_EQ(after[0].y, 0.5);
  EXPECT_NEAR(before[0].x, 0.1 + 2.0 * 0.2, 1e-12);
}

TEST(ParticleAnimation, ParticlesFollowEachOtherAtTheFrequencyUpToTheirCountAndLife) {
  const std::vector<StreamPoint> line = UniformLine();
  ParticleRules rules;
  rules.frequency = 0.5;
  rules.max_time = 1.2;
  std::vector<Point3> all;
  ParticlePositions(line, 2.1, rules, all);
  // Released at 2.0, 1.5 and 1.0 (aged 0.1, 0.6, 1.1); the one of 0.5 is past its life.
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[0].x, 0.1 + 2.0 * 0.1, 1e-12);
  EXPECT_NEAR(all[2].x, 0.1 + 2.0 * 1.1, 1e-12);
  rules.count = 2;
  std::vector<Point3> newest;
  ParticlePositions(line, 2.1, rules, newest);
  EXPECT_EQ(newest.size(), 2u);
  // Past the line's end a particle goes.
  rules.count = 0;
  rules.max_time = 100;
  std::vector<Point3> late;
  ParticlePositions(line, 10.2, rules, late);
  for (const Point3& p : late) EXPECT_LE(p.x, line.back().p.x + 1e-12);
  EXPECT_EQ(late.size(), 6u);  // aged 0.2, 0.7, .. 2.7 on the 3 s line
}

}  // namespace
}  // namespace viewer
