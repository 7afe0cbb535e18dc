#include "fields/field_repairs.hpp"

#include <algorithm>
#include <cstdlib>

#include "codes/code_word.hpp"
#include "elements/element_store.hpp"
#include "marking/wall_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

struct CellBox {
  int i1, i2, j1, j2, k1, k2;
};

template <typename F>
void for_box(const CellBox& b, F&& f) {
  for (int k = b.k1; k <= b.k2; ++k)
    for (int j = b.j1; j <= b.j2; ++j)
      for (int i = b.i1; i <= b.i2; ++i) f(i, j, k);
}

// Clipped to the block with its halo, so a box from the file never reaches outside an array.
CellBox clip(CellBox b, std::int32_t ib) {
  const GridBlock& g = grid();
  b.i1 = std::max(b.i1, 0);
  b.j1 = std::max(b.j1, 0);
  b.k1 = std::max(b.k1, 0);
  b.i2 = std::min(b.i2, g.Ni[ib] + 1);
  b.j2 = std::min(b.j2, g.Nj[ib] + 1);
  b.k2 = std::min(b.k2, g.Nk[ib] + 1);
  return b;
}

void set_wall_if_present(int i, int j, int k, int face, double t) {
  if (Has_WallEntries(i, j, k)) Set_Tw(i, j, k, face, t);
}

}  // namespace

void Set_WallHaloT(const RestartBlockArrays& a, std::int32_t ib) {
  const GridBlock& g = grid();
  WallStore& w = walls();
  if (!w.Value_WALL.exists()) return;
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  auto halo = [&](std::int32_t code, int hi, int hj, int hk) {
    if (Code_Kind(code) != kFaceWall) return;
    const std::int32_t n = Code_Index(code);
    if (n < 1 || n > g.N_WALL[ib] || w.type_WALL(n, ib) == 3) return;
    a.fields[kF_th](hi, hj, hk) = w.Value_WALL(n, ib);
  };
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j) {
      halo(a.idFaceX(0, j, k), 0, j, k);
      halo(a.idFaceX(ni, j, k), ni + 1, j, k);
    }
  for (int k = 1; k <= nk; ++k)
    for (int i = 1; i <= ni; ++i) {
      halo(a.idFaceY(i, 0, k), i, 0, k);
      halo(a.idFaceY(i, nj, k), i, nj + 1, k);
    }
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      halo(a.idFaceZ(i, j, 0), i, j, 0);
      halo(a.idFaceZ(i, j, nk), i, j, nk + 1);
    }
}

void Set_FixedBodyT(const RestartBlockArrays& a, std::int32_t ib) {
  const GridBlock& g = grid();
  SolidStore& s = solids();
  PorousStore& p = porous();
  const int ni = g.Ni[ib], nj = g.Nj[ib], nk = g.Nk[ib];
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    double T = 0;
    if (v.kind == kVolSolid && s.type_SOLID.exists() && (s.type_SOLID(v.elem, ib) & 0xFFFF) == 1) {
      T = s.T_SOLID(v.elem, ib);
    } else if (v.kind == kVolPorous && p.nonConj_POROUS.exists() && p.nonConj_POROUS(v.elem, ib)) {
      T = p.T_POROUS(v.elem, ib);
    } else {
      continue;
    }
    // Temperatures are kept relative to the reference level, so a prescribed temperature at or
    // below it is as much a prescribed temperature as any other.
    const CellBox box = clip({v.iBeg, v.iEnd, v.jBeg, v.jEnd, v.kBeg, v.kEnd}, ib);
    for_box(box, [&](int i, int j, int k) { a.fields[kF_th](i, j, k) = T; });
    // Each inner side of the box: the layer of cells just outside it, with the face that looks
    // at the body.
    auto outside = [&](CellBox layer, int face) {
      for_box(layer, [&](int i, int j, int k) { set_wall_if_present(i, j, k, face, T); });
    };
    if (box.i1 > 1) outside({box.i1 - 1, box.i1 - 1, box.j1, box.j2, box.k1, box.k2}, kFacePlusX);
    if (box.i2 < ni) outside({box.i2 + 1, box.i2 + 1, box.j1, box.j2, box.k1, box.k2}, kFaceMinusX);
    if (box.j1 > 1) outside({box.i1, box.i2, box.j1 - 1, box.j1 - 1, box.k1, box.k2}, kFacePlusY);
    if (box.j2 < nj) outside({box.i1, box.i2, box.j2 + 1, box.j2 + 1, box.k1, box.k2}, kFaceMinusY);
    if (box.k1 > 1) outside({box.i1, box.i2, box.j1, box.j2, box.k1 - 1, box.k1 - 1}, kFacePlusZ);
    if (box.k2 < nk) outside({box.i1, box.i2, box.j1, box.j2, box.k2 + 1, box.k2 + 1}, kFaceMinusZ);
  }
}

