#include "properties/temperature_control.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/element_lists.hpp"
#include "elements/mass_sources.hpp"
#include "errors/console.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "media/moist_air.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/active_blocks.hpp"
#include "properties/dense_inverse.hpp"
#include "properties/face_rect.hpp"
#include "properties/thermal_elements.hpp"
#include "state/control_table.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

constexpr double kLowestSupply = 278.15;  // K: a linear law never supplies colder air
constexpr double kExperimentStep = 5.0;   // K added to one unit's supply per experiment

struct Unit {
  std::int32_t n = 0, ib = 0;
};

struct TcIteration {
  double TcError = 0.0;
  std::int32_t n = 0, kTc = 1, NiiTc = 0;
  std::vector<Unit> units;
  std::vector<double> TcPrev;
  std::vector<char> TcFix;
  std::vector<double> TcExp;   // (n+1) x (n+1), column-major: row = experiment, column = unit, last column 1
  std::vector<double> TcResp;  // (n+1) x n: return temperatures of each experiment
  std::vector<double> J, b0;   // response model: Tr(u) = sum_c J(u, c) Tsup(c) + b0(u); J n x n
  std::vector<double> solution;
  std::mt19937 random{20240917u};
};

RunModule<TcIteration> tc;

MassSourceStore& ms() { return mass_sources(); }

// Stage 1: mean wall temperature over the face of every inlet (a source that extracts air), on
// its fluid side.
void inlet_face_temperatures() {
  GridBlock& g = grid();
  MassSourceStore& m = ms();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_IsActive(ib) || !g.N_MSRC.contains(ib)) continue;
    g.CurBlock = ib;
    Select_Block(ib);
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
      if (!(m.Mass_Rate_MSRC(n, ib) < 0.0)) continue;
      const FaceElem& fe = FaceElemList(m.iFace_MSRC(n, ib), ib);
      const int axis = Face_Axis(fe);
      const bool high = m.Side_MSRC(n, ib) > 0;  // the fluid lies beyond the plane
      const int layer = high ? fe.plane + 1 : fe.plane, side = high ? Low_Side(axis) : High_Side(axis);
      double area = 0.0, sum = 0.0;
      For_FaceRect(fe, [&](int a, int b, double da) {
        const CellIndex c = Cell_Of(axis, layer, a, b);
        area += da;
        sum += da * Get_Tw(c.i, c.j, c.k, side);
      });
      m.TFace_MSRC(n, ib) = area > 0.0 ? sum / area : 0.0;
    }
  }
}

// Return temperature of supply n of block ib: the area-weighted mean over its inlets.
double return_temperature(std::int32_t n, std::int32_t ib) {
  MassSourceStore& m = ms();
  const std::int32_t inlets = std::min<std::int32_t>(m.NInlet_MSRC(n, ib), static_cast<std::int32_t>(m.InletRef_MSRC.extent(2)));
  double area = 0.0, sum = 0.0;
  for (std::int32_t k = 1; k <= inlets; ++k) {
    const std::int32_t src = m.InletRef_MSRC(n, 1, k, ib), blk = m.InletRef_MSRC(n, 2, k, ib);
    if (src < 1 || blk < 1) continue;
    area += m.Area_MSRC(src, blk);
    sum += m.Area_MSRC(src, blk) * m.TFace_MSRC(src, blk);
  }
  return area > 0.0 ? sum / area : sum;
}

bool is_supply(std::int32_t n, std::int32_t ib) { return ms().Mass_Rate_MSRC(n, ib) > 0.0 && ms().NInlet_MSRC(n, ib) > 0; }
bool is_tc_unit(std::int32_t n, std::int32_t ib) { return is_supply(n, ib) && ms().Control_MSRC(n, ib); }

void set_supply(std::int32_t n, std::int32_t ib, double T) {
  ms().T_MSRC(n, ib) = T;
  Msrc_SetDensity(n, ib);
}

// The linear law: the supply rises with the return temperature, never below 278.15 K.
void linear_law(std::int32_t n, std::int32_t ib) {
  MassSourceStore& m = ms();
  const double law = (m.TFace_MSRC(n, ib) - m.T_return_MSRC(n, ib)) * m.slope_MSRC(n, ib) + m.T_supply_MSRC(n, ib);
  set_supply(n, ib, std::max(law, kLowestSupply - task().T_ref));
}

// Stage 2: return temperatures of every supply; the linear law of those that are not TC units.
void supplies() {
  const GridBlock& g = grid();
  MassSourceStore& m = ms();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_IsActive(ib) || !g.N_MSRC.contains(ib)) continue;
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
      if (!is_supply(n, ib)) continue;
      m.TFace_MSRC(n, ib) = return_temperature(n, ib);
      if (!m.Control_MSRC(n, ib)) linear_law(n, ib);
    }
  }
}

void enthalpy_flows() {
  const GridBlock& g = grid();
  MassSourceStore& m = ms();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_IsActive(ib) || !g.N_MSRC.contains(ib)) continue;
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n)
      if (is_supply(n, ib)) m.Hsup_MSRC(n, ib) = moist_air().Cp_ref * m.Mass_Rate_MSRC(n, ib) * m.T_MSRC(n, ib);
  }
}

