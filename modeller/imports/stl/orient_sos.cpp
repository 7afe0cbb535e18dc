#include "modeller/imports/stl/mesh.hpp"
#include "modeller/imports/stl/predicates.hpp"

#include <utility>

namespace modeller {
namespace {

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

double O2(const CMeshVertex* p, const CMeshVertex* q, const CMeshVertex* r, int u, int v) {
  auto at = [](const CMeshVertex* w, int axis) { return axis == 0 ? w->x : axis == 1 ? w->y : w->z; };
  const double a[2] = {at(p, u), at(p, v)}, b[2] = {at(q, u), at(q, v)}, c[2] = {at(r, u), at(r, v)};
  return orient2d(a, b, c);
}

}  // namespace

int Orient3dSoS(const CMeshVertex* a, const CMeshVertex* b, const CMeshVertex* c, const CMeshVertex* d) {
  if (!a || !b || !c || !d) return 0;
  const double pa[3] = {a->x, a->y, a->z}, pb[3] = {b->x, b->y, b->z}, pc[3] = {c->x, c->y, c->z},
               pd[3] = {d->x, d->y, d->z};
  if (const int o = Sign(orient3d(pa, pb, pc, pd))) return o;

  const CMeshVertex* q[4] = {a, b, c, d};
  int swaps = 0;
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; i < 3; ++i)
      if (q[i]->key > q[i + 1]->key) {
        std::swap(q[i], q[i + 1]);
        ++swaps;
      }
  const int s = swaps % 2 == 0 ? 1 : -1;
  constexpr int X = 0, Y = 1, Z = 2;
  // The perturbation's terms in order of decreasing magnitude; the first that is not zero
  // decides, with the sign the expansion gives it.
  const struct {
    double value;
    int sign;
  } terms[] = {
      {O2(q[1], q[2], q[3], X, Y), 1},  {O2(q[1], q[2], q[3], X, Z), -1}, {O2(q[1], q[2], q[3], Y, Z), 1},
      {O2(q[0], q[2], q[3], X, Y), -1}, {q[2]->x - q[3]->x, 1},            {q[2]->y - q[3]->y, -1},
      {O2(q[0], q[2], q[3], X, Z), 1},  {q[2]->z - q[3]->z, 1},            {O2(q[0], q[2], q[3], Y, Z), -1},
      {O2(q[0], q[1], q[3], X, Y), 1},  {q[1]->x - q[3]->x, -1},           {q[1]->y - q[3]->y, 1},
      {q[0]->x - q[3]->x, 1},
  };
  for (const auto& t : terms)
    if (const int sign = Sign(t.value)) return s * t.sign * sign;
  return s;
}

}  // namespace modeller
