// Porous resistance on the faces of porous bodies, the cell mass residual, the zonal-interface
// faces that the predictor clears and the cut-cell momentum balances.
#include <algorithm>
#include <cmath>

#include "core/cut_cell_tables.hpp"
#include "numkit/team_regions.hpp"
#include "core/numeric_constants.hpp"
#include "elements/element_lists.hpp"
#include "elements/porous.hpp"
#include "elements/zonal_lists.hpp"
#include "flow/common_runs.hpp"
#include "flow/run_lengths.hpp"
#include "flow/face_couplings.hpp"
#include "flow/flow_kernels_detail.hpp"
#include "flow/predictor_kernels.hpp"
#include "marking/marking_data.hpp"
#include "marking/saved_fields.hpp"
#include "properties/time_step.hpp"
#include "state/task_params.hpp"
#include "stores/hybrid_cells.hpp"

namespace solver::flow {

void Porous_Terms(const BlockArrays& A, std::int32_t e, int a) {
  const std::int32_t ib = A.ib;
  const VolElem& v = VolElemList(e, ib);
  const std::int32_t el = v.elem;
  const PorousStore& por = porous();
  const double ke = por.kFlt_POROUS(el, ib), Ce = por.cFlt_POROUS(el, ib);
  const int lo[3] = {v.iBeg, v.jBeg, v.kBeg}, hi[3] = {v.iEnd, v.jEnd, v.kEnd};
  const int b1 = (a + 1) % 3, b2 = (a + 2) % 3;
  const bool msrc = grid().HasMassSources;
  const OffsetVector<double>&h = *A.h[a], &rhc = *A.rhc[a];
  const PoolView& u = A.vel[a];
  const PoolView& dv = A.dvel[a];
  const std::int64_t sa = A.S[a];
  linear::parallel_for(A.parallel, lo[b2], hi[b2], [&](int q) {
    for (int p = lo[b1]; p <= hi[b1]; ++p)
      for (int i = lo[a] - 1; i <= hi[a]; ++i) {
        const std::int64_t L = lin(A, a, i, p, q), R = L + sa;
        const double aL = h[i] / (h[i] + h[i + 1]), aR = h[i + 1] / (h[i] + h[i + 1]);
        const double rf = aL * val(A.rho, L) + aR * val(A.rho, R);
        double cross[2];
        const int others[2] = {b1, b2};
        for (int o = 0; o < 2; ++o) {
          const int b = others[o];
          const std::int64_t sb = A.S[b];
          auto mv = [&](std::int64_t f, std::int32_t side) {
            return masked(msrc, val(A.vel[b], f), code(A.idFace[b], f), side);
          };
          cross[o] = 0.5 * (aL * (mv(L, -1) + mv(L - sb, +1)) + aR * (mv(R, -1) + mv(R - sb, +1)));
        }
        const double uf = val(u, L);
        const double speed = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + uf * uf);
        double plin = 0.0, pquad = 0.0;
        if (i >= lo[a] && i < hi[a]) {
          plin = val(A.mu, L) * uf / (ke * rf);
          pquad = 0.5 * Ce * speed * uf;
        } else {
          const bool low_end = i == lo[a] - 1;
          const std::int64_t I = low_end ? R : L, O = low_end ? L : R;
          const int iI = low_end ? i + 1 : i, iO = low_end ? i : i + 1;
          const double dI = h[iI], dO = h[iO], r = rhc[i];
          const std::int32_t ok = kind_at(A.idCell, O), fk = kind_at(A.idFace[a], L);
          if (ok == kCellFluid && fk == 0) {
            plin = 0.5 * val(A.mu, I) * uf * dI * r / (ke * rf);
            pquad = 0.25 * Ce * speed * uf * dI * r;
          } else if (ok == kCellPorous && fk == 0) {
            const std::int32_t z = Code_Index(code(A.idCell, O));
            if (!(Code_Index(code(A.idCell, I)) < z)) continue;
            const double kz = por.kFlt_POROUS(z, ib), Cz = por.cFlt_POROUS(z, ib);
            pquad = 0.25 * speed * uf * (Ce * dI + Cz * dO) * r;
            plin = 0.5 * uf * (val(A.mu, I) * dI / ke + val(A.mu, O) * dO / kz) * r / rf;
          } else if (ok == kCellCovered || fk == kFaceInterface) {
            put(dv, L, 0.0);
            continue;
          } else {
            continue;
          }
        }
        put(dv, L, val(dv, L) - pquad - plin);
      }
  });
}

