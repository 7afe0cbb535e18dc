#include "tracing/velocity_interpolator.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

bool CVelocityInterpolator::Init(const CGrid* main, const IBoundaryDetector* walls, const IComponentDetector* solids,
                                 const std::array<const CScalarField*, 3>& components) {
  if (!main) return false;
  for (const CScalarField* f : components)
    if (!f) return false;
  main_ = main;
  walls_ = walls;
  solids_ = solids;
  fields_ = components;
  return true;
}

bool CVelocityInterpolator::Velocity(const Point3& p, Point3& v, double* cell_size) const {
  if (!main_) return false;
  GridLocation loc;
  if (!LocatePointInGrid(*main_, p, loc, false)) return false;
  const auto w = loc.GetWeights();
  std::array<const CScalarFieldBlock*, 3> blocks{};
  for (int a = 0; a < 3; ++a)
    if (!(blocks[static_cast<std::size_t>(a)] = fields_[static_cast<std::size_t>(a)]->FindBlock(loc.block))) return false;
  Point3 sum;
  double weight = 0;
  for (int c = 0; c < 8; ++c) {
    const int di = c & 1, dj = (c >> 1) & 1, dk = (c >> 2) & 1;
    const std::size_t n = blocks[0]->Index(loc.cell[0] + di, loc.cell[1] + dj, loc.cell[2] + dk);
    if (!blocks[0]->Valid(n) || !blocks[1]->Valid(n) || !blocks[2]->Valid(n)) continue;
    const double wc = w[static_cast<std::size_t>(di)] * w[static_cast<std::size_t>(2 + dj)] * w[static_cast<std::size_t>(4 + dk)];
    for (int a = 0; a < 3; ++a) sum[a] += wc * blocks[static_cast<std::size_t>(a)]->values[n];
    weight += wc;
  }
  if (weight <= 0) return false;
  for (int a = 0; a < 3; ++a) v[a] = sum[a] / weight;
  if (cell_size) {
    double h = loc.block->GetCellSize(0, loc.cell[0]);
    for (int a = 1; a < 3; ++a) h = std::min(h, loc.block->GetCellSize(a, loc.cell[static_cast<std::size_t>(a)]));
    *cell_size = h;
  }
  return true;
}

Point3 CVelocityInterpolator::Clamp(const Point3& p) const {
  if (!main_) return p;
  Point3 q = p;
  for (int a = 0; a < 3; ++a) q[a] = std::clamp(p[a], main_->GetMinCorner()[a], main_->GetMaxCorner()[a]);
  return q;
}

double CVelocityInterpolator::ValueOf(const Point3& p, const Point3& v, const CScalarField* colour) const {
  double value = 0;
  if (colour && colour->ValueAt(*main_, p, value)) return value;
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

void CVelocityInterpolator::TraceOneWay(const Point3& start, double sign, const TraceSettings& s,
                                        const CScalarField* colour, std::vector<StreamPoint>& out) const {
  Point3 x = start, v;
  double h = 0, time = 0;
  if (!Velocity(x, v, &h)) return;
  if (solids_ && solids_->IsInsideSolid(x)) return;
  out.push_back({x, 0.0, ValueOf(x, v, colour)});
  const auto speed_of = [](const Point3& u) { return std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z); };
  const auto along = [](const Point3& a, const Point3& b, double f) { return Point3{a.x + f * b.x, a.y + f * b.y, a.z + f * b.z}; };
  for (int n = 1; n < s.max_points; ++n) {
    const double speed = speed_of(v);
    if (!(speed > s.min_speed)) return;
    const double dt = sign * s.step_fraction * h / speed;
    Point3 k2, k3, k4;
    // Stages beyond the domain take the velocity at its face, so that a line reaches the outer
    // wall instead of ending a step before it.
    if (!Velocity(Clamp(along(x, v, dt / 2)), k2) || !Velocity(Clamp(along(x, k2, dt / 2)), k3) ||
        !Velocity(Clamp(along(x, k3, dt)), k4))
      return;
    Point3 next;
    for (int a = 0; a < 3; ++a) next[a] = x[a] + dt / 6 * (v[a] + 2 * k2[a] + 2 * k3[a] + k4[a]);
    double t = 0;
    if (walls_ && walls_->FindWallCrossing(x, next, t)) {
      const Point3 hit = along(x, Point3{next.x - x.x, next.y - x.y, next.z - x.z}, t);
      Point3 vh = v;
      Velocity(hit, vh);
      out.push_back({hit, time + t * dt, ValueOf(hit, vh, colour)});
      return;
    }
    if (solids_ && solids_->IsInsideSolid(next)) return;
    time += dt;
    x = next;
    if (!Velocity(x, v, &h)) return;
    out.push_back({x, time, ValueOf(x, v, colour)});
  }
}

void CVelocityInterpolator::Trace(const Point3& start, const TraceSettings& s, const CScalarField* colour,
                                  std::vector<StreamPoint>& out) const {
  out.clear();
  if (!main_) return;
  if (s.direction != TraceDirection::kForward) {
    TraceOneWay(start, -1.0, s, colour, out);
    std::reverse(out.begin(), out.end());
  }
  if (s.direction != TraceDirection::kBackward) {
    const std::size_t backward = out.size();
    TraceOneWay(start, 1.0, s, colour, out);
    // Both ways share the start point.
    if (backward > 0 && out.size() > backward) out.erase(out.begin() + static_cast<long>(backward));
  }
}

}  // namespace viewer
