#include "modeller/grid/elements-file/surface_refine.hpp"

#include <cmath>

namespace modeller {
namespace {

void Split(const SurfacePolygon& t, double limit, std::vector<SurfacePolygon>& out, int depth) {
  double widest = 0.0;
  int edge = 0;
  for (int e = 0; e < 3; ++e) {
    const double* a = t.v[e];
    const double* b = t.v[(e + 1) % 3];
    for (int k = 0; k < 3; ++k) {
      const double d = std::fabs(b[k] - a[k]);
      if (d > widest) {
        widest = d;
        edge = e;
      }
    }
  }
  if (!(limit < widest) || depth <= 0) {
    out.push_back(t);
    return;
  }
  const int i = edge, j = (edge + 1) % 3;
  double mid[3];
  for (int k = 0; k < 3; ++k) mid[k] = 0.5 * (t.v[i][k] + t.v[j][k]);
  SurfacePolygon first = t, second = t;
  for (int k = 0; k < 3; ++k) {
    first.v[i][k] = mid[k];
    second.v[j][k] = mid[k];
  }
  Split(first, limit, out, depth - 1);
  Split(second, limit, out, depth - 1);
}

}  // namespace

void SubdivideTriangle(const SurfacePolygon& triangle, double limit, std::vector<SurfacePolygon>& out, int max_depth) {
  if (!(limit > 0.0) || !std::isfinite(limit)) {
    out.push_back(triangle);
    return;
  }
  Split(triangle, limit, out, max_depth);
}

}  // namespace modeller
