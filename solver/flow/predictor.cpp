// One explicit predictor pass of the current block (DYNEXPL).
#include "flow/predictor.hpp"
#include "numkit/team_regions.hpp"

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "elements/element_lists.hpp"
#include "errors/console.hpp"
#include "flow/predictor_kernels.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/residual_measure.hpp"
#include "properties/time_step.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"
#include "stores/output_sections.hpp"
#include "systems/pressure_matrix.hpp"

namespace solver::flow {
namespace {

void add_star(const BlockArrays& A, double sign) {
  for (int a = 0; a < 3; ++a) {
    PoolReal* d = A.dvel[a].data();
    const PoolReal* s = A.star[a].data();
    const std::int64_t n = A.dvel[a].size();
    linear::parallel_for(A.parallel, std::int64_t{0}, n - 1, [&](std::int64_t x) { d[x] = static_cast<PoolReal>(static_cast<double>(d[x]) + sign * s[x]); });
  }
}

void clear(const BlockArrays& A, const PoolView& f) {
  PoolReal* d = f.data();
  const std::int64_t n = f.size();
  linear::parallel_for(A.parallel, std::int64_t{0}, n - 1, [&](std::int64_t x) { d[x] = PoolReal{0}; });
}

// Sums of the squared increments of the three components over their faces (a face of
// component a counts when its other two indices are inside), per k-plane in parallel and the
// planes added in order: the same sums for any team. The plane sums are kept between passes.
std::array<double, 3> increment_sums(const BlockArrays& A) {
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  thread_local std::vector<std::array<double, 3>> planes;
  if (planes.size() < static_cast<std::size_t>(Nk) + 1) planes.resize(static_cast<std::size_t>(Nk) + 1);
  std::array<double, 3>* plane = planes.data();
  linear::parallel_for(A.parallel, 0, Nk, [&](int k) {
    // Each component's faces row by row, i before j as the sums always took them: a component's
    // sum adds the same squares in the same order, without the per-face tests of the indices.
    std::array<double, 3> sums{0.0, 0.0, 0.0};
    for (int a = 0; a < 3; ++a) {
      if (a != 2 && k == 0) continue;
      const PoolReal* const d = A.dvel[a].data();
      const int i0 = a == 0 ? 0 : 1, j0 = a == 1 ? 0 : 1;
      double sum = 0.0;
      for (int j = j0; j <= Nj; ++j) {
        const PoolReal* const row = d + A.at(0, j, k);
        for (int i = i0; i <= Ni; ++i) {
          const double v = static_cast<double>(row[i]);
          sum += v * v;
        }
      }
      sums[static_cast<std::size_t>(a)] = sum;
    }
    plane[k] = sums;
  });
  std::array<double, 3> sums{0.0, 0.0, 0.0};
  for (int k = 0; k <= Nk; ++k)
    for (int a = 0; a < 3; ++a) sums[a] += plane[k][a];
  return sums;
}

}  // namespace

void Keep_ResidualField(int equation, const PoolView& field) {
  if (equation < 1 || equation > 4 || !output_sections().PlotVars[static_cast<std::size_t>(14 + equation)]) return;
  const GridBlock& g = grid();
  SavedFields& saved = saved_fields();
  if (saved.slots.empty() && g.NBlocks > 0) saved.slots.assign(1, g.NBlocks);
  if (!saved.slots.contains(g.CurBlock)) return;
  ScratchSlot& slot = saved.slots[g.CurBlock][static_cast<std::size_t>(equation - 1)];
  if (!slot.stored) {
    // Sized once; later passes copy into it.
    slot = ScratchSlot{true, 0, field.ni() + 1, 0, field.nj() + 1, 0, field.nk() + 1, {}};
    slot.values.assign(static_cast<std::size_t>(field.size()), 0.0);
  }
  const std::size_t n = std::min(slot.values.size(), static_cast<std::size_t>(field.size()));
  std::copy_n(field.data(), n, slot.values.begin());
}

std::string Predictor_NormLine(std::int32_t iteration, std::int32_t pass, const std::array<double, 3>& norms) {
  std::string line = textio::I(iteration, 5) + textio::I(pass, 5);
  for (double n : norms) line += textio::E(n, 13, 5);
  return line;
}

bool Predictor_Converged(const std::array<double, 3>& norms, double prec) {
  double largest = -std::numeric_limits<double>::infinity();
  for (double n : norms) {
    // A NaN increment is a diverged pass, never a converged one.
    if (std::isnan(n)) return false;
    largest = std::max(largest, n);
  }
  return prec > largest;
}

void DYNEXPL(const BlockArrays& A, std::int32_t IterADI, std::int32_t& StopADI) {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = A.ib;
  const int Ni = A.N[0], Nj = A.N[1], Nk = A.N[2];
  for (const PoolView* f : {&A.delta, &A.dvel[0], &A.dvel[1], &A.dvel[2]}) clear(A, *f);
  ADD_GRAVITATION(A);
  // Component a's fluxes along each solved axis, x before y before z (the sums' order).
  const int axes = A.axes();
  // The viscosities do not change within the stage: the faces' formed once for every component.
  const double* face_mu[3] = {};
  for (int d = 0; d < axes; ++d) face_mu[d] = Form_FaceViscosities(A, d);
  for (int a = 0; a < axes; ++a) {
    Normal_Fluxes(A, a);
    for (int d = 0; d < axes; ++d)
      if (d != a) Tangential_Fluxes(A, a, d, face_mu[d]);
  }
  if (g.N_POROUS[ib] > 0)
    for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e)
      if (VolElemList(e, ib).kind == kVolPorous)
        for (int a = 0; a < axes; ++a) Porous_Terms(A, e, a);
  if (Last_GridBlock() > 1) Zonal_ClearFaceIncrements(A);
  Hybrid_MomentumFluxes(A);
  if (!t.steady) add_star(A, 1.0);
  if (IterADI == 1)
    for (int a = 0; a < 3; ++a) Calc_MaxRHS(A.dvel[a], a + 2, 1);
  for (int a = 0; a < 3; ++a) Keep_ResidualField(a + 2, A.dvel[a]);
  if (!t.steady) add_star(A, -1.0);

