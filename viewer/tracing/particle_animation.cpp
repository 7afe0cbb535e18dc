#include "tracing/particle_animation.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {
namespace {

// The place at `time` (from the line's first point) by the points' times; false past the end.
bool PlaceAt(const std::vector<StreamPoint>& line, double time, Point3& at) {
  const double t = line.front().time + time;
  if (t > line.back().time) return false;
  const auto after = std::lower_bound(line.begin(), line.end(), t, [](const StreamPoint& p, double v) { return p.time < v; });
  if (after == line.begin()) {
    at = line.front().p;
    return true;
  }
  const StreamPoint& b = *after;
  const StreamPoint& a = *(after - 1);
  const double span = b.time - a.time;
  const double s = span > 0 ? (t - a.time) / span : 0;
  at = {a.p.x + s * (b.p.x - a.p.x), a.p.y + s * (b.p.y - a.p.y), a.p.z + s * (b.p.z - a.p.z)};
  return true;
}

}  // namespace

double AdvanceFlowTime(double flow_time, double tick_seconds, const ParticleRules& rules) {
  return flow_time + tick_seconds / (rules.speed > 0 ? rules.speed : 1.0);
}

void ParticlePositions(const std::vector<StreamPoint>& line, double flow_time, const ParticleRules& rules,
                       std::vector<Point3>& out) {
  if (line.size() < 2 || flow_time < 0 || !(rules.frequency > 0)) return;
  // The newest particle first: released at k x frequency, it is flow_time - k x frequency along.
  const double newest = std::floor(flow_time / rules.frequency);
  int shown = 0;
  for (double k = newest; k >= 0; k -= 1) {
    const double age = flow_time - k * rules.frequency;
    if (age > rules.max_time) break;
    Point3 at;
    if (!PlaceAt(line, age, at)) break;
    out.push_back(at);
    if (rules.count > 0 && ++shown == rules.count) break;
  }
}

}  // namespace viewer
