#include "forms/streamline_pattern.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"

namespace viewer::forms {

void PatternAxes::SetNormal(int axis) {
  if (axis == normal || axis < 0 || axis > 2) return;
  if (first == axis)
    first = normal;
  else
    second = normal;
  normal = axis;
}

bool CountInRange(int count, CountRange range) { return count >= range.low && count <= range.high; }

std::string CountRangeMessage(CountRange range) {
  char text[96];
  std::snprintf(text, sizeof text, "Please enter an integer between %d and %d.", range.low, range.high);
  return text;
}

std::vector<Point3> RectangularPattern(const Point3& centre, const PatternAxes& axes, double size1, double size2, int nu,
                                       int nv, bool suppress_interior) {
  std::vector<Point3> out;
  if (nu < 1 || nv < 1) return out;
  Point3 p = centre;
  const int u = axes.first, v = axes.second;
  double du = 0, dv = 0;
  if (nu > 1) p[u] -= size1 / 2, du = size1 / (nu - 1);
  if (nv > 1) p[v] -= size2 / 2, dv = size2 / (nv - 1);
  const auto at = [&](double a, double b) {
    Point3 q = p;
    q[u] = a, q[v] = b;
    out.push_back(q);
  };
  if (suppress_interior && nu > 2 && nv > 2) {
    out.reserve(static_cast<std::size_t>(2 * (nu + nv)));
    for (int i = 0; i < nu; ++i) at(p[u] + i * du, p[v]), at(p[u] + i * du, p[v] + size2);
    for (int j = 1; j < nv - 1; ++j) at(p[u], p[v] + j * dv), at(p[u] + size1, p[v] + j * dv);
    return out;
  }
  out.reserve(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv));
  for (int i = 0; i < nu; ++i)
    for (int j = 0; j < nv; ++j) at(p[u] + i * du, p[v] + j * dv);
  return out;
}

std::vector<Point3> CircularPattern(const Point3& centre, int normal, double diameter, int n, int m) {
  std::vector<Point3> out;
  if (n < 1 || m < 1) return out;
  out.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(m));
  const int rings = m > 1 ? m - 1 : m;
  const double step = diameter / 2 / rings;
  if (m > 1) out.push_back(centre);
  const int a = normal == 0 ? 2 : 0, b = normal == 2 ? 1 : normal == 0 ? 1 : 2;
  for (int i = 0; i < n; ++i) {
    const double theta = i * 2 * std::numbers::pi / n;
    for (int k = 1; k <= rings; ++k) {
      Point3 q = centre;
      q[a] += k * step * std::cos(theta);
      q[b] += k * step * std::sin(theta);
      out.push_back(q);
    }
  }
  return out;
}

std::vector<Point3> ClipToEnclosure(const std::vector<Point3>& points, const Point3& lo, const Point3& hi, bool& removed) {
  std::vector<Point3> out;
  removed = false;
  for (const Point3& p : points) {
    bool inside = true;
    Point3 q = p;
    for (int a = 0; a < 3; ++a) {
      const double tol = 1e-6 * (hi[a] - lo[a]);
      if (p[a] < lo[a] - tol || p[a] > hi[a] + tol) inside = false;
      q[a] = std::fmax(lo[a] + tol, std::fmin(hi[a] - tol, p[a]));
    }
    if (inside)
      out.push_back(q);
    else
      removed = true;
  }
  return out;
}

void ProposePattern(const CPlot3DDoc& doc, const CObjManNode* picked, PatternSettings& s, PatternAxes& axes) {
  if (picked == nullptr) picked = doc.current_node;
  const Point3 mlo = doc.extent_min, mhi = doc.extent_max;
  Point3 lo, hi;
  if (picked != nullptr && GetBounds(*picked, doc, lo, hi)) {
    for (int a = 0; a < 3; ++a) s.centre[a] = (lo[a] + hi[a]) / 2;
    if (dynamic_cast<const CObjManComp*>(picked) != nullptr) {
      int flat = -1;
      for (int a = 0; a < 3 && flat < 0; ++a)
        if (lo[a] == hi[a]) flat = a;
      if (flat >= 0) {
        s.normal = flat;
        axes.SetNormal(flat);
        // A little into the model, so that the seeds leave the face.
        int smallest = 0;
        for (int a = 1; a < 3; ++a)
          if (std::fabs(mhi[a] - mlo[a]) < std::fabs(mhi[smallest] - mlo[smallest])) smallest = a;
        const double w = 0.001 * (mhi[smallest] - mlo[smallest]);
        const double middle = (mlo[flat] + mhi[flat]) / 2;
        s.centre[flat] = s.centre[flat] < middle ? std::fmin(s.centre[flat] + w, mhi[flat]) : std::fmax(s.centre[flat] - w, mlo[flat]);
        const double e1 = hi[axes.first] - lo[axes.first], e2 = hi[axes.second] - lo[axes.second];
        const double t = 0.2 * std::fmin(std::fabs(e1), std::fabs(e2));
        s.size1 = e1 - t, s.size2 = e2 - t, s.count1 = s.count2 = 2;
        const double o1 = hi[(flat + 1) % 3] - lo[(flat + 1) % 3], o2 = hi[(flat + 2) % 3] - lo[(flat + 2) % 3];
        s.diameter = 0.8 * (std::fabs(o1) < std::fabs(o2) ? o1 : o2);
        s.circular_count = 4, s.radial_count = 1;
      }
    }
  }
  if (s.centre.x == DBL_MAX)
    for (int a = 0; a < 3; ++a) s.centre[a] = (mlo[a] + mhi[a]) / 2;
  axes.SetNormal(s.normal);
  const double ex = mhi.x - mlo.x, ey = mhi.y - mlo.y;
  const double smaller = std::fabs(ex) < std::fabs(ey) ? ex : ey;
  if (s.size1 == DBL_MAX) s.size1 = s.size2 = smaller;
  if (s.diameter == DBL_MAX) s.diameter = smaller;
}

CObjManNode* CreatePatternGroup(CPlot3DDoc& doc, const std::vector<Point3>& points, CObjManNode* previous) {
  if (!doc.streamlines) return nullptr;
  doc.BeginViewChange(kUndoStreamlines);
  // Apply again replaces what the last Apply made.
  if (previous != nullptr && previous->IsDescendantOf(doc.streamlines.get())) doc.DeleteStreamtraceGroupNode(previous);
  auto group = std::make_unique<CObjManGroupStreamtrace>();
  group->name = doc.streamlines->MakeUniqueName("Group", false);
  CObjManNode* made = doc.streamlines->Append(std::move(group));
  doc.BeginUpdateBatch();
  for (const Point3& p : points) doc.AddStreamtrace("", made, nullptr, 0, &p, 0);
  doc.EndUpdateBatch(true);
  doc.EndViewChange();
  return made;
}

}  // namespace viewer::forms
