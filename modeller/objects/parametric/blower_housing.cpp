#include "modeller/objects/parametric/blower_housing.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "modeller/objects/parametric/polygon_triangles.hpp"

namespace modeller {
namespace {

constexpr int kArcPoints = 60, kInletPoints = 60;

struct P3 {
  double x, y, z;
};

// The normal is the normalised cross product of the first two sides; left as it is when too
// short to normalise.
RenderTriangle Face(const P3& a, const P3& b, const P3& c) {
  RenderTriangle f;
  f.last = 2;
  const P3* corners[4] = {&a, &b, &c, &c};
  for (int k = 0; k < 4; ++k) {
    f.v[k][0] = corners[k]->x;
    f.v[k][1] = corners[k]->y;
    f.v[k][2] = corners[k]->z;
  }
  const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, v[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
  double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  if (length > std::numeric_limits<double>::min())
    for (double& component : n) component /= length;
  for (int k = 0; k < 3; ++k) f.normal[k] = n[k];
  return f;
}

RenderEdge Edge(const P3& a, const P3& b) {
  RenderEdge e;
  e.p[0][0] = a.x, e.p[0][1] = a.y, e.p[0][2] = a.z;
  e.p[1][0] = b.x, e.p[1][1] = b.y, e.p[1][2] = b.z;
  return e;
}

P3 At(const std::vector<double>& xy, std::size_t i, double z) { return {xy[2 * i], xy[2 * i + 1], z}; }

// A closed loop of points at height z as edges.
void AddLoop(const std::vector<double>& xy, double z, std::vector<RenderEdge>& edges) {
  const std::size_t n = xy.size() / 2;
  for (std::size_t i = 0; i < n; ++i) edges.push_back(Edge(At(xy, i, z), At(xy, (i + 1) % n, z)));
}

}  // namespace

std::vector<double> BlowerOutline(const BlowerShape& s) {
  const double W = s.width, L = s.length, H = s.outletHeight, a = W / 2;
  // Round to the outlet: the whole three quarters when the arc's end lies below the outlet,
  // else the arc stops where it meets the outlet's lower side y = W - H.
  const double sweep = a > H ? 1.5 * std::numbers::pi : 1.5 * std::numbers::pi - std::asin(H / a - 1);
  std::vector<double> xy;
  for (int i = 0; i < kArcPoints; ++i) {
    const double angle = std::numbers::pi / 2 + sweep * i / (kArcPoints - 1);
    xy.push_back(a + a * std::cos(angle));
    xy.push_back(a + a * std::sin(angle));
  }
  if (a > H && std::fabs(W - L) > 1e-6) xy.insert(xy.end(), {W, W - H});
  xy.insert(xy.end(), {L, W - H, L, W});
  return xy;
}

std::vector<double> BlowerInlet(const BlowerShape& s) {
  const double a = s.width / 2, r = s.inletDiameter / 2;
  std::vector<double> xy;
  for (int i = 0; i < kInletPoints; ++i) {
    const double angle = 6.0 * i * std::numbers::pi / 180.0;
    xy.push_back(a + r * std::cos(angle));
    xy.push_back(a + r * std::sin(angle));
  }
  return xy;
}

bool BuildBlowerHousing(const BlowerShape& s, std::vector<RenderTriangle>& faces, std::vector<RenderEdge>& edges) {
  faces.clear();
  edges.clear();
  const std::vector<double> outline = BlowerOutline(s), inlet = BlowerInlet(s);
  std::vector<double> xy = outline;
  xy.insert(xy.end(), inlet.begin(), inlet.end());
  const std::int32_t sizes[2] = {static_cast<std::int32_t>(outline.size() / 2), kInletPoints};
  const PolygonTriangles plane = TriangulatePolygon(xy, sizes);
  const double T = s.thickness;
  if (!plane.ok() || !std::isfinite(T) || !(T > 0)) return false;

  const double a = s.width / 2, low = s.inletZMin ? 0.3 * T : 0.0, high = s.inletZMax ? 0.7 * T : T;
  for (std::size_t i = 0; i + 2 < plane.corners.size(); i += 3) {
    const std::uint32_t p = plane.corners[i], q = plane.corners[i + 1], r = plane.corners[i + 2];
    faces.push_back(Face(At(xy, p, T), At(xy, q, T), At(xy, r, T)));
    faces.push_back(Face(At(xy, p, 0), At(xy, r, 0), At(xy, q, 0)));
  }
  // Outline walls face out (the outline runs counter-clockwise), the inlet's towards its axis.
  const std::size_t n = outline.size() / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    faces.push_back(Face(At(outline, i, 0), At(outline, j, 0), At(outline, j, T)));
    faces.push_back(Face(At(outline, i, 0), At(outline, j, T), At(outline, i, T)));
  }
  auto inlet_wall = [&](double z0, double z1) {
    for (std::size_t i = 0; i < kInletPoints; ++i) {
      const std::size_t j = (i + 1) % kInletPoints;
      faces.push_back(Face(At(inlet, i, z0), At(inlet, i, z1), At(inlet, j, z1)));
      faces.push_back(Face(At(inlet, i, z0), At(inlet, j, z1), At(inlet, j, z0)));
    }
  };
  if (s.inletZMin) inlet_wall(0, 0.3 * T);
  if (s.inletZMax) inlet_wall(0.7 * T, T);
  // The impeller's discs close the inlet: the lower faces down, the upper up.
  for (std::size_t i = 0; i < kInletPoints; ++i) {
    const std::size_t j = (i + 1) % kInletPoints;
    faces.push_back(Face(P3{a, a, low}, At(inlet, j, low), At(inlet, i, low)));
  }
  for (std::size_t i = 0; i < kInletPoints; ++i) {
    const std::size_t j = (i + 1) % kInletPoints;
    faces.push_back(Face(P3{a, a, high}, At(inlet, i, high), At(inlet, j, high)));
  }

  if (s.inletZMin) {
    AddLoop(inlet, 0, edges);
    AddLoop(inlet, 0.3 * T, edges);
  }
  if (s.inletZMax) {
    AddLoop(inlet, 0.7 * T, edges);
    AddLoop(inlet, T, edges);
  }
  AddLoop(outline, 0, edges);
  AddLoop(outline, T, edges);
  for (std::size_t i = n - 3; i < n; ++i) edges.push_back(Edge(At(outline, i, 0), At(outline, i, T)));
  return true;
}

}  // namespace modeller
