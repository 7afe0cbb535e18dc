#include "modeller/objects/datacentre/prism_shape.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/objects/datacentre/cool_mdl.hpp"

namespace modeller {

namespace {
double Cross(const std::array<double, 2>& o, const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0]);
}

double SignedArea(const std::vector<std::array<double, 2>>& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const auto& a = p[i];
    const auto& b = p[(i + 1) % p.size()];
    area += a[0] * b[1] - b[0] * a[1];
  }
  return area / 2;
}

bool Inside(const std::array<double, 2>& q, const std::array<double, 2>& a, const std::array<double, 2>& b,
            const std::array<double, 2>& c) {
  return Cross(a, b, q) > 0 && Cross(b, c, q) > 0 && Cross(c, a, q) > 0;
}
}  // namespace

int PrismShape::EndTriangleCount() const {
  const int n = static_cast<int>(profile.size());
  return centreFan ? n : n - 2;
}

int PrismShape::TriangleCount() const {
  if (box) return 12;
  return profile.size() < 3 ? 0 : 2 * EndTriangleCount() + 2 * static_cast<int>(profile.size());
}

int PrismShape::EdgeCount() const { return box ? 12 : 3 * static_cast<int>(profile.size()); }

std::vector<std::array<int, 3>> PrismShape::EndTriangles() const {
  const int n = static_cast<int>(profile.size());
  std::vector<std::array<int, 3>> out;
  if (centreFan) {
    for (int i = 0; i < n; ++i) out.push_back({-1, i, (i + 1) % n});
    return out;
  }
  // Ears clipped from a counter-clockwise copy of the profile.
  std::vector<int> left;
  for (int i = 0; i < n; ++i) left.push_back(i);
  if (SignedArea(profile) < 0) std::reverse(left.begin(), left.end());
  while (left.size() > 3) {
    const std::size_t m = left.size();
    bool clipped = false;
    for (std::size_t k = 0; k < m && !clipped; ++k) {
      const int a = left[(k + m - 1) % m], b = left[k], c = left[(k + 1) % m];
      if (Cross(profile[a], profile[b], profile[c]) <= 0) continue;
      bool empty = true;
      for (int q : left)
        if (q != a && q != b && q != c && Inside(profile[q], profile[a], profile[b], profile[c])) empty = false;
      if (!empty) continue;
      out.push_back({a, b, c});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
    }
    if (!clipped) break;  // not a simple polygon: the end stays open
  }
  if (left.size() == 3) out.push_back({left[0], left[1], left[2]});
  return out;
}

void PrismShape::Triangle(int index, RenderTriangle& out) const {
  if (box) {
    GetBoxTriangle(boxSize, index, out);
    return;
  }
  if (index < 0 || index >= TriangleCount()) return;
  const int n = static_cast<int>(profile.size());
  const int ends = EndTriangleCount();
  auto point = [&](int i, double x, double v[3]) {
    v[0] = x;
    if (i < 0) {
      double y = 0, z = 0;
      for (const auto& p : profile) y += p[0], z += p[1];
      v[1] = y / n;
      v[2] = z / n;
      return;
    }
    v[1] = profile[static_cast<std::size_t>(i)][0];
    v[2] = profile[static_cast<std::size_t>(i)][1];
  };
  RenderTriangle t;
  t.last = 2;
  if (index < 2 * ends) {
    const bool far = index >= ends;
    const std::vector<std::array<int, 3>> tris = EndTriangles();
    const std::size_t k = static_cast<std::size_t>(far ? index - ends : index);
    if (k >= tris.size()) return;
    const double x = far ? width : 0;
    for (int v = 0; v < 3; ++v) point(tris[k][static_cast<std::size_t>(v)], x, t.v[v]);
    t.normal[0] = far ? 1 : -1;
  } else {
    const int side = (index - 2 * ends) / 2;
    const int edge = sideOrder[static_cast<std::size_t>(side)];
    const int a = edge, b = (edge + 1) % n;
    double q[4][3];
    point(a, 0, q[0]);
    point(b, 0, q[1]);
    point(b, width, q[2]);
    point(a, width, q[3]);
    const int pick[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int v = 0; v < 3; ++v)
      for (int c = 0; c < 3; ++c) t.v[v][c] = q[pick[(index - 2 * ends) % 2][v]][c];
    // Outward: the edge's perpendicular on the side away from the profile's inside.
    const double dy = profile[static_cast<std::size_t>(b)][0] - profile[static_cast<std::size_t>(a)][0];
    const double dz = profile[static_cast<std::size_t>(b)][1] - profile[static_cast<std::size_t>(a)][1];
    const double len = std::hypot(dy, dz);
    const double s = SignedArea(profile) > 0 ? 1.0 : -1.0;
    if (len > 0) {
      t.normal[1] = s * dz / len;
      t.normal[2] = -s * dy / len;
    }
  }
  out = t;
}

void PrismShape::Edge(int index, RenderEdge& out) const {
  if (box) {
    GetBoxEdge(boxSize, index, out);
    return;
  }
  const int n = static_cast<int>(profile.size());
  if (index < 0 || index >= EdgeCount()) return;
  RenderEdge e;
  auto set = [&](int slot, int i, double x) {
    e.p[slot][0] = x;
    e.p[slot][1] = profile[static_cast<std::size_t>(i)][0];
    e.p[slot][2] = profile[static_cast<std::size_t>(i)][1];
  };
  const int group = index / n, i = index % n;
  if (group < 2) {
    set(0, i, group == 0 ? 0 : width);
    set(1, (i + 1) % n, group == 0 ? 0 : width);
  } else {
    set(0, i, 0);
    set(1, i, width);
  }
  out = e;
}

}  // namespace modeller
