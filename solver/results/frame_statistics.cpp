// The volume-field pass of a frame: boundary heat and flow rates, temperature and gas
// statistics of the model, and the results of every body and face element of the block.
#include <algorithm>
#include <cmath>

#include "codes/face_rules.hpp"
#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "marking/marking_data.hpp"
#include "marking/wall_table.hpp"
#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation_state.hpp"
#include "results/frame_parts.hpp"
#include "results/frame_results.hpp"
#include "results/node_common.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<FrameResults> results;

template <typename T>
std::vector<T>& sized(BlockTable<std::vector<T>>& table, std::int32_t ib, std::int32_t n) {
  if (table.lower() != 1 || table.upper() != grid().NBlocks) table.assign(1, grid().NBlocks);
  std::vector<T>& v = table[ib];
  v.assign(static_cast<std::size_t>(std::max(n, 0) + 1), T{});
  return v;
}

struct Arrays {
  ConstPoolView rho = Field(DoubleArray::rho), p = Field(DoubleArray::p), th = Field(DoubleArray::th);
  ConstPoolView U[3] = {Field(DoubleArray::delta_u), Field(DoubleArray::delta_v), Field(DoubleArray::delta_w)};
  ConstPoolView q[3] = {Field(DoubleArray::q_x), Field(DoubleArray::q_y), Field(DoubleArray::q_z)};
  ConstPoolView conv[3] = {Field(DoubleArray::conv_X), Field(DoubleArray::conv_Y), Field(DoubleArray::conv_Z)};
  ConstPoolView cond[3] = {Field(DoubleArray::cond_X), Field(DoubleArray::cond_Y), Field(DoubleArray::cond_Z)};
  ConstPoolView rad[3] = {Field(DoubleArray::work_rb), Field(DoubleArray::work_g), Field(DoubleArray::work_z)};
  BlockCodes code = BlockCodes::current();
};

using Idx = std::array<int, 3>;
template <typename View>
double at(const View& v, const Idx& p) {
  return v(p[0], p[1], p[2]);
}

// Position with value `n` along axis a and the given values along the two others (cyclic).
Idx place(int a, int n, int u, int v) {
  Idx p{};
  p[static_cast<std::size_t>(a)] = n;
  p[static_cast<std::size_t>((a + 1) % 3)] = u;
  p[static_cast<std::size_t>((a + 2) % 3)] = v;
  return p;
}

double face_area(int a, const Idx& p) {
  const BlockMetrics& m = Current_Metrics();
  const double w[3] = {m.dx[p[0]], m.dy[p[1]], m.dz[p[2]]};
  return w[(a + 1) % 3] * w[(a + 2) % 3];
}

double reference_total_pressure() {
  const MarkingData& m = marking();
  if (m.NRoomCells <= 0) return 0.0;
  const auto p = Field(DoubleArray::p, 1), rho = Field(DoubleArray::rho, 1);
  const auto u = Field(DoubleArray::delta_u, 1), v = Field(DoubleArray::delta_v, 1), w = Field(DoubleArray::delta_w, 1);
  const BlockMetrics& g = grid().metrics[1];
  double sum = 0.0, volume = 0.0;
  for (int n = 0; n < std::min<int>(m.NRoomCells, static_cast<int>(m.RoomCells.size())); ++n) {
    const int i = m.RoomCells[static_cast<std::size_t>(n)][0], j = m.RoomCells[static_cast<std::size_t>(n)][1],
              k = m.RoomCells[static_cast<std::size_t>(n)][2];
    const double su = u(i, j, k) + u(i - 1, j, k), sv = v(i, j, k) + v(i, j - 1, k), sw = w(i, j, k) + w(i, j, k - 1);
    const double dv = g.dx[i] * g.dy[j] * g.dz[k];
    sum += (p(i, j, k) + 0.125 * rho(i, j, k) * (su * su + sv * sv + sw * sw)) * dv;
    volume += dv;
  }
  return volume > kTiny ? sum / volume : sum;
}

bool on_parent_side(std::int32_t ib, int side) {
  if (ib == 1) return true;
  const auto& flags = marking().BlkSideOnParent;
  return flags.contains(ib) && flags[ib][static_cast<std::size_t>(side)] != 0;
}

void boundary_rates(const Arrays& A, std::int32_t ib, const BlockSize& n, ModelStatistics& s) {
  for (int a = 0; a < 3; ++a)
    for (int high = 0; high <= 1; ++high) {
      if (!on_parent_side(ib, 2 * a + high)) continue;
      const int f = high ? n.n(a) : 0;
      const double sign = high ? 1.0 : -1.0;
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      for (int u = 1; u <= n.n(b); ++u)
        for (int v = 1; v <= n.n(c); ++v) {
          const Idx p = place(a, f, u, v);
          const double area = face_area(a, place(a, std::max(f, 1), u, v));
          const double vel = at(A.U[a], p);
          s.conv += sign * area * at(A.conv[a], p);
          s.cond += sign * area * at(A.cond[a], p);
          s.rad += sign * area * at(A.rad[a], p);
          s.volume += sign * area * vel;
          const double rho_up = vel < 0 ? at(A.rho, place(a, f + 1, u, v)) : at(A.rho, p);
          s.mass += sign * area * vel * rho_up;
        }
    }
}

// One i-plane of the cell pass: its sums and its own extremes (the first of equal values kept).
struct PlanePass {
  double countedVolume = 0, fluidVolume = 0, sumT = 0, sumGasT = 0, sumP = 0, gasMass = 0;
  double minGas = kHuge, maxGas = -kHuge;
  bool anyFluid = false;
  TrackedValue low{kHuge, 0, 0, 0}, high{-kHuge, 0, 0, 0};
  void track(double x, double y, double z, double v) {
    if (v < low.value) low = {v, x, y, z};
    if (v > high.value) high = {v, x, y, z};
  }
};

