// Convection and shear of a velocity component across the faces parallel to it: for every
// staggered node of a line of flow cells along the flux axis, the two faces of its control
// volume normal to that axis, each split into the halves of the two cells beside the node.
// Interior faces between cells of one kind are handled here; every other face goes through the
// face treatment, which picks a shear service by the cell across the face and the face's code.
#include <algorithm>
#include <cmath>
#include <limits>

#include "codes/face_rules.hpp"
#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/perforated_plates.hpp"
#include "elements/porous.hpp"
#include "flow/common_runs.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "flow/run_lengths.hpp"
#include "flow/shear_services.hpp"
#include "marking/saved_fields.hpp"
#include "state/task_params.hpp"
#include "stores/bnd_deriv.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver::flow {
namespace {

struct Member {
  const BlockArrays& A;
  int a, d, t;  // component axis, flux axis, third axis
  std::int64_t sa, sd, st;
  bool msrc, cut, second;
  BndDerivArrays walls;  // one-sided derivative weights along the flux axis
  BndDerivLine wall_sides[2] = {};  // the block's weights of sides 1 and 2, row m at [m]
  double V_scale = 0.0;             // the task's velocity scale
  bool sbd = false;                 // boundary values read from a file
  bool face_speeds = false;         // first-order upwinding at the faces' own speeds ("-facespeeds")
  const double* face_mu = nullptr;  // the face viscosities along the flux axis (Form_FaceViscosities)
  bool common = true;               // the common node's own path (CommonPaths)
  int line_start = 0, line_end = 0;
  std::int64_t pos(int n, int m, int p) const { return n * sa + m * sd + p * st; }
};

// What the face treatment gives for one half of one face.
struct HalfFace {
  bool set = false;  // false: the combination contributes nothing
  double tau = 0.0, W = 0.0;
};

struct FaceInputs {
  int X, Y, g, q, m, n, p;
  std::int32_t own, nb, fcode, side_n;
  std::int64_t node;
  double P, uP, uO, uN, K, muF;
};

// The half's mean velocities of the two components across the face (the wall laws' inputs),
// read only by the face kinds that use them.
double cross_mean_a(const Member& M, const FaceInputs& in) {
  const std::int64_t f = in.node + (in.q == in.n ? -M.sa : M.sa);
  return 0.5 * (in.uP + masked(M.msrc, val(M.A.vel[M.a], f), code(M.A.idFace[M.a], f), in.side_n));
}
double cross_mean_t(const Member& M, const FaceInputs& in) {
  const PoolView& T = M.A.vel[M.t];
  const Codes& ft = M.A.idFace[M.t];
  const std::int64_t up = in.node + (in.q - in.n) * M.sa, lo = up - M.st;
  return 0.5 * (masked(M.msrc, val(T, up), code(ft, up), -1) + masked(M.msrc, val(T, lo), code(ft, lo), +1));
}

// -1 where the flux enters the node's control volume across the face, else 1.
double inflow_sign(const FaceInputs& in) { return in.P * in.X < 0.0 ? -1.0 : 1.0; }

double local_datum(int a, int d, double j_value, double k_value) { return a == (d + 1) % 3 ? j_value : k_value; }

HalfFace treat_face(const Member& M, const FaceInputs& in) {
  const BlockArrays& A = M.A;
  const std::int32_t ib = A.ib;
  const std::int64_t cell = M.pos(in.q, in.m, in.p);
  const double mu = val(A.mu, cell);
  // Read only by the face kinds that use them.
  auto muG = [&] { return val(A.muG, cell); };
  auto stress = [&] { return val(A.stress[M.d], cell); };
  auto wf = [&] { return (code(A.Flags, cell) & (1 << M.d)) != 0; };
  auto uc = [&] { return cross_mean_a(M, in); };
  auto wc = [&] { return cross_mean_t(M, in); };
  WallWeights w;
  w.r = (*A.rh[M.d])[in.m];
  const BndDerivs bd = M.wall_sides[in.X < 0 ? 0 : 1].at(in.m);
  w.sF = bd.A;
  w.sN = bd.B;
  w.sR = bd.C;
  const std::int32_t fkind = Code_Kind(in.fcode), n = Code_Index(in.fcode);
  const double X = in.X, K = in.K;
  HalfFace out;
  auto wall = [&](double cross_mu) {
    // The mean velocities across the face and the stored stress are the wall law's alone: a
    // cell without it reads none of them (CommonPaths(false) reads them all, as before).
    const bool law = wf();
    const ShearFlux f = law || !M.common ? Shear_Wall(w, in.uP, in.uO, uc(), wc(), stress(), muG(), law)
                                         : Shear_Wall(w, in.uP, in.uO, 0.0, 0.0, 0.0, muG(), false);
    out = {true, K * cross_mu - X * f.F, f.W};
  };
  auto fan = [&] {
    const FanStore& fs = fans();
    const double cj = (*A.c[M.t])[in.p];  // node coordinate across the face plane
    const double fa = (*A.f[M.a])[in.n];  // node's face coordinate along its own axis
    const bool along_j = M.a == (M.d + 1) % 3;
    const double d1 = along_j ? fs.cen2_FAN(n, ib) - cj : cj - fs.cen1_FAN(n, ib);
    const double d2 = (along_j ? fs.cen1_FAN(n, ib) : fs.cen2_FAN(n, ib)) - fa;
    const double pt = local_datum(M.a, M.d, fs.jProject_FAN(n, ib), fs.kProject_FAN(n, ib));
    const double vn = val(A.vel[M.d], M.pos(in.q, in.Y, in.p));
    const ShearFlux f = Shear_FAN(n, d1, d2, w, vn, in.uP, in.uO, mu, pt);
    out = {true, K * mu - X * f.F, f.W};
  };
  auto msrc = [&] {
    const MassSourceStore& ms = mass_sources();
    const double pt = local_datum(M.a, M.d, ms.jProject_MSRC(n, ib), ms.kProject_MSRC(n, ib));
    const ShearFlux f = Shear_MSRC(n, w, in.uP, in.uO, uc(), wc(), stress(), mu, muG(), pt, in.g, wf());
    out = {true, K * mu - X * f.F, f.W};
  };
  auto grdblk = [&] {
    const ShearFlux f = Shear_GRDBLK(code(A.idGrdBlk, cell), w, in.uP, in.uO, in.uN, mu, muG(), uc(), wc(), stress(), wf());
    out = {true, K * mu - X * f.F, f.W};
  };
  if (flow_kind(in.nb)) {
    if (fkind == kFaceFree) {
      if (in.nb == in.own) return out;  // the kernel's own interior face
      const std::int64_t porous_cell = in.own == kCellPorous ? cell : M.pos(in.q, in.m + in.X, in.p);
      const double kpp = porous().kpp_POROUS(Code_Index(code(A.idCell, porous_cell)), ib);
      const OffsetVector<double>& hd = *A.h[M.d];
      const ShearFlux f = Shear_Iface(in.own, kpp, hd[in.m], hd[in.m + in.X], in.muF, in.uP, in.uN);
      out = {true, X * f.F + K * mu, f.W};
    } else if (fkind == kFaceFan) {
      fan();
    } else if (fkind == kFacePerf) {
      const double kappa = perfs().kpp_PERF(n, ib);
      const ShearFlux f = Shear_PERF(w, in.uP, in.uO, uc(), wc(), stress(), muG(), wf());
      const OffsetVector<double>& hd = *A.h[M.d];
      const double rc = (*A.rhc[M.d])[in.Y];
      const double W = kappa * (hd[in.m] * in.uN + hd[in.m + in.X] * in.uP) * rc / 2.0;
      out = {true, (1.0 - kappa) * (-X * f.F) + kappa * in.muF * (in.uN - in.uP) * X * rc + K * muG(), W};
    } else if (fkind == kFacePlate) {
      wall(muG());
    } else if (fkind == kFaceMsrc) {
      msrc();
    }
    return out;
  }
  if (in.nb == kCellCovered || fkind == kFaceInterface) {
    grdblk();
    return out;
  }
  if (in.nb == kCellGhost) {
    const double Vs = M.V_scale;
    if (fkind == kFaceFan) {
      if (fans().failed_FAN(n, ib)) {
        const ShearFlux f = Shear_OPEN(w, in.uP, in.uO, mu * inflow_sign(in), 0.0);
        out = {true, K * mu - X * f.F, f.W};
      } else {
        fan();
      }
    } else if (fkind == kFaceOpen) {
      const double e = M.sbd || std::fabs(in.P) <= 0.05 * Vs ? 1.0 : inflow_sign(in);
      const double vS = local_datum(M.a, M.d, opens().velT1_OPEN(n, ib), opens().velT2_OPEN(n, ib));
      const ShearFlux f = Shear_OPEN(w, in.uP, in.uO, mu * e, vS);
      out = {true, K * mu - X * f.F, f.W};
    } else if (Face_NoSlip(fkind)) {
      wall(muG());
    } else if (fkind == kFaceSymm) {
      const ShearFlux f = Shear_SYMM(w, in.uP, in.uO);
      out = {true, K * mu, f.W};
    } else if (fkind == kFaceCyclic) {
      const int last = A.N[M.d];
      const bool solid_end = kind_at(A.idCell, M.pos(in.q, 1, in.p)) == kCellSolid ||
                             kind_at(A.idCell, M.pos(in.q, last, in.p)) == kCellSolid;
      if (solid_end) {
        const ShearFlux f = Shear_WALL(w, in.uP, in.uO, uc(), wc(), stress(), muG(), wf());
        out = {true, K * mu - X * f.F, f.W};
      } else {
        const PoolView& C = A.vel[M.a];
        const double vP = 0.5 * (val(C, M.pos(in.n, 1, in.p)) + val(C, M.pos(in.n, last, in.p)));
        const ShearFlux f = Shear_CYCLIC(w, in.uP, in.uO, mu, vP);
        out = {true, K * mu - X * f.F, f.W};
      }
    }
    return out;
  }
  if (in.nb == kCellSolid) {
    if (fkind == kFaceFree || fkind == kFacePerf || fkind == kFacePlate)
      wall(muG());
    else if (fkind == kFaceMsrc)
      msrc();
  }
  return out;
}

// A node on the block's boundary whose face is an opening (or a failed fan, which acts as one):
// its control volume is the half of the inner cell, so it gets the shear and convection of
// that half. Without them the outflow face has only its pressure term, and the profile that
// leaves the block drifts away from the one arriving in the last cell. Inline: every node of the
// block's boundary columns asks, and most are walls.
SOLVER_KERNEL_INLINE inline bool open_boundary_node(const BlockArrays& A, int a, std::int64_t node) {
  const CodeWord c = code(A.idFace[a], node);
  const std::int32_t kind = Code_Kind(c);
  return kind == kFaceOpen || (kind == kFaceFan && fans().failed_FAN(Code_Index(c), A.ib));
}

// inner: 0 for a node between two cells of the block; 1 or 2 for a boundary node whose
// control volume is only half 1 (the block's last cell) or only half 2 (its first cell).
// What the last node swept on a line leaves for the next one, whose lower faces are its upper
// faces (the same two cells): the face viscosity of each half (the same sum in the other order,
// which rounds the same) and, without mass sources (their masks differ by side), the flux-axis
// velocities of its upper row and, for each half whose upper face was a plain interior face,
// the node's velocity. The next node takes them instead of reading and computing them again.
struct FaceCarry {
  int m[2] = {-1, -1};  // the node that left muF[half], or -1
  double muF[2] = {0.0, 0.0};
  int node = std::numeric_limits<int>::min();  // the node that left the rest
  double Dn = 0.0, Dn1 = 0.0;                   // its upper row's flux-axis velocities, columns n and n + 1
  bool plain[2] = {false, false};
  double uP[2] = {0.0, 0.0};
};

// Whether both halves of a node have plain faces along the flux axis: the cells beside both faces
// of each half of the node's kind `k`, no face code on either.
SOLVER_KERNEL_INLINE inline bool plain_faces(const Codes& cells, const Codes& faces, std::int64_t node, std::int64_t sa,
                                             std::int64_t sd, std::int32_t k) {
  for (int half = 0; half < 2; ++half) {
    const std::int64_t own = node + half * sa;
    if (kind_at(cells, own - sd) != k || kind_at(cells, own + sd) != k || code(faces, own - sd) != 0 ||
        code(faces, own) != 0)
      return false;
  }
  return true;
}

// What a common node leaves for the next node, as the general path would.
SOLVER_KERNEL_INLINE inline void leave_carry(const Member& M, int m, std::int64_t node, double dn_hi, double dn1_hi,
                                             double c_node, FaceCarry& carry) {
  carry.node = m;
  carry.Dn = dn_hi, carry.Dn1 = dn1_hi;
  for (int half = 0; half < 2; ++half) {
    carry.m[half] = m;
    carry.muF[half] = M.face_mu[node + half * M.sa];
    carry.plain[half] = true;
    carry.uP[half] = c_node;
  }
}

// The common node: both halves between plain faces in cells of one flow kind, without mass
// sources. Its shear and convection need none of the face treatment and none of the carried
// state's tests; both halves share the node's velocity and its neighbours' along the flux axis,
// so the velocity gradient of a face and its upwind value are formed once for both. The
// operations are those of the general path in its order, so every value rounds the same.
SOLVER_KERNEL_INLINE inline void plain_node(const Member& M, int n, int m, double w1, double w2, std::int64_t node,
                                            double dn_lo, double dn1_lo, double dn_hi, double dn1_hi,
                                            FaceCarry& carry) {
  const BlockArrays& A = M.A;
  const PoolView C = A.vel[M.a];
  const Codes fd = A.idFace[M.d];
  const std::int64_t sa = M.sa, sd = M.sd;
  auto row = [&](int mm) { return node + (mm - m) * sd; };  // column n
  const double P = 0.5 * (w2 * (dn1_hi + dn1_lo) + w1 * (dn_hi + dn_lo));
  const double s = P < 0.0 ? -1.0 : 1.0;
  const OffsetVector<double>& hd = *A.h[M.d];
  const double rca = (*A.rhc[M.a])[n];
  const double c_node = val(C, node);
  const double* const face_mu = M.face_mu;
  double conv[2] = {0.0, 0.0};
  double tau_face[2][2];  // [half][lower, upper]
  for (int X = -1; X <= 1; X += 2) {
    const int Y = X < 0 ? m - 1 : m;
    const double K = X < 0 ? (dn1_lo - dn_lo) * rca : (dn1_hi - dn_hi) * rca;
    const int U = s > 0 ? Y : Y + 1;
    const int U2 = s > 0 ? std::min(Y - 1, M.line_end) : std::min(Y + 2, M.line_end);
    const int Z = std::min(Y - static_cast<int>(s), M.line_end);
    const double rcd = (*A.rhc[M.d])[Y];
    const int f = X < 0 ? 0 : 1;
    const double g = (val(C, row(m + X)) - c_node) * X * rcd + K;
    const double I0 = val(C, row(U));
    double I[2] = {I0, I0};
    if (M.second) {
      const int hx = Z >= M.line_start ? Z : M.line_start - 1;
      const int fmax = std::max(U2, M.line_start);
      const double alpha = 2.0 * hd[hx] / (hd[fmax] + hd[hx]);
      const double far = val(C, row(fmax));
      for (int half = 0; half < 2; ++half) {
        const std::int32_t hk = kind_at(fd, row(hx) + half * sa);
        if (hk != kFacePerf && hk != kFacePlate && hk != kFaceMsrc) I[half] = (0.5 + alpha) * I0 + (0.5 - alpha) * far;
      }
    }
    for (int half = 0; half < 2; ++half) {
      const std::int64_t own_cell = node + half * sa;
      tau_face[half][f] = face_mu[X < 0 ? own_cell - sd : own_cell] * g;
      conv[half] += X * I[half];
    }
  }
  const double rho_node = w1 * val(A.rho, node) + w2 * val(A.rho, node + sa);
  const double shear = w1 * (tau_face[0][1] - tau_face[0][0]) + w2 * (tau_face[1][1] - tau_face[1][0]);
  const double rhs = (*A.rh[M.d])[m] * (P * (w1 * conv[0] + w2 * conv[1]) - shear / rho_node);
  const PoolView& dv = A.dvel[M.a];
  put(dv, node, val(dv, node) - rhs);
  leave_carry(M, m, node, dn_hi, dn1_hi, c_node, carry);
}

// Whether a node of an interior line takes the common node's path: the tests of sweep_node in its
// order, for a model without mass sources or cut cells. Made once a run (Run_Lengths).
bool common_node(const BlockArrays& A, int a, int d, std::int64_t node) {
  const std::int64_t cell2 = node + A.S[a];
  if (code(A.idFace[a], node) != 0) return false;
  const auto& open_lo = TriFaceOpen[static_cast<std::size_t>(2 * a)];
  const auto& open_hi = TriFaceOpen[static_cast<std::size_t>(2 * a + 1)];
  if (!(std::min(open_lo[static_cast<std::size_t>(code(A.idTri, cell2))],
                 open_hi[static_cast<std::size_t>(code(A.idTri, node))]) > TinyReal))
    return false;
  const std::int32_t k1 = kind_at(A.idCell, node), k2 = kind_at(A.idCell, cell2);
  return k1 == k2 && flow_kind(k1) && plain_faces(A.idCell, A.idFace[d], node, A.S[a], A.S[d], k1);
}

// A run of common nodes first..last of an interior line: the nodes whose reach leaves the run or
// the line one by one, the others in one loop.
void sweep_run(const Member& M, int n, int first, int last, int p, double w1, double w2, FaceCarry& carry) {
  const PoolView D = M.A.vel[M.d];
  const std::int64_t sa = M.sa, sd = M.sd;
  auto one = [&](int m) {
    const std::int64_t node = M.pos(n, m, p);
    plain_node(M, n, m, w1, w2, node, val(D, node - sd), val(D, node + sa - sd), val(D, node), val(D, node + sa),
               carry);
  };
  const int lo = M.second ? std::max(first + 1, M.line_start + 2) : first;
  const int hi = M.second ? std::min(last - 1, M.line_end - 2) : last;
  if (lo > hi) {
    for (int m = first; m <= last; ++m) one(m);
    return;
  }
  for (int m = first; m < lo; ++m) one(m);
  const double rca = (*M.A.rhc[M.a])[n];
  Tangential_CommonRun(M.A, M.a, M.d, M.face_mu, {M.pos(n, 0, p), lo, hi, w1, w2, rca}, M.second);
  for (int m = hi + 1; m <= last; ++m) one(m);
  if (hi == last) {
    const std::int64_t node = M.pos(n, last, p);
    leave_carry(M, last, node, val(D, node), val(D, node + sa), val(M.A.vel[M.a], node), carry);
  }
}

void sweep_node(const Member& M, int n, int m, int p, double w1, double w2, int inner, FaceCarry& carry) {
  const BlockArrays& A = M.A;
  const std::int32_t ib = A.ib;
  // Copies, not references: under the sanitizers every read through a reference is a checked
  // load, and these are read at every face of the node.
  const PoolView C = A.vel[M.a];
  const PoolView D = A.vel[M.d];
  const Codes fa = A.idFace[M.a];
  const Codes fd = A.idFace[M.d];
  const std::int64_t node = M.pos(n, m, p);
  if (inner == 0 && code(fa, node) != 0) return;
  // Every position below is the node's plus whole strides (no three-way product per read).
  const std::int64_t sa = M.sa, sd = M.sd;
  auto at = [&](int nn, int mm) { return node + (nn - n) * sa + (mm - m) * sd; };
  const std::int64_t cell1 = node, cell2 = node + sa;
  if (M.cut) {
    std::array<int, 3> ijk{};
    ijk[M.a] = n, ijk[M.d] = m, ijk[M.t] = p;
    if (Find_HybridCell(M.a + 2, ijk[0], ijk[1], ijk[2]) >= 1) return;
    if (!(Face_OpenFraction(M.a + 1, 2, ijk[0], ijk[1], ijk[2]) > TinyReal)) return;
  }
  const auto& open_lo = TriFaceOpen[static_cast<std::size_t>(2 * M.a)];
  const auto& open_hi = TriFaceOpen[static_cast<std::size_t>(2 * M.a + 1)];
  if (!(std::min(open_lo[static_cast<std::size_t>(code(A.idTri, cell2))],
                 open_hi[static_cast<std::size_t>(code(A.idTri, cell1))]) > TinyReal))
    return;
  const bool msrc = M.msrc;
  // The flux-axis velocities of the node's lower and upper rows in columns n and n + 1 (P's and
  // K's inputs); the lower row is the upper one of the node swept just before.
  const bool chain = !msrc && carry.node == m - 1;
  const double dn_lo = chain ? carry.Dn : masked_value(msrc, D, fd, at(n, m - 1), +1),
               dn1_lo = chain ? carry.Dn1 : masked_value(msrc, D, fd, at(n + 1, m - 1), +1);
  const double dn_hi = masked_value(msrc, D, fd, at(n, m), -1), dn1_hi = masked_value(msrc, D, fd, at(n + 1, m), -1);
  const std::int32_t k1 = kind_at(A.idCell, cell1), k2 = kind_at(A.idCell, cell2);
  // The common path carries momentum at the node's speed: "-facespeeds" takes the general one.
  if (M.common && !M.face_speeds && inner == 0 && !msrc && k1 == k2 && flow_kind(k1) &&
      plain_faces(A.idCell, fd, node, sa, sd, k1)) {
    plain_node(M, n, m, w1, w2, node, dn_lo, dn1_lo, dn_hi, dn1_hi, carry);
    return;
  }
  double P;
  if (inner != 0) {
    P = inner == 1 ? 0.5 * (dn_hi + dn_lo) : 0.5 * (dn1_hi + dn1_lo);
  } else if (msrc || k1 == k2) {
    P = 0.5 * (w2 * (dn1_hi + dn1_lo) + w1 * (dn_hi + dn_lo));
  } else {
    const std::int64_t porous_cell = k1 == kCellPorous ? cell1 : cell2;
    const double kpp = porous().kpp_POROUS(Code_Index(code(A.idCell, porous_cell)), ib);
    const OffsetVector<double>& ha = *A.h[M.a];
    const double v1 = 0.5 * (dn_hi + dn_lo);
    const double v2 = 0.5 * (dn1_hi + dn1_lo);
    P = Shear_Iface(k1, kpp, ha[n], ha[n + 1], 0.0, v1, v2).W;
  }
  const double s = P < 0.0 ? -1.0 : 1.0;
  // With "-facespeeds" first-order upwinding carries into the node's control volume, at each of
  // its two faces across d, the velocity upwind of that face at the face's own speed (the node's
  // speed P in their place loses a jet's momentum where its speed changes across the volume: out
  // of a fan, at its edges). A porous interface keeps the node's speed, and so do the nodes on an
  // opening and those with an opening face across d (below): at the faces' own speeds a layer
  // leaving through an opening settles slowly there (a laminar plate's 500 passes against 414),
  // and the jets keep their momentum flux all the same.
  const bool face_speeds = M.face_speeds && inner == 0 && (msrc || k1 == k2);
  bool opening_face = false;
  const double P_lo = inner == 1 ? dn_lo : inner == 2 ? dn1_lo : w2 * dn1_lo + w1 * dn_lo;
  const double P_hi = inner == 1 ? dn_hi : inner == 2 ? dn1_hi : w2 * dn1_hi + w1 * dn_hi;
  // The inflow term of face X with the value v beyond it, `factor` 2 for a face value half a cell away.
  auto inflow_term = [&](int X, double uP, double v, double factor) {
    return X < 0 ? factor * std::max(P_lo, 0.0) * (uP - v) : factor * std::min(P_hi, 0.0) * (v - uP);
  };
  double adv[2] = {0.0, 0.0};
  const OffsetVector<double>& hd = *A.h[M.d];
  const double rca = (*A.rhc[M.a])[n];
  double conv[2] = {0.0, 0.0};
  bool inflow_mark[2] = {false, false};
  double tau_face[2][2] = {{0.0, 0.0}, {0.0, 0.0}};  // [half][lower, upper]
  const double c_node = val(C, node);
  bool up_plain[2] = {false, false};  // the half's upper face was a plain interior face
  double uPs[2] = {0.0, 0.0};
  for (int X = -1; X <= 1; X += 2) {
    const int Y = X < 0 ? m - 1 : m;
    const std::int32_t g = X < 0 ? +1 : -1;
    const double K = X < 0 ? (dn1_lo - dn_lo) * rca : (dn1_hi - dn_hi) * rca;
    const int U = s > 0 ? Y : Y + 1;
    const int U2 = s > 0 ? std::min(Y - 1, M.line_end) : std::min(Y + 2, M.line_end);
    const int Z = std::min(Y - static_cast<int>(s), M.line_end);
    const double rcd = (*A.rhc[M.d])[Y];
    // The second-order upwind weight of this face: the same for both halves.
    const int hx = Z >= M.line_start ? Z : M.line_start - 1;
    const int fmax = std::max(U2, M.line_start);
    const double alpha = M.second ? 2.0 * hd[hx] / (hd[fmax] + hd[hx]) : 0.0;
    for (int half = 0; half < 2; ++half) {
      if (inner != 0 && half + 1 != inner) continue;  // the ghost half of a boundary node
      const int q = n + half;
      const std::int32_t side_c = half == 0 ? +1 : -1;
      const std::int32_t side_n = half == 0 ? -1 : +1;
      const double uP = msrc ? MSRC_FaceMask(c_node, code(fa, node), side_n) : c_node;
      uPs[half] = uP;
      // The upwind value follows the sign of this node's flux (noise across a symmetry plane,
      // where a branch on it would be mispredicted): formed here for every face.
      double I = masked_value(msrc, C, fa, at(n, U), side_c);
      if (M.second) {
        const std::int32_t hk = kind_at(fd, at(q, hx));
        if (hk != kFacePerf && hk != kFacePlate && hk != kFaceMsrc)
          I = (0.5 + alpha) * I + (0.5 - alpha) * masked_value(msrc, C, fa, at(n, fmax), side_c);
      }
      if (X < 0 && chain && carry.plain[half]) {
        // The previous node's plain upper face: its velocity there and viscosity.
        tau_face[half][0] = carry.muF[half] * ((carry.uP[half] - uP) * X * rcd + K);
        conv[half] += X * I;
        if (face_speeds) adv[half] += inflow_term(X, uP, carry.uP[half], 1.0);
        continue;
      }
      const std::int64_t own_cell = node + half * sa;
      const std::int64_t nb_cell = own_cell + X * sd;
      const std::int32_t own = kind_at(A.idCell, own_cell), nb = kind_at(A.idCell, nb_cell);
      const std::int32_t fcode = code(fd, X < 0 ? own_cell - sd : own_cell);
      const double uN = masked_value(msrc, C, fa, at(n, m + X), side_n);
      const double muF = X < 0 && carry.m[half] == m - 1 && m > 0 ? carry.muF[half] : M.face_mu[X < 0 ? nb_cell : own_cell];
      if (X > 0) {
        carry.m[half] = m;
        carry.muF[half] = muF;
      }
      const int f = X < 0 ? 0 : 1;
      // Most faces lie between two cells of one flow kind without a face code: their shear and
      // convection need none of the face treatment's inputs.
      if (flow_kind(nb) && nb == own && fcode == 0) {
        tau_face[half][f] = muF * ((uN - uP) * X * rcd + K);
        conv[half] += X * I;
        if (face_speeds) adv[half] += inflow_term(X, uP, uN, 1.0);
        if (X > 0) up_plain[half] = true;
        continue;
      }
      FaceInputs in;  // every field is set below; no clearing of the whole record per half face
      in.X = X, in.Y = Y, in.g = g, in.q = q, in.m = m, in.n = n, in.p = p;
      in.own = own, in.nb = nb, in.fcode = fcode;
      in.uP = uP;
      in.uO = masked_value(msrc, C, fa, at(n, m - X), side_n);
      in.uN = uN;
      in.side_n = side_n, in.node = node;
      in.muF = muF;
      in.P = P;
      in.K = K;
      const bool inflow = P * X < 0.0;
      opening_face = opening_face || Code_Kind(fcode) == kFaceOpen;
      const HalfFace h = treat_face(M, in);
      if (!h.set) continue;
      tau_face[half][f] = h.tau;
      // Chosen without a branch: across a plane of symmetry the flux's sign is the noise of a
      // velocity that is zero.
      conv[half] += X * (inflow ? h.W : I);
      inflow_mark[half] = inflow_mark[half] || inflow;
      if (face_speeds) adv[half] += inflow_term(X, uP, h.W, 2.0);
      if (in.nb == kCellGhost) put(C, nb_cell, h.W);
    }
  }
  for (int half = 0; half < 2; ++half) conv[half] *= inflow_mark[half] ? 2.0 : 1.0;  // no branch (x 1 is exact)
  const double rho_node = w1 * val(A.rho, cell1) + w2 * val(A.rho, cell2);
  const double shear = w1 * (tau_face[0][1] - tau_face[0][0]) + w2 * (tau_face[1][1] - tau_face[1][0]);
  const double carried =
      face_speeds && !opening_face ? w1 * adv[0] + w2 * adv[1] : P * (w1 * conv[0] + w2 * conv[1]);
  const double rhs = (*A.rh[M.d])[m] * (carried - shear / rho_node);
  const PoolView& dv = A.dvel[M.a];
  put(dv, node, val(dv, node) - rhs);
  if (!msrc) {
    carry.node = m;
    carry.Dn = dn_hi, carry.Dn1 = dn1_hi;
    for (int half = 0; half < 2; ++half) carry.plain[half] = up_plain[half], carry.uP[half] = uPs[half];
  }
}

}  // namespace

