#include "flow/shear_services.hpp"

#include <algorithm>
#include <cmath>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/zonal_lists.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::flow {
namespace {

double wall_law(double vt1, double vt2, double tauW) {
  return tauW * vt1 / std::max(std::sqrt(vt1 * vt1 + vt2 * vt2), 1e-20);
}

bool msrc_blows(std::int32_t n, std::int32_t side) {
  const MassSourceStore& s = mass_sources();
  const std::int32_t ib = grid().CurBlock;
  return side == s.Side_MSRC(n, ib) && (s.jProject_MSRC(n, ib) > TinyReal || s.kProject_MSRC(n, ib) > TinyReal);
}

// Kinds of the neighbour cell word and face word that zonal entry z records (0 outside the list).
struct EntryKinds {
  std::int32_t k1 = 0, k2 = 0;
};
EntryKinds entry_kinds(std::int32_t z) {
  const ZonalTables& zt = zonal();
  const std::int32_t ib = grid().CurBlock;
  if (!zt.ZonalIfaces.contains(ib)) return {};
  const ZonalIfaceList& list = zt.ZonalIfaces[ib];
  if (z < 1 || z > list.nFaces || z > static_cast<std::int32_t>(list.faces.size())) return {};
  const ZonalFace& f = list.face(z);
  return {Code_Kind(f.nbCellCode), Code_Kind(f.nbFaceCode)};
}

}  // namespace

ShearFlux Shear_Wall(const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW, double muG,
                     bool wf) {
  return {wf ? wall_law(vt1, vt2, tauW) : muG * w.r * (w.sN * vA + w.sR * vB), 0.0};
}

ShearFlux Shear_Iface(std::int32_t kC, double kpp, double wC, double wN, double muF, double vC, double vN) {
  const double W = kC == kCellPorous ? (wN * vC + kpp * vN * wC) / (wN + wC) : (kpp * vC * wN + vN * wC) / (wN + wC);
  return {(W - vC) * muF / (wC * 0.5), W};
}

ShearCoef ShearCoef_Iface(std::int32_t kC, double kpp, double wC, double wN, double muF) {
  ShearCoef c;
  const double g = muF / ((wC + wN) * 0.5);
  c.o1 = 0.0, c.o2 = -g, c.o3 = g;
  c.f0 = -1.0;
  c.f1 = kC == kCellPorous ? wN / (wC + wN) : kpp * wN / (wC + wN);
  return c;
}

ShearFlux Shear_FAN(std::int32_t n, double d1, double d2, const WallWeights& w, double vn, double vA, double vB,
                    double mu, double pt) {
  const FanStore& f = fans();
  const std::int32_t ib = grid().CurBlock;
  double W = 0.0;
  const double omega = f.omega_FAN(n, ib);
  if (std::fabs(omega) > TinyReal) {
    if (f.rad_FAN(n, ib) > std::sqrt(d1 * d1 + d2 * d2)) W = omega * d1;
  } else if (std::fabs(pt) > TinyReal) {
    const double ip = f.iProject_FAN(n, ib);
    W = std::fabs(ip) > TinyReal ? vn / ip * pt : f.velocity_FAN(n, ib) * pt;
  }
  return {mu * w.r * (w.sF * W + w.sN * vA + w.sR * vB), W};
}

ShearFlux Shear_MSRC(std::int32_t n, const WallWeights& w, double vA, double vB, double vt1, double vt2, double tauW,
                     double mu, double muG, double pt, std::int32_t side, bool wf) {
  if (msrc_blows(n, side)) {
    const double W = mass_sources().MassFlux_MSRC(n, grid().CurBlock) * pt;
    return {mu * w.r * (w.sF * W + w.sN * vA + w.sR * vB), W};
  }
  return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
}

ShearCoef ShearCoef_MSRC(std::int32_t n, const WallWeights& w, double mu, double muG, std::int32_t side, bool wf) {
  if (msrc_blows(n, side)) return Shear_FixedFace(w, w.r * mu);
  return ShearCoef_Wall(w, muG, wf);
}

ShearFlux Shear_OPEN(const WallWeights& w, double vA, double vB, double m, double vS) {
  if (task().ReadSbdFile) return {std::fabs(m) * w.r * (w.sN * vA + w.sR * vB + w.sF * vS), vS};
  if (m <= 0.0) return {std::fabs(m) * w.r * (w.sN * vA + w.sR * vB), 0.0};
  const TaskParams& t = task();
  const double W = t.Extr_C1 * vA + t.Extr_C2 * vB;
  return {m * w.r * (w.sN * vA + w.sR * vB + w.sF * W), W};
}

ShearCoef ShearCoef_OPEN(const WallWeights& w, double m) {
  const TaskParams& t = task();
  if (t.ReadSbdFile || m <= 0.0) return Shear_FixedFace(w, std::fabs(m) * w.r);
  ShearCoef c = Shear_FixedFace(w, m * w.r);
  c.f0 = -1.0;
  c.f1 = t.Extr_C1;
  c.f2 = t.Extr_C2;
  return c;
}

ShearFlux Shear_CYCLIC(const WallWeights& w, double vA, double vB, double mu, double vP) {
  return {mu * w.r * (w.sF * vP + w.sN * vA + w.sR * vB), vP};
}

ShearFlux Shear_GRDBLK(std::int32_t z, const WallWeights& w, double vA, double vB, double vZ, double mu, double muG,
                       double vt1, double vt2, double tauW, bool wf) {
  const EntryKinds e = entry_kinds(z);
  if (e.k1 == 1 || e.k1 == 2 || e.k2 == kFacePlate) return Shear_Wall(w, vA, vB, vt1, vt2, tauW, muG, wf);
  return {mu * w.r * (w.sF * vZ + w.sN * vA + w.sR * vB), vZ};
}

ShearCoef ShearCoef_GRDBLK(std::int32_t z, const WallWeights& w, double mu, double muG, bool wf) {
  const EntryKinds e = entry_kinds(z);
  if (e.k1 == 1 || e.k1 == 2) return ShearCoef_Wall(w, muG, wf);
  return Shear_FixedFace(w, mu * w.r);
}

}  // namespace solver::flow