void Set_RegionInitT(const RestartBlockArrays& a, std::int32_t ib, double model_time, double T_levelCur) {
  if (task().steady || model_time != 0.0) return;
  RegionStore& r = regions();
  if (!r.T_init_REGION.exists()) return;
  for (std::int32_t n = 1; n <= grid().N_REGION[ib]; ++n) {
    const double T = r.T_init_REGION(n, ib) - T_levelCur;
    const CellBox b =
        clip({r.iMin(n, ib), r.iMax(n, ib), r.jMin(n, ib), r.jMax(n, ib), r.kMin(n, ib), r.kMax(n, ib)}, ib);
    for_box(b, [&](int i, int j, int k) { a.fields[kF_th](i, j, k) = T; });
    // The box's own outer layers, on the faces that look inward.
    auto layer = [&](CellBox cells, int face) {
      for_box(cells, [&](int i, int j, int k) { set_wall_if_present(i, j, k, face, T); });
    };
    layer({b.i1, b.i1, b.j1, b.j2, b.k1, b.k2}, kFacePlusX);
    layer({b.i2, b.i2, b.j1, b.j2, b.k1, b.k2}, kFaceMinusX);
    layer({b.i1, b.i2, b.j1, b.j1, b.k1, b.k2}, kFacePlusY);
    layer({b.i1, b.i2, b.j2, b.j2, b.k1, b.k2}, kFaceMinusY);
    layer({b.i1, b.i2, b.j1, b.j2, b.k1, b.k1}, kFacePlusZ);
    layer({b.i1, b.i2, b.j1, b.j2, b.k2, b.k2}, kFaceMinusZ);
  }
}

void Zero_BodyVel(const RestartBlockArrays& a, std::int32_t ib) {
  const PoolView* vel[3] = {&a.fields[kF_u], &a.fields[kF_v], &a.fields[kF_w]};
  if (task().Only_Heat) {
    for (const auto* f : vel) std::fill(f->span().begin(), f->span().end(), 0.0);
    return;
  }
  const GridBlock& g = grid();
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.kind != kVolSolid) continue;
    // Every face inside or on the surface of the box: its cells' upper faces and the faces
    // below its first layer.
    const CellBox b = clip({std::max(v.iBeg, 1), v.iEnd, std::max(v.jBeg, 1), v.jEnd, std::max(v.kBeg, 1), v.kEnd}, ib);
    for_box(b, [&](int i, int j, int k) {
      a.fields[kF_p](i, j, k) = 0.0;
      (*vel[0])(i, j, k) = (*vel[1])(i, j, k) = (*vel[2])(i, j, k) = 0.0;
    });
    for_box({b.i1 - 1, b.i1 - 1, b.j1, b.j2, b.k1, b.k2}, [&](int i, int j, int k) { (*vel[0])(i, j, k) = 0.0; });
    for_box({b.i1, b.i2, b.j1 - 1, b.j1 - 1, b.k1, b.k2}, [&](int i, int j, int k) { (*vel[1])(i, j, k) = 0.0; });
    for_box({b.i1, b.i2, b.j1, b.j2, b.k1 - 1, b.k1 - 1}, [&](int i, int j, int k) { (*vel[2])(i, j, k) = 0.0; });
  }
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (f.kind != kFacePlate && f.kind != kFaceWall) continue;
    // A face element's normal may be stored with its sign (the side it faces).
    const int axis = std::abs(f.orient);
    if (axis < 1 || axis > 3) continue;
    const int n = axis - 1, t1 = (n + 1) % 3, t2 = (n + 2) % 3;
    std::array<int, 3> lo{}, hi{};
    lo[n] = hi[n] = f.plane;
    lo[t1] = f.aMin;
    hi[t1] = f.aMax;
    lo[t2] = f.bMin;
    hi[t2] = f.bMax;
    const CellBox b = clip({lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]}, ib);
    for_box(b, [&](int i, int j, int k) { (*vel[n])(i, j, k) = 0.0; });
  }
}

}  // namespace solver