void Zonal_ClearFaceIncrements(const BlockArrays& A) {
  const ZonalTables& zt = zonal();
  if (!zt.ZonalIfaces.contains(A.ib)) return;
  const ZonalIfaceList& list = zt.ZonalIfaces[A.ib];
  for (std::int32_t f = 1; f <= list.nFaces && f <= static_cast<std::int32_t>(list.faces.size()); ++f) {
    const ZonalFace& z = list.face(f);
    if ((z.flags & 1) != 0 || Code_Kind(z.nbFaceCode) == 0) continue;
    const int o = (z.side + 1) / 2;
    const int axis = Axis_Of_Code(z.axisCode) - 1;
    int ijk[3] = {z.i, z.j, z.k};
    ijk[axis] -= o;
    put(A.dvel[axis], A.at(ijk[0], ijk[1], ijk[2]), 0.0);
  }
}

void Hybrid_MomentumFluxes(const BlockArrays& A) {
  if (!Cut_Cells(A.ib)) return;
  HybridCells& hc = hybrid_cells();
  const MarkingData& md = marking();
  for (std::int32_t r = 1; r <= hc.NHybridCells; ++r) {
    const HybridCell& rec = hc(r);
    if (rec.kind < 2 || rec.kind > 4 || rec.ntri == 0) continue;
    const int d = rec.kind - 2;
    const std::int64_t c = A.at(rec.i, rec.j, rec.k);
    const PoolView& phi = A.vel[d];
    const PoolView& dv = A.dvel[d];
    const bool blocked = static_cast<std::size_t>(r - 1) < md.HybridBlocked.size() && md.HybridBlocked[r - 1] != 0;
    if (blocked) {
      put(dv, c, 0.0);
      continue;
    }
    const std::int64_t sd = A.S[d];
    const int idx[3] = {rec.i, rec.j, rec.k};
    const OffsetVector<double>& rd = *A.rh[d];
    const double pc = val(phi, c);
    double F[6] = {};
    {
      const double up_lo = pc >= 0.0 ? val(phi, c - sd) : pc;
      F[2 * d] = (val(A.p, c) - 2.0 * val(A.mu, c) * (pc - val(phi, c - sd)) * rd[idx[d]]) / val(A.rho, c) + pc * up_lo;
      const std::int64_t n = c + sd;
      const double up_hi = pc >= 0.0 ? pc : val(phi, n);
      F[2 * d + 1] = (val(A.p, n) - 2.0 * val(A.mu, n) * (val(phi, n) - pc) * rd[idx[d] + 1]) / val(A.rho, n) + pc * up_hi;
    }
    for (int t = 0; t < 3; ++t) {
      if (t == d) continue;
      const std::int64_t st = A.S[t];
      const PoolView& psi = A.vel[t];
      const double pbar = 0.25 * (val(psi, c - st) + val(psi, c + sd - st) + val(psi, c) + val(psi, c + sd));
      const OffsetVector<double>&rct = *A.rhc[t], &rcd = *A.rhc[d];
      auto nu = [&](std::int64_t x) { return val(A.mu, x) / val(A.rho, x); };
      const double nlo = 0.25 * (nu(c - st) + nu(c + sd - st) + nu(c) + nu(c + sd));
      const double nhi = 0.25 * (nu(c) + nu(c + sd) + nu(c + st) + nu(c + sd + st));
      const double ulo = pbar >= 0.0 ? val(phi, c - st) : pc;
      const double uhi = pbar >= 0.0 ? pc : val(phi, c + st);
      F[2 * t] = pbar * ulo - nlo * ((pc - val(phi, c - st)) * rct[idx[t] - 1] + (val(psi, c + sd - st) - val(psi, c - st)) * rcd[idx[d]]);
      F[2 * t + 1] = pbar * uhi - nhi * ((val(phi, c + st) - pc) * rct[idx[t]] + (val(psi, c + sd) - val(psi, c)) * rcd[idx[d]]);
    }
    double sum = 0.0;
    for (int s = 0; s < 6; ++s) sum += F[s] * (s % 2 == 0 ? -std::fabs(rec.faceOpen[s]) : std::fabs(rec.faceOpen[s]));
    if (rec.volume != 0.0) put(dv, c, val(dv, c) - sum / rec.volume);
  }
}