// Where side `side` (0 low x, 1 high x, 2 low y ...) of cell (i, j, k) is: its face's centre.
void side_place(const BlockMetrics& m, int i, int j, int k, int side, double (&w)[3]) {
  const int a = side / 2, high = side % 2;
  w[0] = a == 0 ? m.x[i - 1 + high] : m.xc[i];
  w[1] = a == 1 ? m.y[j - 1 + high] : m.yc[j];
  w[2] = a == 2 ? m.z[k - 1 + high] : m.zc[k];
}

void plane_pass(const Arrays& A, const BlockSize& n, int i, bool vacuum, PlanePass& s) {
  const BlockMetrics& m = Current_Metrics();
  // Codes reached by offset from each array's first element (every code array has the block's
  // shape): unoptimised under the sanitizers each checked access is a call.
  const BlockSteps st(A.code.cell);
  const std::ptrdiff_t sj = st.s[1], sk = st.s[2];
  const std::int32_t* cell = A.code.cell.data();
  const std::int32_t* grd = A.code.grd.data();
  const std::int32_t *fx = A.code.fx.data(), *fy = A.code.fy.data(), *fz = A.code.fz.data();
  for (int j = 1; j <= n.nj; ++j)
    for (int k = 1; k <= n.nk; ++k) {
      const std::ptrdiff_t o = i + sj * j + sk * k;
      if (grd[o] == -1) continue;
      const std::int32_t kind = Code_Kind(cell[o]);
      const std::int32_t faces[6] = {fx[o - 1], fx[o], fy[o - sj], fy[o], fz[o - sk], fz[o]};
      const std::ptrdiff_t nb[6] = {o - 1, o + 1, o - sj, o + sj, o - sk, o + sk};
      for (int side = 0; side < 6; ++side) {
        const std::int32_t nk = Code_Kind(cell[nb[side]]);
        if (Code_Kind(faces[side]) == 0 && nk == kind) continue;
        double w[3];
        side_place(m, i, j, k, side, w);
        s.track(w[0], w[1], w[2], Get_Tw(i, j, k, side));
      }
      if (vacuum && kind == 0) continue;
      const double V = m.dx[i] * m.dy[j] * m.dz[k];
      const double T = A.th(i, j, k);
      s.sumT += T * V;
      s.countedVolume += V;
      s.track(m.xc[i], m.yc[j], m.zc[k], T);
      if (kind != 0) continue;
      s.fluidVolume += V;
      s.anyFluid = true;
      s.gasMass += A.rho(i, j, k) * V;
      s.sumP += A.p(i, j, k) * V;
      s.sumGasT += T * V;
      s.minGas = std::min(s.minGas, T);
      s.maxGas = std::max(s.maxGas, T);
      for (int side = 0; side < 6; ++side) {
        if (Code_Kind(faces[side]) == 0 && Code_Kind(cell[nb[side]]) == 0) continue;
        const double tw = Get_Tw(i, j, k, side);
        s.minGas = std::min(s.minGas, tw);
        s.maxGas = std::max(s.maxGas, tw);
      }
    }
}

// Cells i outermost, then j, then k; the planes run in parallel and are combined in order, so
// the extremes keep the first place of equal values and the sums do not depend on the threads.
void cell_pass(const Arrays& A, const BlockSize& n, ModelStatistics& s) {
  const bool vacuum = task().mediumType == 4;
  std::vector<PlanePass> planes(static_cast<std::size_t>(n.ni) + 1);
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int i = 1; i <= n.ni; ++i) plane_pass(A, n, i, vacuum, planes[static_cast<std::size_t>(i)]);
  for (int i = 1; i <= n.ni; ++i) {
    const PlanePass& p = planes[static_cast<std::size_t>(i)];
    s.countedVolume += p.countedVolume, s.fluidVolume += p.fluidVolume, s.sumT += p.sumT;
    s.sumGasT += p.sumGasT, s.sumP += p.sumP, s.gasMass += p.gasMass;
    s.minGas = std::min(s.minGas, p.minGas), s.maxGas = std::max(s.maxGas, p.maxGas);
    s.anyFluid = s.anyFluid || p.anyFluid;
    if (p.low.value < kHuge) Track_Min(p.low.x, p.low.y, p.low.z, p.low.value);
    if (p.high.value > -kHuge) Track_Max(p.high.x, p.high.y, p.high.z, p.high.value);
  }
}

double element_boundary_pressure(std::int32_t kind, std::int32_t e, std::int32_t ib) {
  if (e < 1) return 0.0;
  if (kind == kFaceFan) return fans().pOut_FAN(e, ib);
  if (kind == kFaceOpen) return opens().pOut_OPEN(e, ib);
  if (kind == kFaceVent) return vents().pOut_VENT(e, ib);
  return 0.0;
}

bool non_conjugate(std::int32_t word, std::int32_t ib) {
  const std::int32_t kind = Code_Kind(word), e = Code_Index(word);
  if (e < 1) return false;
  if (kind == kCellSolid) {
    const std::int32_t t = Solid_TypeOf(solids().type_SOLID(e, ib));
    return t == 1 || t == 3;
  }
  if (kind == kCellPorous) return porous().nonConj_POROUS(e, ib);
  return false;
}

