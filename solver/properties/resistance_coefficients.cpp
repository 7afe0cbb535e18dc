// The per-pass refresh of the quantities of porous bodies, vents and perforated plates that
// follow the fluid's molecular properties and the flow through them (Calc_ResistCoef).
#include <cmath>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/porous.hpp"
#include "elements/vents.hpp"
#include "properties/element_coefficients.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver {
namespace {

// Face (a, b) of a face element's rectangle: the cell index of the face along each axis.
struct FaceAt {
  int c[3];
};
FaceAt face_at(const FaceElem& e, int a, int b) {
  const int axis = e.orient - 1;
  FaceAt f{};
  f.c[axis] = e.plane;
  f.c[(axis + 1) % 3] = a;
  f.c[(axis + 2) % 3] = b;
  return f;
}

double face_area(const BlockMetrics& m, int axis, int i, int j, int k) {
  return axis == 0 ? m.dy[j] * m.dz[k] : axis == 1 ? m.dz[k] * m.dx[i] : m.dx[i] * m.dy[j];
}

// A mean over an area, or the bare sum when the area vanishes.
double mean_or_sum(double sum, double area) { return area > TinyReal ? sum / area : sum; }

void porous_bodies(std::int32_t ib, const BlockMetrics& m) {
  const GridBlock& g = grid();
  const ConstPoolView muG = Field(DoubleArray::mu_GAS), lamG = Field(DoubleArray::lam_GAS);
  const ConstPoolView vel[3] = {Field(DoubleArray::u), Field(DoubleArray::v), Field(DoubleArray::w)};
  PorousStore& p = porous();
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.kind != kVolPorous) continue;
    const std::int32_t n = v.elem;
    double vol = 0, smu = 0, slam = 0;
    for (int k = v.kBeg; k <= v.kEnd; ++k)
      for (int j = v.jBeg; j <= v.jEnd; ++j)
        for (int i = v.iBeg; i <= v.iEnd; ++i) {
          const double V = m.dx[i] * m.dy[j] * m.dz[k];
          vol += V;
          smu += V * muG(i, j, k);
          slam += V * lamG(i, j, k);
        }
    const double muMean = smu / vol, lamMean = slam / vol, kpp = p.kpp_POROUS(n, ib);
    p.mu_POROUS(n, ib) = muMean * p.muC_POROUS(n, ib);
    if (p.isLamTbl_POROUS(n, ib)) {
      for (std::int32_t q = 1; q <= p.NlamTbl_POROUS(n, ib); ++q)
        p.lamTbl_POROUS(n, 3, q, ib) = (1.0 - kpp) * p.lamTbl_POROUS(n, 2, q, ib) + kpp * lamMean;
    } else {
      p.lamEff_POROUS_X(n, ib) = (1.0 - kpp) * p.lam_POROUS_X(n, ib) + kpp * lamMean;
      p.lamEff_POROUS_Y(n, ib) = (1.0 - kpp) * p.lam_POROUS_Y(n, ib) + kpp * lamMean;
      p.lamEff_POROUS_Z(n, ib) = (1.0 - kpp) * p.lam_POROUS_Z(n, ib) + kpp * lamMean;
    }
    if (p.resType_POROUS(n, ib) != 1) continue;
    // Mean through-flow speed over the two face planes that bound the body along its direction.
    const int axis = p.dir_POROUS(n, ib) - 1;
    int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
    const int planes[2] = {lo[axis] - 1, hi[axis]};
    double sv = 0, sa = 0;
    for (int plane : planes) {
      int a0[3] = {lo[0], lo[1], lo[2]}, a1[3] = {hi[0], hi[1], hi[2]};
      a0[axis] = a1[axis] = plane;
      for (int k = a0[2]; k <= a1[2]; ++k)
        for (int j = a0[1]; j <= a1[1]; ++j)
          for (int i = a0[0]; i <= a1[0]; ++i) {
            const double A = face_area(m, axis, i, j, k);
            sv += std::fabs(static_cast<double>(vel[axis](i, j, k))) * A;
            sa += A;
          }
    }
    Porous_SetResistance(n, mean_or_sum(sv, sa));
  }
}

void vents_and_plates(std::int32_t ib, const BlockMetrics& m) {
  const GridBlock& g = grid();
  const ConstPoolView lamG = Field(DoubleArray::lam_GAS);
  const ConstPoolView vel[3] = {Field(DoubleArray::u), Field(DoubleArray::v), Field(DoubleArray::w)};
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    if (!Face_LossCoefficient(f.kind)) continue;
    const int axis = f.orient - 1;
    double sa = 0, slam = 0, sv = 0;
    for (int b = f.bMin; b <= f.bMax; ++b)
      for (int a = f.aMin; a <= f.aMax; ++a) {
        const FaceAt at = face_at(f, a, b);
        const double A = face_area(m, axis, at.c[0], at.c[1], at.c[2]);
        int lo[3] = {at.c[0], at.c[1], at.c[2]}, up[3] = {at.c[0], at.c[1], at.c[2]};
        up[axis] += 1;
        double lf;
        if (f.kind == kFacePerf) {
          lf = 0.5 * (lamG(lo[0], lo[1], lo[2]) + lamG(up[0], up[1], up[2]));
        } else {
          if (f.plane == 0) lo[axis] = 1;  // a vent on the low boundary: the first cell
          lf = lamG(lo[0], lo[1], lo[2]);
        }
        sa += A;
        slam += A * lf;
        sv += A * std::fabs(static_cast<double>(vel[axis](at.c[0], at.c[1], at.c[2])));
      }
    const double lamMean = sa > TinyReal ? slam / sa : slam, vm = mean_or_sum(sv, sa);
    if (f.kind == kFaceVent) {
      VentStore& v = vents();
      const double kpp = v.kpp_VENT(f.elem, ib);
      v.hRes_VENT(f.elem, ib) = v.h_VENT(f.elem, ib) / (kpp * lamMean + (1.0 - kpp) * v.lam_VENT(f.elem, ib));
      Vent_SetLossCoef(f.elem, vm);
    } else {
      PerfStore& p = perfs();
      const double kpp = p.kpp_PERF(f.elem, ib);
      p.lamEff_PERF(f.elem, ib) = kpp * lamMean + (1.0 - kpp) * p.lam_PERF(f.elem, ib);
      p.hRes_PERF(f.elem, ib) = p.h_PERF(f.elem, ib) / p.lamEff_PERF(f.elem, ib);
      Perf_SetLossCoef(f.elem, vm);
    }
  }
}

}  // namespace

void Calc_ResistCoef() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockMetrics& m = g.metrics[ib];
  porous_bodies(ib, m);
  vents_and_plates(ib, m);
}

}  // namespace solver