  // Increments: the right-hand sides times the mean local time step of the face; later passes
  // take off what the earlier passes of this step already changed.
  const bool later = IterADI > 1;
  // A row of one component at a time: each value reads only its own node, so the order is free
  // and the row is a vector loop.
  linear::parallel_for(A.parallel, 0, Nk, [&](int k) {
    for (int j = 0; j <= Nj; ++j) {
      const std::int64_t row = A.at(0, j, k);
      const PoolReal* const tau = A.tau.data() + row;
      for (int a = 0; a < axes; ++a) {
        const PoolReal* const tau_n = tau + A.S[a];
        PoolReal* const dv = A.dvel[a].data() + row;
        if (later) {
          const PoolReal* const vel = A.vel[a].data() + row;
          const PoolReal* const start = A.start[a].data() + row;
#pragma omp simd
          for (int i = 0; i <= Ni; ++i) {
            double d = static_cast<double>(dv[i]) * Node_Step(tau[i], tau_n[i]);
            d -= static_cast<double>(vel[i]) - static_cast<double>(start[i]);
            dv[i] = static_cast<PoolReal>(d);
          }
        } else {
#pragma omp simd
          for (int i = 0; i <= Ni; ++i)
            dv[i] = static_cast<PoolReal>(static_cast<double>(dv[i]) * Node_Step(tau[i], tau_n[i]));
        }
      }
    }
  });
  const std::array<double, 3> sums = increment_sums(A);
  const double counts[3] = {static_cast<double>(static_cast<std::int64_t>(Ni + 1) * Nk * Nj),
                            static_cast<double>(static_cast<std::int64_t>(Nj + 1) * Nk * Ni),
                            static_cast<double>(static_cast<std::int64_t>(Nk + 1) * Nj * Ni)};
  std::array<double, 3> norms{};
  for (int a = 0; a < 3; ++a) {
    const double n = std::sqrt(sums[a] / counts[a]);
    norms[a] = ((t.BlockDiag * n) / t.V_scale) / t.V_scale;
  }
  if (IterADI == 1) console_line("");
  // Piece by piece: every piece fits a short string, so the pass allocates nothing for its line.
  std::ostream& out = console();
  out << textio::I(run_state().IterCount, 5) << textio::I(IterADI, 5);
  for (double n : norms) out << textio::E(n, 13, 5);
  out << '\n';
  if (Predictor_Converged(norms, t.PrecADI)) StopADI = -1;

  Calc_MassResidual(A, A.delta, false);
  if (IterADI == 1) Calc_MaxRHS(A.delta, 1, 1);
  Keep_ResidualField(1, A.delta);
  linear::parallel_for(A.parallel, 1, Nk, [&](int k) {
    for (int j = 1; j <= Nj; ++j)
      for (int i = 1; i <= Ni; ++i) {
        const std::int64_t c = A.at(i, j, k);
        if (flow_kind(kind_at(A.idCell, c))) put(A.delta, c, val(A.delta, c) * val(A.tau, c));
      }
  });
}

}  // namespace solver::flow