// A measuring plane under the view-factor model whose two sides see the radiating surfaces
// takes the net radiosity exchange through it, per unit area, from the surfaces of its block.
bool hole_radiosity(const FaceElem& f, std::int32_t ib, double& value) {
  const RadiationResults rr = Rad_Results();
  if (rr.view_factors == nullptr || rr.surfaces <= 0) return false;
  const SquareMatrix& F = *rr.view_factors;
  const std::int32_t NP = rr.surfaces;
  const std::int32_t a = Rad_HoleSide(ib, f.elem, -1), b = Rad_HoleSide(ib, f.elem, +1);
  if (a < 1 || b > F.n || NP > F.n) return false;
  double SA = 0, SB = 0;
  for (std::int32_t k = 1; k <= NP; ++k) SA += F(a, k), SB += F(b, k);
  if (SA < 0.001 || SB < 0.001) return false;
  std::vector<double> J(static_cast<std::size_t>(NP) + 1);
  for (std::int32_t k = 1; k <= NP; ++k) J[static_cast<std::size_t>(k)] = rr.radiosity(k);
  value = 0;
  for (std::int32_t e = 1; e <= grid().N_FACEEL[ib]; ++e) {
    const FaceElem& r = FaceElemList(e, ib);
    if (r.kind != kFaceRadsrf) continue;
    const std::int32_t g = Rad_SurfaceNumber(ib, r.elem);
    if (g < 1 || g > NP) continue;
    double exchange = 0;
    for (std::int32_t k = 1; k <= NP; ++k)
      exchange += F(g, k) * (J[static_cast<std::size_t>(k)] - J[static_cast<std::size_t>(g)]);
    value += (F(b, g) - F(a, g)) * exchange;
  }
  return true;
}

FaceResults face_element(const Arrays& A, const FaceElem& f, std::int32_t ib, const BlockSize& n, double sign) {
  const int a = std::abs(f.orient) - 1;
  const int Na = n.n(a);
  const int fp = f.plane;
  const bool hole = f.kind == kFaceHole;
  double radiosity_value = 0;
  const bool radiosity_route = hole && task().Rad_Model == 2 && hole_radiosity(f, ib, radiosity_value);
  FaceResults r;
  double total_area = 0, mass = 0, vol = 0, convs = 0, conds = 0, rads = 0;
  double pmin = kHuge, pmax = -kHuge, psum = 0, parea = 0, dsum = 0, darea = 0;
  double tmin = kHuge, tmax = -kHuge, tamin = kHuge, tamax = -kHuge, tbmin = kHuge, tbmax = -kHuge;
  double tsum = 0, tasum = 0, tbsum = 0, warea = 0, bulk = 0;
  double leaving = 0, entering = 0, leaving_heat = 0;  // mass flows out of and into the domain
  const int sideLo = 2 * a + 1, sideHi = 2 * a;
  for (int u = f.aMin; u <= f.aMax; ++u)
    for (int v = f.bMin; v <= f.bMax; ++v) {
      const Idx fpos = place(a, fp, u, v), lo = fpos, hi = place(a, fp + 1, u, v);
      const std::int32_t word = A.code.face(a, fpos[0], fpos[1], fpos[2]);
      if (!hole && !(Code_Kind(word) == f.kind && Code_Index(word) == f.elem)) continue;
      const double area = face_area(a, place(a, std::max(fp, 1), u, v));
      const double vel = at(A.U[a], fpos);
      const double rho_up = MSRC_UpwindValue(word, vel, at(A.rho, lo), at(A.rho, hi));
      total_area += area;
      mass += vel * rho_up * area;
      vol += vel * area;
      convs += at(A.conv[a], fpos) * area;
      const std::int32_t clo = at(A.code.cell, lo), chi = at(A.code.cell, hi);
      const std::int32_t klo = Code_Kind(clo), khi = Code_Kind(chi);
      const bool nlo = non_conjugate(clo, ib), nhi = non_conjugate(chi, ib);
      const bool skip_cond = (klo == kCellSolid && khi == kCellSolid && nlo && nhi) ||
                             ((klo == kCellSolid && nlo) && khi == 1) || ((khi == kCellSolid && nhi) && klo == 1) ||
                             ((klo == kCellPorous && nlo) && khi == 1) || ((khi == kCellPorous && nhi) && klo == 1) ||
                             (klo == kCellPorous && khi == kCellPorous && nlo && nhi);
      if (!skip_cond) {
        conds += at(A.cond[a], fpos) * area;
        if (task().Rad_Model == 1 || (task().Rad_Model == 2 && !radiosity_route)) rads += at(A.rad[a], fpos) * area;
      }
      const bool slo = klo == kCellSolid, shi = khi == kCellSolid;
      const std::int32_t fk = Code_Kind(word);
      bool counted = false;
      double pface = 0;
      if ((fp == 0 || fp == Na) && Face_PassesAir(fk)) {
        const Idx inner = fp == 0 ? hi : lo;
        const Idx outer = fp == 0 ? lo : hi;
        const double t = fp == 0 ? -1.0 : 1.0;
        if (Code_Kind(at(A.code.cell, inner)) != kCellSolid) {
          double pel = element_boundary_pressure(fk, Code_Index(word), ib);
          if (vel * t < 0 && fk != kFaceFan) pel -= 0.5 * vel * vel * at(A.rho, outer);
          pface = at(A.p, inner);
          dsum += t * area * (pel - pface);
          darea += area;
          counted = true;
        }
      } else {
        const bool skipped = (fp == 0 && shi) || (fp == Na && slo) || (fp > 0 && fp < Na && slo && shi);
        if (!skipped) {
          if ((fp == 0 && fk == kFaceWall) || (slo && !shi)) pface = at(A.p, hi);
          else if ((fp == Na && fk == kFaceWall) || (shi && !slo)) pface = at(A.p, lo);
          else {
            pface = 0.5 * (at(A.p, lo) + at(A.p, hi));
            if (fk != kFacePlate) {
              dsum += (at(A.p, hi) - at(A.p, lo)) * area;
              darea += area;
            }
          }
          counted = true;
        }
      }
      if (counted) {
        pmin = std::min(pmin, pface);
        pmax = std::max(pmax, pface);
        psum += pface * area;
        parea += area;
      }
      double tface;
      if (fk == 0 && klo == khi && Code_Index(clo) == Code_Index(chi)) {
        tface = 0.5 * (at(A.th, lo) + at(A.th, hi));
        tmin = std::min(tmin, tface);
        tmax = std::max(tmax, tface);
      } else {
        double TA, TB;
        const bool msrc = fk == kFaceMsrc && Code_Index(word) >= 1;
        const int msign = msrc ? (mass_sources().Side_MSRC(Code_Index(word), ib) < 0 ? -1 : 1) : 0;
        if (fp == 0 || msign == 1) TA = TB = Get_Tw(hi[0], hi[1], hi[2], sideHi);
        else if (fp == Na || msign == -1) TA = TB = Get_Tw(lo[0], lo[1], lo[2], sideLo);
        else {
          TA = Get_Tw(lo[0], lo[1], lo[2], sideLo);
          TB = Get_Tw(hi[0], hi[1], hi[2], sideHi);
        }
        tmin = std::min({tmin, TA, TB});
        tmax = std::max({tmax, TA, TB});
        tamin = std::min(tamin, TA), tamax = std::max(tamax, TA);
        tbmin = std::min(tbmin, TB), tbmax = std::max(tbmax, TB);
        tasum += TA * area, tbsum += TB * area, warea += area;
        tface = 0.5 * (TA + TB);
      }
      tsum += tface * area;
      bulk += tface * rho_up * area * vel;
      if ((fp == 0 || fp == Na) && Face_PassesAir(fk)) {
        const double outward = (fp == 0 ? -1.0 : 1.0) * vel * rho_up * area;
        (outward > 0.0 ? leaving : entering) += std::abs(outward);
        if (outward > 0.0) leaving_heat += tface * outward;
      }
    }
  auto mean = [](double s, double area) { return area > 0 ? s / area : s; };
  r.TempAvg = mean(tsum, total_area);
  // Where the air mostly leaves, a user reads the element's temperature as that of the air
  // that leaves: weighted by the mass each face carries out, not by the faces' areas.
  if (leaving > entering && leaving > kTiny) r.TempAvg = leaving_heat / leaving;
  r.PresAvg = mean(psum, parea);
  r.PresDrop = mean(dsum, darea);
  r.TempAvgA = mean(tasum, warea);
  r.TempAvgB = mean(tbsum, warea);
  if (radiosity_route) rads = radiosity_value * total_area;
  const TaskParams& t = task();
  if (t.Only_Dyn) {
    tmin = tmax = r.TempAvg = r.TempAvgA = r.TempAvgB = t.T_ref;
    convs = conds = rads = 0;
  }
  if (t.Only_Heat) {
    vol = mass = 0;
    r.PresDrop = r.PresAvg = 0;
    pmin = pmax = 0;
  }
  r.ConvHeat = sign * convs;
  r.CondHeat = sign * conds;
  r.RadHeat = sign * rads;
  r.HeatFlow = r.ConvHeat + r.CondHeat + r.RadHeat;
  r.MassFlow = sign * mass;
  r.VolFlow = sign * vol;
  auto lowest = [](double v) { return v > 0.99 * kHuge ? 0.0 : v; };
  auto highest = [](double v) { return v < -0.99 * kHuge ? 0.0 : v; };
  r.PresMin = lowest(pmin), r.PresMax = highest(pmax);
  r.TempMin = lowest(tmin), r.TempMax = highest(tmax);
  r.TempMinA = lowest(tamin), r.TempMaxA = highest(tamax);
  r.TempMinB = lowest(tbmin), r.TempMaxB = highest(tbmax);
  r.TempBulk = std::fabs(mass) > kTiny ? bulk / mass : r.TempAvg;
  return r;
}