bool any_tc_unit() {
  const GridBlock& g = grid();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib)
    if (g.N_MSRC.contains(ib))
      for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n)
        if (ms().Control_MSRC(n, ib)) return true;
  return false;
}


double& exp_at(int r, int c) { return tc.TcExp[static_cast<std::size_t>((r - 1) + (tc.n + 1) * (c - 1))]; }
double& resp_at(int r, int u) { return tc.TcResp[static_cast<std::size_t>((r - 1) + (tc.n + 1) * (u - 1))]; }
double& J_at(int u, int c) { return tc.J[static_cast<std::size_t>((u - 1) + tc.n * (c - 1))]; }

double unit_return(const Unit& u) { return ms().TFace_MSRC(u.n, u.ib); }

void set_up(double tol) {
  const GridBlock& g = grid();
  tc.units.clear();
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Block_IsActive(ib) || !g.N_MSRC.contains(ib)) continue;
    for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n)
      if (is_tc_unit(n, ib)) tc.units.push_back({n, ib});
  }
  const int n = tc.n = static_cast<int>(tc.units.size());
  tc.kTc = 1;
  tc.NiiTc = 0;
  tc.TcPrev.assign(static_cast<std::size_t>(n), 0.0);
  tc.TcFix.assign(static_cast<std::size_t>(n), 0);
  tc.TcExp.assign(static_cast<std::size_t>((n + 1) * (n + 1)), 0.0);
  tc.TcResp.assign(static_cast<std::size_t>((n + 1) * n), 0.0);
  tc.J.assign(static_cast<std::size_t>(n * n), 0.0);
  tc.b0.assign(static_cast<std::size_t>(n), 0.0);
  tc.solution.assign(static_cast<std::size_t>(n), 0.0);
  MassSourceStore& m = ms();
  for (int u = 1; u <= n; ++u) {
    const Unit& unit = tc.units[static_cast<std::size_t>(u - 1)];
    tc.TcPrev[static_cast<std::size_t>(u - 1)] = unit_return(unit);
    exp_at(1, u) = m.T_MSRC(unit.n, unit.ib);
    for (int r = 2; r <= n; ++r) exp_at(r, u) = m.T_supply_MSRC(unit.n, unit.ib) + (r == u ? kExperimentStep : 0.0);
    exp_at(n + 1, u) = 0.0;  // the supply at T_ref
    resp_at(1, u) = unit_return(unit);
  }
  for (int r = 1; r <= n + 1; ++r) exp_at(r, n + 1) = 1.0;
  for (int u = 1; u <= n; ++u) {
    const Unit& unit = tc.units[static_cast<std::size_t>(u - 1)];
    set_supply(unit.n, unit.ib, exp_at(2, u));
  }
  task().TcState = 2;
  tc.TcError = tol;
}

// Every unit follows its linear law from now on.
void all_on_linear_laws() {
  for (std::size_t u = 0; u < tc.units.size(); ++u) {
    tc.TcFix[u] = 1;
    linear_law(tc.units[u].n, tc.units[u].ib);
  }
}

void report_singular() {
  console_line(" >>> TC alg: singular matrix; every unit follows its linear law");
}

// Step 6 and 7: the supply temperatures that meet the set-points, units out of range on their
// linear laws.
void solve_for_set_points() {
  const int n = tc.n;
  // The affine response model from the experiments.
  std::vector<double> inverse = tc.TcExp;
  if (!Invert_Dense(inverse, n + 1)) {
    report_singular();
    all_on_linear_laws();
    return;
  }
  for (int u = 1; u <= n; ++u)
    for (int r = 1; r <= n + 1; ++r) {
      double C = 0.0;
      for (int k = 1; k <= n + 1; ++k) C += inverse[static_cast<std::size_t>((r - 1) + (n + 1) * (k - 1))] * resp_at(k, u);
      if (r <= n) J_at(u, r) = C;
      else tc.b0[static_cast<std::size_t>(u - 1)] = C;
    }

  MassSourceStore& m = ms();
  bool first_pass = true, have_solution = false, fixed_one = true;
  while (fixed_one) {
    fixed_one = false;
    std::vector<double> A = tc.J, rhs(static_cast<std::size_t>(n));
    for (int u = 1; u <= n; ++u) {
      const Unit& unit = tc.units[static_cast<std::size_t>(u - 1)];
      const std::size_t ui = static_cast<std::size_t>(u - 1);
      if (tc.TcFix[ui]) {
        // The linear law Tsup = (Tr - Tret) s + Tsup0 as a row: s Tr - Tsup = s Tret - Tsup0.
        const double s = m.slope_MSRC(unit.n, unit.ib);
        for (int c = 1; c <= n; ++c) A[static_cast<std::size_t>((u - 1) + n * (c - 1))] *= s;
        A[static_cast<std::size_t>((u - 1) + n * (u - 1))] -= 1.0;
        rhs[ui] = s * (m.T_return_MSRC(unit.n, unit.ib) - tc.b0[ui]) - m.T_supply_MSRC(unit.n, unit.ib);
      } else {
        rhs[ui] = m.TControl_MSRC(unit.n, unit.ib) - tc.b0[ui];
      }
    }
    if (!Invert_Dense(A, n)) {
      if (first_pass) {
        report_singular();
        all_on_linear_laws();
        return;
      }
      // A repeated pass failed: every unit on its law, the previous pass's solution applied.
      std::fill(tc.TcFix.begin(), tc.TcFix.end(), 1);
      break;
    }
    for (int u = 1; u <= n; ++u) {
      double x = 0.0;
      for (int c = 1; c <= n; ++c) x += A[static_cast<std::size_t>((u - 1) + n * (c - 1))] * rhs[static_cast<std::size_t>(c - 1)];
      tc.solution[static_cast<std::size_t>(u - 1)] = x;
    }
    have_solution = true;
    first_pass = false;
    for (int u = 1; u <= n; ++u) {
      const std::size_t ui = static_cast<std::size_t>(u - 1);
      if (tc.TcFix[ui]) continue;
      const Unit& unit = tc.units[ui];
      const double set_point = m.TControl_MSRC(unit.n, unit.ib), x = tc.solution[ui];
      if (set_point - x > m.T_return_MSRC(unit.n, unit.ib) - m.T_supply_MSRC(unit.n, unit.ib) || x > set_point) {
        tc.TcFix[ui] = 1;
        fixed_one = true;
      }
    }
  }
  if (!have_solution) return;
  for (int u = 1; u <= n; ++u) {
    const Unit& unit = tc.units[static_cast<std::size_t>(u - 1)];
    set_supply(unit.n, unit.ib, tc.solution[static_cast<std::size_t>(u - 1)]);
  }
}

