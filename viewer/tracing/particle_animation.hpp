// The streamline animation's particles: released along each traced line every `frequency` seconds
// of flow time, each moving with the flow along the line's points (by their times), the newest
// `count` of them shown (none: every one), within the first `max_time` seconds of the line. The
// animation's clock advances tick / speed seconds of flow time per tick of real time (a speed of
// 10 is slow, 0.1 fast).
#pragma once

#include <vector>

#include "tracing/velocity_interpolator.hpp"

namespace viewer {

struct ParticleRules {
  double speed = 1.0;      // real seconds per second of flow
  double frequency = 1.0;  // flow seconds between two particles
  int count = 0;           // the newest particles shown; 0 every one
  double max_time = 1.0;   // flow seconds along the line a particle lives
};

// The flow time after a tick of `tick_seconds`.
double AdvanceFlowTime(double flow_time, double tick_seconds, const ParticleRules& rules);
// The particles' places on one line at the flow time (the first released at flow time 0).
void ParticlePositions(const std::vector<StreamPoint>& line, double flow_time, const ParticleRules& rules,
                       std::vector<Point3>& out);

}  // namespace viewer