// The temperature of a body's face on side `high` of axis `a`, between its cell C and the cell O
// beyond. Against air the heat step keeps the face's temperature in the air cell's entry and
// leaves the body's own entry at the reference level; elsewhere the body's entry holds it.
double body_face_temperature(const Arrays& A, int a, int high, const Idx& C, const Idx& O) {
  const bool air_side = Code_Kind(at(A.code.cell, O)) == kCellFluid && Has_WallEntries(O[0], O[1], O[2]);
  return air_side ? Get_Tw(O[0], O[1], O[2], 2 * a + 1 - high) : Get_Tw(C[0], C[1], C[2], 2 * a + high);
}

BodyResults body(const Arrays& A, const VolElem& e, std::int32_t ib) {
  const BlockMetrics& m = Current_Metrics();
  BodyResults r;
  double vsum = 0, tsum = 0, asum = 0, ssum = 0;
  double pmin = kHuge, pmax = -kHuge, tmin = kHuge, tmax = -kHuge, smin = kHuge, smax = -kHuge;
  const bool isPorous = e.kind == kVolPorous;
  for (int k = e.kBeg; k <= e.kEnd; ++k)
    for (int j = e.jBeg; j <= e.jEnd; ++j)
      for (int i = e.iBeg; i <= e.iEnd; ++i) {
        const double V = m.dx[i] * m.dy[j] * m.dz[k];
        vsum += V;
        tsum += A.th(i, j, k) * V;
        tmin = std::min(tmin, static_cast<double>(A.th(i, j, k)));
        tmax = std::max(tmax, static_cast<double>(A.th(i, j, k)));
        if (isPorous) {
          pmin = std::min(pmin, static_cast<double>(A.p(i, j, k)));
          pmax = std::max(pmax, static_cast<double>(A.p(i, j, k)));
        }
      }
  r.TempAvg = vsum > 0 ? tsum / vsum : 0.0;
  const int lo[3] = {e.iBeg, e.jBeg, e.kBeg}, hi[3] = {e.iEnd, e.jEnd, e.kEnd};
  const bool coldPlate = e.kind == kVolSolid && Solid_TypeOf(solids().type_SOLID(e.elem, ib)) == 3;
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    for (int high = 0; high <= 1; ++high) {
      const int inside = high ? hi[a] : lo[a], outside = high ? hi[a] + 1 : lo[a] - 1;
      for (int u = lo[b]; u <= hi[b]; ++u)
        for (int v = lo[c]; v <= hi[c]; ++v) {
          const Idx C = place(a, inside, u, v), O = place(a, outside, u, v);
          const std::int32_t ow = at(A.code.cell, O), cw = at(A.code.cell, C);
          const std::int32_t ok = Code_Kind(ow);
          if (ok == 0) {
            pmin = std::min(pmin, at(A.p, O));
            pmax = std::max(pmax, at(A.p, O));
          } else {
            const Idx F = place(a, high ? inside : outside, u, v);
            const std::int32_t fw = A.code.face(a, F[0], F[1], F[2]);
            const std::int32_t fk = Code_Kind(fw);
            if (Face_PassesAir(fk)) {
              const double pe = element_boundary_pressure(fk, Code_Index(fw), ib);
              pmin = std::min(pmin, pe);
              pmax = std::max(pmax, pe);
            }
          }
          if (ok != kCellCovered && ow != cw) {
            double ts = body_face_temperature(A, a, high, C, O);
            if (coldPlate) {
              const Idx F = place(a, high ? inside : outside, u, v);
              const double qn = high ? -at(A.q[a], F) : at(A.q[a], F);
              ts = solids().T_SOLID(e.elem, ib) + task().T_ref + solids().hRes_SOLID(e.elem, ib) * qn;
            }
            const double area = face_area(a, C);
            asum += area;
            ssum += ts * area;
            smin = std::min(smin, ts), smax = std::max(smax, ts);
            tmin = std::min(tmin, ts), tmax = std::max(tmax, ts);
          }
        }
    }
  }
  r.SurfTempAvg = asum > kTiny ? ssum / asum : r.TempAvg;
  r.PresMin = pmin, r.PresMax = pmax, r.TempMin = tmin, r.TempMax = tmax, r.SurfTempMin = smin, r.SurfTempMax = smax;
  const double Tl = task().T_ref;
  if (e.kind == kVolSolid) {
    const SolidStore& s = solids();
    const std::int32_t type = Solid_TypeOf(s.type_SOLID(e.elem, ib));
    if (type == 1) {
      const double T = s.T_SOLID(e.elem, ib) + Tl;
      r.TempMin = r.TempMax = r.TempAvg = r.SurfTempMin = r.SurfTempMax = r.SurfTempAvg = T;
    } else if (type == 3) {
      r.TempMin = r.SurfTempMin = s.thLiq_SOLID(e.elem, ib) + Tl;
      r.TempAvg = r.SurfTempAvg = s.T_SOLID(e.elem, ib) + Tl;
    }
  } else if (porous().nonConj_POROUS(e.elem, ib)) {
    const double T = porous().T_POROUS(e.elem, ib) + Tl;
    r.TempMin = r.TempMax = r.TempAvg = r.SurfTempMin = r.SurfTempMax = r.SurfTempAvg = T;
  }
  for (double* v : {&r.PresMin, &r.TempMin, &r.SurfTempMin})
    if (*v > 0.9 * kHuge) *v = 0;
  for (double* v : {&r.PresMax, &r.TempMax, &r.SurfTempMax})
    if (*v < -0.9 * kHuge) *v = 0;
  return r;
}

