#include "elements/box.hpp"

#include <algorithm>

#include "state/grid_block.hpp"

namespace solver {
namespace {

struct Overlap {
  bool any = false;
  double dx = 0, dy = 0, dz = 0;
};

Overlap overlap_of(const Box& a, const Box& b) {
  Overlap o;
  if (!(b.xmin < a.xmax && a.xmin < b.xmax)) return o;
  if (!(b.ymin < a.ymax && a.ymin < b.ymax)) return o;
  if (!(b.zmin < a.zmax && a.zmin < b.zmax)) return o;
  o.dx = std::min(a.xmax, b.xmax) - std::max(a.xmin, b.xmin);
  o.dy = std::min(a.ymax, b.ymax) - std::max(a.ymin, b.ymin);
  o.dz = std::min(a.zmax, b.zmax) - std::max(a.zmin, b.zmin);
  // A box of zero thickness lying inside the other passes the strict tests yet shares no volume.
  o.any = o.dx > 0 && o.dy > 0 && o.dz > 0;
  return o;
}

}  // namespace

void Make_Box(Box& box, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) {
  box = {xmin, xmax, ymin, ymax, zmin, zmax};
}

void Cell_Box(Box& box, std::int32_t ib, std::int32_t i, std::int32_t j, std::int32_t k) {
  const BlockMetrics& m = grid().metrics[ib];
  box = {m.x[i - 1], m.x[i], m.y[j - 1], m.y[j], m.z[k - 1], m.z[k]};
}

double Box_Size(const Box& box, std::int32_t d) {
  if (d == 1) return box.xmax - box.xmin;
  if (d == 2) return box.ymax - box.ymin;
  return box.zmax - box.zmin;
}

double Box_Overlap(const Box& a, const Box& b) {
  const Overlap o = overlap_of(a, b);
  return o.any ? (o.dx * o.dy) * o.dz : 0.0;
}

double Box_OverlapArea(const Box& a, const Box& b, std::int32_t d, double v) {
  const Overlap o = overlap_of(a, b);
  if (!o.any) return 0.0;
  if (d == 1) return std::max(a.xmin, b.xmin) <= v && v <= std::min(a.xmax, b.xmax) ? o.dy * o.dz : 0.0;
  if (d == 2) return std::max(a.ymin, b.ymin) <= v && v <= std::min(a.ymax, b.ymax) ? o.dx * o.dz : 0.0;
  return std::max(a.zmin, b.zmin) <= v && v <= std::min(a.zmax, b.zmax) ? o.dx * o.dy : 0.0;
}

}  // namespace solver