namespace {
// Whether cell c takes the mass residual's run loop: a whole flow cell with whole neighbours.
bool whole_cell(const BlockArrays& A, int, int, std::int64_t c) {
  if (code(A.idTri, c) != 0 || code(A.idGrdBlk, c) == -1 || !flow_kind(kind_at(A.idCell, c))) return false;
  for (int a = 0; a < 3; ++a)
    if (code(A.idTri, c - A.S[a]) != 0 || code(A.idTri, c + A.S[a]) != 0) return false;
  return true;
}
}  // namespace

void Calc_MassResidual(const BlockArrays& A, const PoolView& R, bool accumulate) {
  const TaskParams& t = task();
  const MarkingData& md = marking();
  std::fill_n(R.data(), R.size(), PoolReal{0});
  ClosedRegionSums& sums = closed_region_sums();
  const bool balance = accumulate && md.ClosedFlow;
  const std::int32_t nreg = std::max(md.NClosedRegions, 1);
  if (balance && A.ib == 1) {
    sums.mass.assign(static_cast<std::size_t>(nreg + 1), 0.0);
    sums.count.assign(static_cast<std::size_t>(nreg + 1), 0);
  }
  const bool msrc = grid().HasMassSources, cut = Cut_Cells(A.ib);
  const double dt = Step_Dt();
  const double ac = time_step_state().BetaAC;
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  const BlockMetrics& m = *A.m;
  const std::vector<std::int32_t>* regmap =
      md.RegionOfCell.contains(A.ib) && !md.RegionOfCell[A.ib].empty() ? &md.RegionOfCell[A.ib] : nullptr;
  // A cell's value into the region sums and the residual field.
  auto finish = [&](int i, int j, int k, double value) {
    if (balance) {
      std::int32_t g = 1;
      if (md.NClosedRegions > 1 && regmap != nullptr)
        g = (*regmap)[static_cast<std::size_t>((i - 1) + Ni * ((j - 1) + static_cast<std::int64_t>(Nj) * (k - 1)))];
      if (g >= 1 && g <= nreg) {
        sums.mass[static_cast<std::size_t>(g)] += value;
        sums.count[static_cast<std::size_t>(g)] += 1;
      }
    }
    if (!t.Project) value *= ac;
    put(R, A.at(i, j, k), value);
  };
  // Runs of whole cells with whole neighbours go through the loop across them (Mass_CommonRun).
  const bool runs = CommonPaths() && !msrc && !cut;
  MassRun run{0, 0, 0, 0, 0, accumulate, t.steady, dt, {}, {}};
  for (int a = 0; a < 3; ++a) {
    run.flo[a] = std::min(Tri_Face(2 * a + 1, 0), Tri_Face(2 * a, 0));
    run.fhi[a] = std::min(Tri_Face(2 * a, 0), Tri_Face(2 * a + 1, 0));
  }
  // The runs along the rows, formed from the codes once a run.
  const std::int32_t* const lengths = runs ? Run_Lengths(A, RunKernel::mass_cells, 0, 0, whole_cell) : nullptr;
  constexpr int kChunk = 64;  // the run's values on the stack, a chunk at a time
  // Serial when the region sums accumulate (their order is fixed), parallel otherwise.
  linear::parallel_for(A.parallel && !balance, 1, Nk, [&](int k) {
    for (int j = 1; j <= Nj; ++j) {
      // The x face a cell shares with the previous one of the row: without mass sources (whose
      // masks differ by side) its mass flux is the one that cell had on its high side, unless
      // that took a ghost's fallback density (which differs by side).
      int shared_i = 0;
      double shared_flux = 0.0;
      for (int i = 1; i <= Ni; ++i) {
        const std::int64_t c = A.at(i, j, k);
        const std::int32_t length = lengths != nullptr ? lengths[c] : 0;
        if (length > 0) {
          const int last = std::min({i + length - 1, Ni, i + kChunk - 1});
          double values[kChunk];
          MassRun r = run;
          r.row = A.at(0, j, k), r.lo = i, r.hi = last, r.j = j, r.k = k;
          Mass_CommonRun(A, r, values);
          for (int q = i; q <= last; ++q) finish(q, j, k, values[q - i]);
          shared_i = 0;  // the next cell forms its low face's flux again: the same value
          i = last;
          continue;
        }
        if (code(A.idGrdBlk, c) == -1 || !flow_kind(kind_at(A.idCell, c))) continue;
        const std::int32_t own = code(A.idTri, c);
        std::int32_t r = cut ? Find_HybridCell(1, i, j, k) : 0;
        // A whole cell (tri code 0) is open over its volume: its fraction is not looked up.
        const double vol_open = own == 0 ? 1.0 : Tri_VolOpen(own);
        const double Vc = r == 0 ? vol_open * m.dx[i] * m.dy[j] * m.dz[k] : hybrid_cells()(r).volume;
        double Q = -1.0, P = 0.0;
        if (!accumulate) {
          if (!t.steady) P = val(A.delta_r, c) / val(A.tau, c);
        } else if (t.steady) {
          Q = Vc / dt;
        } else {
          Q = Vc / val(A.tau, c);
          P = val(A.delta_r, c) / val(A.tau, c);
        }
        const double rho_c = val(A.rho, c);
        double flux_lo[3], flux_hi[3];
        for (int a = 0; a < 3; ++a) {
          const std::int64_t s = A.S[a];
          const std::int32_t chi = code(A.idFace[a], c);
          if (a == 0 && shared_i == i - 1 && i > 1) {
            flux_lo[0] = shared_flux;
          } else {
            const std::int32_t clo = code(A.idFace[a], c - s);
            const double ulo = masked(msrc, val(A.vel[a], c - s), clo, +1);
            double rlo = rho_c;
            if (ulo > TinyReal) rlo = msrc ? MSRC_FaceValue(val(A.rho, c - s), clo, +1) : val(A.rho, c - s);
            // A ghost cell that holds no inflow density yet takes the cell's own.
            if (!(rlo > 0.0)) rlo = rho_c;
            flux_lo[a] = ulo * rlo;
          }
          const double uhi = masked(msrc, val(A.vel[a], c), chi, -1);
          double rhi = rho_c;
          if (!(uhi > TinyReal)) rhi = msrc ? MSRC_FaceValue(val(A.rho, c + s), chi, -1) : val(A.rho, c + s);
          if (a == 0) shared_i = !msrc && rhi > 0.0 ? i : 0;
          if (!(rhi > 0.0)) rhi = rho_c;
          flux_hi[a] = uhi * rhi;
          if (a == 0) shared_flux = flux_hi[0];
        }
        double value;
        if (r > 0) {
          const HybridCell& h = hybrid_cells()(r);
          double sum = 0.0;
          for (int a = 0; a < 3; ++a)
            sum += -std::fabs(h.faceOpen[2 * a]) * flux_lo[a] + std::fabs(h.faceOpen[2 * a + 1]) * flux_hi[a];
          value = Q * (sum / h.volume + P);
        } else if (own >= kCutBlocked) {
          value = 0.0;
        } else {
          const double* rh[3] = {&m.rdx[i], &m.rdy[j], &m.rdz[k]};
          double div = 0.0;
          for (int a = 0; a < 3; ++a) {
            const std::int64_t s = A.S[a];
            double flo = std::min(Tri_Face(2 * a + 1, code(A.idTri, c - s)), Tri_Face(2 * a, own));
            double fhi = std::min(Tri_Face(2 * a, code(A.idTri, c + s)), Tri_Face(2 * a + 1, own));
            if (cut) {
              int nl[3] = {i, j, k}, nh[3] = {i, j, k};
              nl[a] -= 1;
              nh[a] += 1;
              Hybrid_FaceFraction(A.ib, *A.m, nl[0], nl[1], nl[2], 2 * a + 2, flo);
              Hybrid_FaceFraction(A.ib, *A.m, nh[0], nh[1], nh[2], 2 * a + 1, fhi);
            }
            div += (fhi * flux_hi[a] - flo * flux_lo[a]) * *rh[a];
          }
          value = Q * (P + div / vol_open);
        }
        finish(i, j, k, value);
      }
    }
  });
}

}  // namespace solver::flow