JunctionResults junction(const Arrays& A, const VolElem& e, std::int32_t ib) {
  const SolidStore& s = solids();
  const BlockMetrics& m = Current_Metrics();
  const int a = std::abs(s.resPos_SOLID(e.elem, ib)) - 1;
  const int sigma = s.resPos_SOLID(e.elem, ib) < 0 ? -1 : 1;
  const int lo[3] = {e.iBeg, e.jBeg, e.kBeg}, hi[3] = {e.iEnd, e.jEnd, e.kEnd};
  const int b = (a + 1) % 3, c = (a + 2) % 3;
  JunctionResults r;
  r.TempOppFaceMax = -task().T_ref;
  for (int u = lo[b]; u <= hi[b]; ++u)
    for (int v = lo[c]; v <= hi[c]; ++v) {
      const double area = face_area(a, place(a, lo[a], u, v));
      const Idx highFace = place(a, hi[a], u, v), lowFace = place(a, lo[a] - 1, u, v);
      const Idx resFace = sigma > 0 ? highFace : lowFace, oppFace = sigma > 0 ? lowFace : highFace;
      r.HeatResFace += at(A.q[a], resFace) * area * sigma;
      r.HeatOppFace += at(A.q[a], oppFace) * area * -sigma;
      // The case face, read as the body's own surface values are (air beside it holds its value).
      const int oppHigh = sigma > 0 ? 0 : 1;
      const Idx oppCell = place(a, oppHigh ? hi[a] : lo[a], u, v);
      const Idx beyond = place(a, oppHigh ? hi[a] + 1 : lo[a] - 1, u, v);
      r.TempOppFaceMax = std::max(r.TempOppFaceMax, body_face_temperature(A, a, oppHigh, oppCell, beyond));
    }
  const OffsetVector<double>* f[3] = {&m.x, &m.y, &m.z};
  const double Abox = ((*f[b])[hi[b]] - (*f[b])[lo[b] - 1]) * ((*f[c])[hi[c]] - (*f[c])[lo[c] - 1]);
  r.TempJunction = r.TempOppFaceMax + r.HeatOppFace * s.Rc_SOLID(e.elem, ib) / Abox;
  r.TempResFace = r.TempJunction - r.HeatResFace * s.Rb_SOLID(e.elem, ib) / Abox;
  const double x = m.xc[(e.iBeg + e.iEnd) / 2], y = m.yc[(e.jBeg + e.jEnd) / 2], z = m.zc[(e.kBeg + e.kEnd) / 2];
  for (double t : {r.TempOppFaceMax, r.TempJunction}) {
    Track_Min(x, y, z, t);
    Track_Max(x, y, z, t);
  }
  return r;
}