void Tangential_Fluxes(const BlockArrays& A, int a, int d) { Tangential_Fluxes(A, a, d, Form_FaceViscosities(A, d)); }

void Tangential_Fluxes(const BlockArrays& A, int a, int d, const double* face_mu) {
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int t = 3 - a - d;
  Member base{A, a, d, t, A.S[a], A.S[d], A.S[t], g.HasMassSources, Cut_Cells(ib), task().second, BndDeriv_Arrays(d)};
  base.wall_sides[0] = base.walls.line(1, ib);
  base.wall_sides[1] = base.walls.line(2, ib);
  base.V_scale = task().V_scale;
  base.sbd = task().ReadSbdFile;
  base.face_speeds = task().cmd.face_speeds && !task().second;
  base.face_mu = face_mu;
  base.common = CommonPaths();
  // The runs of common nodes, formed from the codes once a run.
  const std::int32_t* const lengths =
      base.common && !base.face_speeds && !base.msrc && !base.cut
          ? Run_Lengths(A, RunKernel::tangential_fluxes, a, d, common_node)
          : nullptr;
  // The line ends from the codes' table (CommonPaths(false) walks the cells).
  const std::int32_t* const cell_runs = base.common ? Flow_CellRuns(A, d) : nullptr;
  // LineStarts walks lines along d over the two axes that follow d; map (a, t) onto them.
  const OffsetVector<double>& ha = *A.h[a];
  const int last = A.N[a];
  SweepEntries& entries = sweep_entries();
  entries.form(A, d, t, 0);
  for_entry_lines(A, 0, entries, t, a, 1, [&](const VolElem& v, const LineStarts& starts, int n, int p) {
    const int lo[3] = {v.iBeg, v.jBeg, v.kBeg};
    const int start = starts.start();
    // Boundary columns of the block (the ghost cell on one side) hold only opening nodes.
    const int inner = n == 0 ? 2 : n == last ? 1 : 0;
    if (n == lo[a] - 1 && inner == 0 && !flow_kind(kind_at(A.idCell, base.pos(lo[a] - 1, start - 1, p)))) return;
    std::array<int, 3> key{};
    key[a] = n, key[t] = p;
    if (starts.taken(key[(d + 1) % 3], key[(d + 2) % 3])) return;
    const double w1 = inner == 1 ? 1.0 : inner == 2 ? 0.0 : ha[n] / (ha[n] + ha[n + 1]);
    const double w2 = 1.0 - w1;
    auto run_end = [&](int col) { return Flow_RunEnd(A, cell_runs, d, base.pos(col, 0, p), start); };
    const int jend = inner == 1 ? run_end(n) : inner == 2 ? run_end(n + 1) : std::min(run_end(n + 1), run_end(n));
    if (jend < start) return;
    Member M = base;
    M.line_start = start;
    M.line_end = jend;
    FaceCarry carry;
    // Runs of common nodes are found first and swept as runs.
    const bool runs = inner == 0 && lengths != nullptr;
    for (int m = start; m <= jend; ++m) {
      const std::int32_t length = runs ? lengths[M.pos(n, m, p)] : 0;
      if (length > 0) {
        const int last = std::min(m + length - 1, jend);
        sweep_run(M, n, m, last, p, w1, w2, carry);
        m = last;
      } else if (inner == 0 || open_boundary_node(A, a, base.pos(n, m, p))) {
        sweep_node(M, n, m, p, w1, w2, inner, carry);
      }
    }
  });
}

}  // namespace solver::flow