void iterate(double tol) {
  TaskParams& t = task();
  const int n = tc.n;
  if (tc.kTc != n + 1) {
    ++tc.NiiTc;
    double e = 0.0;
    for (int u = 0; u < n; ++u) {
      const Unit& unit = tc.units[static_cast<std::size_t>(u)];
      const double Tr = unit_return(unit);
      e += std::fabs(tc.TcPrev[static_cast<std::size_t>(u)] - Tr);
      tc.TcPrev[static_cast<std::size_t>(u)] = Tr;
      if (tc.TcFix[static_cast<std::size_t>(u)]) linear_law(unit.n, unit.ib);
    }
    const double mean = n > 0 ? e / n : 0.0;
    if ((mean <= 0.001 && tc.NiiTc < 3) || (mean > 0.001 && tc.NiiTc < 11)) {
      tc.TcError = tol;
      return;
    }
    console_line(TC_Line(tc.NiiTc, mean));
  }
  if (std::all_of(tc.TcFix.begin(), tc.TcFix.end(), [](char f) { return f != 0; })) {
    tc.TcError = 0.0;
    return;
  }
  MassSourceStore& m = ms();
  if (tc.kTc <= n) {
    // The present experiment has settled: record it and start the next.
    ++tc.kTc;
    tc.NiiTc = 0;
    tc.TcError = tol;
    for (int u = 1; u <= n; ++u) {
      const Unit& unit = tc.units[static_cast<std::size_t>(u - 1)];
      resp_at(tc.kTc, u) = unit_return(unit);
      if (!tc.TcFix[static_cast<std::size_t>(u - 1)]) {
        if (tc.kTc <= n) set_supply(unit.n, unit.ib, exp_at(tc.kTc + 1, u));
      } else {
        exp_at(tc.kTc, u) = m.T_MSRC(unit.n, unit.ib);  // its law moved it
      }
    }
    return;
  }
  if (tc.kTc != n + 1) {
    tc.TcError = 0.0;
    return;
  }
  tc.kTc = n + 2;
  tc.NiiTc = 0;
  tc.TcError = tol;
  solve_for_set_points();
  (void)t;
}

}  // namespace

double TcError() { return tc.TcError; }

std::string TC_Line(std::int32_t iterations, double mean_change) {
  return "  TC alg: Nii = " + textio::I(iterations, 3) + ",  T avr err = " + textio::E(mean_change, 10, 2);
}

void Solv_TC_Alg() {
  GridBlock& g = grid();
  const std::int32_t caller = g.CurBlock;
  inlet_face_temperatures();
  supplies();
  TaskParams& t = task();
  if (any_tc_unit()) {
    if (t.TcState == 0) {
      if (run_state().RunPass > 1 && Flow_ResidualMax() < t.ConvergPrec) {
        t.SolveFlow = false;  // the flow is frozen from now on
        t.TcState = 1;
      } else {
        tc.TcError = 0.0;
      }
    } else {
      tc.TcError = 0.0;
      const double tol = (1.0 + 3.0 * std::uniform_real_distribution<double>(0.0, 1.0)(tc.random)) * t.ConvergPrec;
      if (t.TcState == 1) set_up(tol);
      else iterate(tol);
    }
  }
  enthalpy_flows();
  g.CurBlock = caller;
  if (caller >= 1 && caller <= g.NBlocks) Select_Block(caller);
}

}  // namespace solver