double hsrc_mean(const Arrays& A, std::int32_t n, std::int32_t ib) {
  const HeatSourceStore& h = heat_sources();
  const BlockMetrics& m = Current_Metrics();
  double sum = 0, vol = 0;
  for (int k = h.kMin_HSRC(n, ib) + 1; k <= h.kMax_HSRC(n, ib); ++k)
    for (int j = h.jMin_HSRC(n, ib) + 1; j <= h.jMax_HSRC(n, ib); ++j)
      for (int i = h.iMin_HSRC(n, ib) + 1; i <= h.iMax_HSRC(n, ib); ++i) {
        const double V = m.dx[i] * m.dy[j] * m.dz[k];
        sum += A.th(i, j, k) * V;
        vol += V;
      }
  return vol > kTiny ? sum / vol : 0.0;
}

// The kept slots of a face element into its kind's table, where the end-of-run statistics
// (objective functions) read them.
// A cooler's values for the frame: evaluated from the frame's fields while heat is solved (the
// wall temperatures are absolute at a frame, so no reference is added), else as last stepped.
// The evaluation is read-only: a frame never moves a cooler's current, probes or counts.
CoolerEvaluation cooler_values(const Arrays& A, std::int32_t c, std::int32_t ib) {
  const CoolerStore& t = coolers();
  const int cold = std::abs(t.nrmCold_TEC(c, ib));
  if (task().heat_state() && cold >= 1 && cold <= 3 && t.iVol_TEC(c, ib) >= 1)
    return Evaluate_TEC(c, A.cond[0], A.cond[1], A.cond[2], false);
  CoolerEvaluation e;
  e.Qcold = t.Qcold_TEC(c, ib), e.Tcold = t.Tcold_TEC(c, ib), e.Thot = t.Thot_TEC(c, ib), e.I = t.I_TEC(c, ib);
  e.QJoule = t.QJoule_TEC(c, ib), e.QcPelt = t.QPeltCold_TEC(c, ib), e.QhPelt = t.QPeltHot_TEC(c, ib);
  return e;
}

void keep_face(const FaceElem& f, std::int32_t ib, const FaceResults& r, bool fan_drop) {
  const std::int32_t n = f.elem;
  switch (f.kind) {
    case kFaceFan: {
      FanStore& s = fans();
      s.massFlow_FAN(n, ib) = r.MassFlow, s.volFlow_FAN(n, ib) = r.VolFlow, s.heatFlow_FAN(n, ib) = r.HeatFlow;
      s.convHeat_FAN(n, ib) = r.ConvHeat, s.condHeat_FAN(n, ib) = r.CondHeat, s.radHeat_FAN(n, ib) = r.RadHeat;
      s.pMin_FAN(n, ib) = r.PresMin, s.pMax_FAN(n, ib) = r.PresMax, s.pMean_FAN(n, ib) = r.PresAvg;
      s.tMin_FAN(n, ib) = r.TempMin, s.tMax_FAN(n, ib) = r.TempMax, s.tMean_FAN(n, ib) = r.TempAvg;
      if (fan_drop) s.dP_FAN(n, ib) = r.PresDrop;
      break;
    }
    case kFaceOpen: {
      OpenStore& s = opens();
      s.massFlow_OPEN(n, ib) = r.MassFlow, s.volFlow_OPEN(n, ib) = r.VolFlow, s.heatFlow_OPEN(n, ib) = r.HeatFlow;
      s.convHeat_OPEN(n, ib) = r.ConvHeat, s.condHeat_OPEN(n, ib) = r.CondHeat, s.radHeat_OPEN(n, ib) = r.RadHeat;
      s.pMin_OPEN(n, ib) = r.PresMin, s.pMax_OPEN(n, ib) = r.PresMax, s.pMean_OPEN(n, ib) = r.PresAvg;
      s.tMin_OPEN(n, ib) = r.TempMin, s.tMax_OPEN(n, ib) = r.TempMax, s.tMean_OPEN(n, ib) = r.TempAvg;
      s.dP_OPEN(n, ib) = r.PresDrop;
      break;
    }
    case kFaceVent: {
      VentStore& s = vents();
      s.massFlow_VENT(n, ib) = r.MassFlow, s.volFlow_VENT(n, ib) = r.VolFlow, s.heatFlow_VENT(n, ib) = r.HeatFlow;
      s.convHeat_VENT(n, ib) = r.ConvHeat, s.condHeat_VENT(n, ib) = r.CondHeat, s.radHeat_VENT(n, ib) = r.RadHeat;
      s.pMin_VENT(n, ib) = r.PresMin, s.pMax_VENT(n, ib) = r.PresMax, s.pMean_VENT(n, ib) = r.PresAvg;
      s.tMin_VENT(n, ib) = r.TempMin, s.tMax_VENT(n, ib) = r.TempMax, s.tMean_VENT(n, ib) = r.TempAvg;
      s.dP_VENT(n, ib) = r.PresDrop;
      break;
    }
    case kFacePerf: {
      PerfStore& s = perfs();
      s.massFlow_PERF(n, ib) = r.MassFlow, s.volFlow_PERF(n, ib) = r.VolFlow;
      s.convHeat_PERF(n, ib) = r.ConvHeat, s.condHeat_PERF(n, ib) = r.CondHeat, s.radHeat_PERF(n, ib) = r.RadHeat;
      s.pMin_PERF(n, ib) = r.PresMin, s.pMax_PERF(n, ib) = r.PresMax, s.pMean_PERF(n, ib) = r.PresAvg;
      s.tMin_PERF(n, ib) = r.TempMin, s.tMax_PERF(n, ib) = r.TempMax, s.tMean_PERF(n, ib) = r.TempAvg;
      s.dP_PERF(n, ib) = r.PresDrop;
      break;
    }
    case kFacePlate: {
      PlateStore& s = plates();
      s.pMin_PLATE(n, ib) = r.PresMin, s.pMax_PLATE(n, ib) = r.PresMax;
      s.tMin_PLATE(n, ib) = r.TempMin, s.tMax_PLATE(n, ib) = r.TempMax, s.tMean_PLATE(n, ib) = r.TempAvg;
      s.tMinLo_PLATE(n, ib) = r.TempMinA, s.tMaxLo_PLATE(n, ib) = r.TempMaxA, s.tMeanLo_PLATE(n, ib) = r.TempAvgA;
      s.tMinHi_PLATE(n, ib) = r.TempMinB, s.tMaxHi_PLATE(n, ib) = r.TempMaxB, s.tMeanHi_PLATE(n, ib) = r.TempAvgB;
      break;
    }
    case kFaceWall: {
      WallStore& s = walls();
      s.TMin_WALL(n, ib) = r.TempMin, s.TMax_WALL(n, ib) = r.TempMax, s.TAvg_WALL(n, ib) = r.TempAvg;
      s.PMin_WALL(n, ib) = r.PresMin, s.PMax_WALL(n, ib) = r.PresMax;
      break;
    }
    case kFaceSymm: {
      SymmStore& s = symms();
      s.TMin_SYMM(n, ib) = r.TempMin, s.TMax_SYMM(n, ib) = r.TempMax, s.TAvg_SYMM(n, ib) = r.TempAvg;
      s.PMin_SYMM(n, ib) = r.PresMin, s.PMax_SYMM(n, ib) = r.PresMax;
      break;
    }
    case kFaceCyclic: {
      CyclicStore& s = cyclics();
      s.TMin_CYCLIC(n, ib) = r.TempMin, s.TMax_CYCLIC(n, ib) = r.TempMax, s.TAvg_CYCLIC(n, ib) = r.TempAvg;
      s.PMin_CYCLIC(n, ib) = r.PresMin, s.PMax_CYCLIC(n, ib) = r.PresMax;
      break;
    }
    case kFaceHole: {
      HoleStore& s = holes();
      s.q_rate(n, ib) = r.MassFlow, s.q_vol(n, ib) = r.VolFlow, s.q_full(n, ib) = r.HeatFlow;
      s.q_conv(n, ib) = r.ConvHeat, s.q_cond(n, ib) = r.CondHeat, s.q_rad(n, ib) = r.RadHeat;
      s.T_min(n, ib) = r.TempMin, s.T_max(n, ib) = r.TempMax, s.T_avr(n, ib) = r.TempAvg, s.T_bulk(n, ib) = r.TempBulk;
      s.p_min(n, ib) = r.PresMin, s.p_max(n, ib) = r.PresMax, s.p_avr(n, ib) = r.PresAvg, s.p_Drop(n, ib) = r.PresDrop;
      break;
    }
    case kFaceMsrc: {
      MassSourceStore& s = mass_sources();
      s.MassFlow_MSRC(n, ib) = r.MassFlow, s.QTotal_MSRC(n, ib) = r.HeatFlow, s.QConv_MSRC(n, ib) = r.ConvHeat;
      s.QCond_MSRC(n, ib) = r.CondHeat, s.QRad_MSRC(n, ib) = r.RadHeat;
      s.TMin_MSRC(n, ib) = r.TempMin, s.TMax_MSRC(n, ib) = r.TempMax, s.TFace_MSRC(n, ib) = r.TempAvg;
      s.PMin_MSRC(n, ib) = r.PresMin, s.PMax_MSRC(n, ib) = r.PresMax, s.PAvg_MSRC(n, ib) = r.PresAvg;
      break;
    }
    default: break;  // radiating surfaces keep nothing
  }
}

template <typename Store>
void keep_body(Store& s, std::int32_t n, std::int32_t ib, const BodyResults& r) {
  if constexpr (requires { s.TMin_SOLID; }) {
    s.TnMin_SOLID(n, ib) = r.PresMin, s.TnMax_SOLID(n, ib) = r.PresMax;
    s.TMin_SOLID(n, ib) = r.TempMin, s.TMax_SOLID(n, ib) = r.TempMax, s.TAvg_SOLID(n, ib) = r.TempAvg;
    s.TsMin_SOLID(n, ib) = r.SurfTempMin, s.TsMax_SOLID(n, ib) = r.SurfTempMax, s.TsAvg_SOLID(n, ib) = r.SurfTempAvg;
  } else if constexpr (requires { s.TMin_POROUS; }) {
    s.TnMin_POROUS(n, ib) = r.PresMin, s.TnMax_POROUS(n, ib) = r.PresMax;
    s.TMin_POROUS(n, ib) = r.TempMin, s.TMax_POROUS(n, ib) = r.TempMax, s.TAvg_POROUS(n, ib) = r.TempAvg;
    s.TsMin_POROUS(n, ib) = r.SurfTempMin, s.TsMax_POROUS(n, ib) = r.SurfTempMax, s.TsAvg_POROUS(n, ib) = r.SurfTempAvg;
  } else {
    s.TnMin_TRICELL(n, ib) = r.PresMin, s.TnMax_TRICELL(n, ib) = r.PresMax;
    s.TMin_TRICELL(n, ib) = r.TempMin, s.TMax_TRICELL(n, ib) = r.TempMax, s.TAvg_TRICELL(n, ib) = r.TempAvg;
    s.TsMin_TRICELL(n, ib) = r.SurfTempMin, s.TsMax_TRICELL(n, ib) = r.SurfTempMax,
    s.TsAvg_TRICELL(n, ib) = r.SurfTempAvg;
  }
}

}  // namespace

FrameResults& frame_results() { return results; }
double Pressure_Offset() { return results.pressureOffset; }

void Calc_VolumeFields() {
  const std::int32_t ib = grid().CurBlock;
  const BlockSize n = BlockSize::current();
  const GridBlock& g = grid();
  const Arrays A;
  FrameResults& R = results;
  ModelStatistics& s = R.stats;
  if (ib == 1) {
    s = ModelStatistics{};
    s.minGas = kHuge, s.maxGas = -kHuge;
    trackers().minimum.value = kHuge;
    trackers().maximum.value = -kHuge;
    const TaskParams& t = task();
    R.pressureOffset = t.P_gas - t.P_level - reference_total_pressure();
  }
  boundary_rates(A, ib, n, s);
  if (ib == g.NBlocks) {
    // Under the view-factor model the radiating surfaces' own heat is not a boundary flow.
    if (task().Rad_Model == 2) s.rad -= radiation_tables().RadBalanceTotal;
    s.total = s.conv + s.cond + s.rad;
  }
  cell_pass(A, n, s);
  if (ib == g.NBlocks) {
    const bool vacuum = task().mediumType == 4;
    const double fraction = s.countedVolume > kTiny ? s.fluidVolume / s.countedVolume : 0.0;
    s.avgT = s.countedVolume > kTiny ? s.sumT / s.countedVolume : 0.0;
    if (!s.anyFluid || vacuum) {
      s.gasMass = s.gasFraction = s.avgGas = s.maxGas = s.minGas = 0;
      s.avgP = 0;
    } else {
      s.gasFraction = fraction;
      s.avgGas = s.sumGasT / s.fluidVolume;
      s.avgP = s.sumP / s.fluidVolume + R.pressureOffset;
    }
  }
  auto& solid = sized(R.solid, ib, g.MaxN_SOLID);
  auto& por = sized(R.porous, ib, g.MaxN_POROUS);
  auto& jun = sized(R.junction, ib, g.MaxN_SOLID);
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.elem < 1 || (v.kind != kVolSolid && v.kind != kVolPorous)) continue;
    BodyResults r = body(A, v, ib);
    r.PresMin += R.pressureOffset;
    r.PresMax += R.pressureOffset;
    (v.kind == kVolSolid ? solid : por)[static_cast<std::size_t>(v.elem)] = r;
    if (v.kind == kVolSolid)
      keep_body(solids(), v.elem, ib, r);
    else
      keep_body(porous(), v.elem, ib, r);
  }
  auto& face = sized(R.face, ib, g.N_FACEEL[ib]);
  for (std::int32_t e = 1; e <= g.N_FACEEL[ib]; ++e) {
    const FaceElem& f = FaceElemList(e, ib);
    const int a = std::abs(f.orient);
    if (a < 1 || a > 3) continue;
    const double sign = (f.kind == kFaceHole || f.plane != 0) ? 1.0 : -1.0;
    FaceResults r = face_element(A, f, ib, n, sign);
    r.PresMin += R.pressureOffset;
    r.PresMax += R.pressureOffset;
    r.PresAvg += R.pressureOffset;
    const bool operating_point =
        f.kind == kFaceFan && !fans().failed_FAN(f.elem, ib) && fans().NGauges_FAN(f.elem, ib) != 0;
    if (operating_point) r.PresDrop = fans().dP_FAN(f.elem, ib);
    face[static_cast<std::size_t>(e)] = r;
    keep_face(f, ib, r, !operating_point);
  }
  for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
    const VolElem& v = VolElemList(e, ib);
    if (v.kind != kVolSolid || v.elem < 1 || solids().resType_SOLID(v.elem, ib) <= 2) continue;
    const JunctionResults j = junction(A, v, ib);
    jun[static_cast<std::size_t>(v.elem)] = j;
    SolidStore& st = solids();
    st.resTj_SOLID(v.elem, ib) = j.TempJunction, st.resTs_SOLID(v.elem, ib) = j.TempResFace;
    st.resTb_SOLID(v.elem, ib) = j.TempOppFaceMax;
    st.resQc_SOLID(v.elem, ib) = j.HeatOppFace, st.resQb_SOLID(v.elem, ib) = j.HeatResFace;
  }
  // Cylinders: the extremes and means of their member solids.
  auto& tri = sized(R.tricell, ib, g.MaxN_TRICELL);
  const TricellStore& t = tricells();
  for (std::int32_t e = 1; e <= g.N_TRIEL[ib]; ++e) {
    const TriElem& te = TriElemList(e, ib);
    if (te.elem < 1 || t.type_TRICELL(te.elem, ib) != 5) continue;
    BodyResults r;
    r.TempMin = r.SurfTempMin = r.PresMin = kHuge;
    r.TempMax = r.SurfTempMax = r.PresMax = -kHuge;
    double vol = 0, vt = 0, area = 0, at_ = 0;
    for (std::int32_t n2 = 1; n2 <= g.N_SOLID[ib]; ++n2) {
      if (solids().linkId(n2, ib) != t.linkId(te.elem, ib)) continue;
      const BodyResults& b = solid[static_cast<std::size_t>(n2)];
      r.TempMin = std::min(r.TempMin, b.TempMin), r.TempMax = std::max(r.TempMax, b.TempMax);
      r.SurfTempMin = std::min(r.SurfTempMin, b.SurfTempMin), r.SurfTempMax = std::max(r.SurfTempMax, b.SurfTempMax);
      r.PresMin = std::min(r.PresMin, b.PresMin), r.PresMax = std::max(r.PresMax, b.PresMax);
      vol += solids().vol_SOLID(n2, ib), vt += b.TempAvg * solids().vol_SOLID(n2, ib);
      area += solids().area_SOLID(n2, ib), at_ += b.SurfTempAvg * solids().area_SOLID(n2, ib);
    }
    if (vol > kTiny) r.TempAvg = vt / vol;
    if (area > kTiny) r.SurfTempAvg = at_ / area;
    tri[static_cast<std::size_t>(te.elem)] = r;
    keep_body(tricells(), te.elem, ib, r);
  }
  auto& tec = sized(R.cooler, ib, g.MaxN_TEC);
  for (std::int32_t c = 1; c <= g.N_TEC[ib]; ++c) tec[static_cast<std::size_t>(c)] = cooler_values(A, c, ib);
  auto& hs = sized(R.hsrcTemperature, ib, g.MaxN_HSRC);
  for (std::int32_t h = 1; h <= g.N_HSRC[ib]; ++h) hs[static_cast<std::size_t>(h)] = hsrc_mean(A, h, ib);
}

}  // namespace solver
