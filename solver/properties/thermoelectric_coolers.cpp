#include "properties/thermoelectric_coolers.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/run_module.hpp"
#include "elements/coolers.hpp"
#include "elements/element_lists.hpp"
#include "elements/table_lookup.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/wall_table.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/thermal_elements.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<CoolerPassState> pass_state;

constexpr double kEps = 2e-14;
constexpr double kFirstProbe = 0.2, kSecondProbe = 0.3, kThirdProbe = 0.4;  // A

// Face sums and properties of cooler n: the first steps of every evaluation.
struct CoolerFaces {
  double Qcold = 0.0, TL = 0.0, TH = 0.0;
  double lam = 0.0, alpha = 0.0, rho = 0.0;  // at the mean face temperature
};

CoolerFaces cooler_faces(std::int32_t n, std::int32_t ib, ConstPoolView qx, ConstPoolView qy, ConstPoolView qz,
                         bool add_reference) {
  CoolerStore& c = coolers();
  const VolElem& box = VolElemList(c.iVol_TEC(n, ib), ib);
  const int cold = c.nrmCold_TEC(n, ib), d = std::abs(cold);
  const int lo[3] = {box.iBeg, box.jBeg, box.kBeg}, hi[3] = {box.iEnd, box.jEnd, box.kEnd};
  const int a = d % 3 + 1, b = (d + 1) % 3 + 1;
  const auto& wa = Widths_Along(ib, a);
  const auto& wb = Widths_Along(ib, b);
  const ConstPoolView& q = d == 1 ? qx : d == 2 ? qy : qz;
  const int cold_face = cold > 0 ? hi[d - 1] : lo[d - 1] - 1;
  CoolerFaces f;
  double S = 0.0;
  for (int jb = lo[b - 1]; jb <= hi[b - 1]; ++jb)
    for (int ja = lo[a - 1]; ja <= hi[a - 1]; ++ja) {
      const double area = wa[ja] * wb[jb];
      const CellIndex fc = Cell_Of(d, cold_face, ja, jb);
      const CellIndex first = Cell_Of(d, lo[d - 1], ja, jb), last = Cell_Of(d, hi[d - 1], ja, jb);
      S += area;
      f.Qcold += static_cast<double>(q(fc.i, fc.j, fc.k)) * area;
      f.TL += Get_Tw(first.i, first.j, first.k, 2 * (d - 1)) * area;
      f.TH += Get_Tw(last.i, last.j, last.k, 2 * (d - 1) + 1) * area;
    }
  if (S > 0.0) f.TL /= S, f.TH /= S;
  if (add_reference) {
    f.TL += task().T_ref;
    f.TH += task().T_ref;
  }
  const double Tm = 0.5 * (f.TL + f.TH);
  f.lam = Interp_Table(c.lam_TEC, c.NlamTbl_TEC(n, ib), n, ib, Tm);
  f.alpha = Interp_Table(c.Seebeck_TEC, c.NSeebeckTbl_TEC(n, ib), n, ib, Tm);
  f.rho = Interp_Table(c.ElRes_TEC, c.NElResTbl_TEC(n, ib), n, ib, Tm);
  return f;
}

// Current of voltage mode: the applied voltage less the Seebeck back-voltage over the couples'
// electrical resistance.
double voltage_current(std::int32_t n, std::int32_t ib, const CoolerFaces& f) {
  const CoolerStore& c = coolers();
  const double N = c.NCouples_TEC(n, ib), G = c.GFactor_TEC(n, ib);
  return (c.V_TEC(n, ib) / (2.0 * N) - std::fabs(f.TH - f.TL) * f.alpha) * G / f.rho;
}

struct HeatTerms {
  double joule = 0.0, cold = 0.0, hot = 0.0;
};

HeatTerms heat_terms(std::int32_t n, std::int32_t ib, const CoolerFaces& f, double Tc, double Th, double I) {
  const CoolerStore& c = coolers();
  const double N2 = 2.0 * c.NCouples_TEC(n, ib), G = c.GFactor_TEC(n, ib);
  return {N2 / G * f.rho * I * I, -(N2 * f.alpha) * Tc * I, (N2 * f.alpha) * Th * I};
}

[[noreturn]] void unachievable(std::int32_t n, std::int32_t ib) {
  const CoolerStore& c = coolers();
  const std::string name(textio::trim_right(VolElemList(c.iVol_TEC(n, ib), ib).name.view()));
  console_line("");
  console_line("  Specified Cold Side Temperature (" + textio::F(c.TDesired_TEC(n, ib), 7, 2) + " K) for TEC \"" + name +
               "\" is unachievable.");
  Error_Stop(0);
  std::abort();  // Error_Stop(0) does not return
}

// The fitted current that brings the cold face to the target (stored probes 1..3), or the
// failure of the fit.
enum class Fit { ok, singular };
Fit fit_current(std::int32_t n, std::int32_t ib) {
  CoolerStore& c = coolers();
  std::vector<double> m(9);
  for (int r = 0; r < 3; ++r) {
    const double I = c.startI_TEC(r + 1, n, ib);
    m[static_cast<std::size_t>(r)] = I * I, m[static_cast<std::size_t>(r + 3)] = I, m[static_cast<std::size_t>(r + 6)] = 1.0;
  }
  if (Solve_Dense_Small(m, 3) != 0) return Fit::singular;
  double coef[3];
  for (int r = 0; r < 3; ++r) {
    coef[r] = 0.0;
    for (int k = 0; k < 3; ++k) coef[r] += m[static_cast<std::size_t>(r + 3 * k)] * c.startT_TEC(k + 1, n, ib);
    c.fitCoef_TEC(r + 1, n, ib) = coef[r];
  }
  const double A = coef[0], B = coef[1], C = coef[2], TD = c.TDesired_TEC(n, ib);
  double I;
  if (std::fabs(A) > kEps) {
    const double D = B * B - 4.0 * A * (C - TD);
    if (D <= 0.0) unachievable(n, ib);
    I = -(B + std::sqrt(D)) / (2.0 * A);
    if (!(I > 0.1)) I = (std::sqrt(D) - B) / (2.0 * A);
  } else if (std::fabs(B) > kEps) {
    I = (TD - C) / B;  // the probes lie on a line
  } else {
    unachievable(n, ib);  // the current does not move the cold face
  }
  c.I_TEC(n, ib) = I;
  return Fit::ok;
}

void step_cooler(std::int32_t n, std::int32_t ib, ConstPoolView qx, ConstPoolView qy, ConstPoolView qz) {
  CoolerStore& c = coolers();
  const TaskParams& t = task();
  if (c.type_TEC(n, ib) == 1 && c.stage_TEC(n, ib) == 0) {
    c.stage_TEC(n, ib) = 1;
    c.type_TEC(n, ib) = 2;
    c.I_TEC(n, ib) = kFirstProbe;
  }
  const CoolerFaces f = cooler_faces(n, ib, qx, qy, qz, true);
  c.Qcold_TEC(n, ib) = f.Qcold;
  if (c.type_TEC(n, ib) == 3) c.I_TEC(n, ib) = voltage_current(n, ib, f);
  Tec_SetSolidLam(n, ib, f.lam);
  const bool cold_high = c.nrmCold_TEC(n, ib) > 0;
  const double Tc = cold_high ? f.TH : f.TL, Th = cold_high ? f.TL : f.TH;

  double E = 0.0;
  if (c.type_TEC(n, ib) == 1) {
    const double TD = c.TDesired_TEC(n, ib), N = c.NCouples_TEC(n, ib), G = c.GFactor_TEC(n, ib);
    const double reach = (f.alpha * TD) * (f.alpha * TD) - 2.0 * (f.rho / G) * (f.Qcold / (2.0 * N) + f.lam * G * (Th - TD));
    if (reach < 0.0) {
      if (c.nFail_TEC(n, ib) < 3) ++c.nFail_TEC(n, ib);
      else unachievable(n, ib);
    }
    const double I = c.I_TEC(n, ib), Iprev = c.Iprev_TEC(n, ib), Tprev = c.Tcold_TEC(n, ib);
    const double dI = std::fabs(Tc - Tprev) > kEps ? 0.5 * (I - Iprev) / (Tc - Tprev) * (TD - Tc) : 0.0;
    c.Iprev_TEC(n, ib) = I;
    c.I_TEC(n, ib) = I + dI;
    E = std::fabs(TD - t.T_ref) > kEps ? std::fabs(TD - Tc) / std::fabs(TD - t.T_ref) : std::fabs(TD - Tc);
  }

  const HeatTerms h = heat_terms(n, ib, f, Tc, Th, c.I_TEC(n, ib));
  if (c.type_TEC(n, ib) == 2 || c.type_TEC(n, ib) == 3) {
    E = std::max({std::fabs(h.joule - c.QJoule_TEC(n, ib)), std::fabs(h.cold - c.QPeltCold_TEC(n, ib)),
                  std::fabs(h.hot - c.QPeltHot_TEC(n, ib))});
    const double scale = std::max({std::fabs(h.joule), std::fabs(h.cold), std::fabs(h.hot)});
    if (scale > kEps) E /= scale;
  }
  c.QJoule_TEC(n, ib) = h.joule;
  c.QPeltCold_TEC(n, ib) = h.cold;
  c.QPeltHot_TEC(n, ib) = h.hot;
  c.Thot_TEC(n, ib) = Th;

  // Probing of target mode: each probe is taken once the field has settled at its current.
  const std::int32_t probe = c.stage_TEC(n, ib);
  if (probe < 1 || probe > 4) {
    c.Tcold_TEC(n, ib) = Tc;
  } else if (!(E < t.ConvergPrec && run_state().RunPass >= 6)) {
    c.Tcold_TEC(n, ib) = Tc;
    E = 1.0 - 0.2 * probe;
  } else {
    c.startT_TEC(probe, n, ib) = Tc;
    c.startI_TEC(probe, n, ib) = c.I_TEC(n, ib);
    const std::int32_t next = probe + 1;
    c.stage_TEC(n, ib) = next;
    E = 1.0 - 0.2 * probe;
    if (next == 2 || next == 3) {
      c.Tcold_TEC(n, ib) = Tc;
      c.I_TEC(n, ib) = next == 2 ? kSecondProbe : kThirdProbe;
    } else if (next == 4) {
      c.Tcold_TEC(n, ib) = Tc;
      if (fit_current(n, ib) == Fit::singular) {
        // Probes lost to a restart taken while probing: start probing again.
        c.stage_TEC(n, ib) = 1;
        c.I_TEC(n, ib) = kFirstProbe;
        for (int k = 1; k <= 4; ++k) c.startI_TEC(k, n, ib) = c.startT_TEC(k, n, ib) = 0.0;
        E = 0.8;
      }
    } else {
      c.type_TEC(n, ib) = 1;
      c.Iprev_TEC(n, ib) = c.startI_TEC(1, n, ib);
      c.Tcold_TEC(n, ib) = c.startT_TEC(1, n, ib);
    }
  }
  pass_state.TecChange = std::max(pass_state.TecChange, E);
}

}  // namespace

CoolerPassState& cooler_pass() { return pass_state; }

CoolerEvaluation Evaluate_TEC(std::int32_t n, ConstPoolView qx, ConstPoolView qy, ConstPoolView qz, bool add_reference) {
  const std::int32_t ib = grid().CurBlock;
  const CoolerStore& c = coolers();
  const CoolerFaces f = cooler_faces(n, ib, qx, qy, qz, add_reference);
  CoolerEvaluation e;
  e.Qcold = f.Qcold;
  const bool cold_high = c.nrmCold_TEC(n, ib) > 0;
  e.Tcold = cold_high ? f.TH : f.TL;
  e.Thot = cold_high ? f.TL : f.TH;
  e.I = c.type_TEC(n, ib) == 3 ? voltage_current(n, ib, f) : c.I_TEC(n, ib);
  const HeatTerms h = heat_terms(n, ib, f, e.Tcold, e.Thot, e.I);
  e.QJoule = h.joule, e.QcPelt = h.cold, e.QhPelt = h.hot;
  return e;
}

void Calc_TEC(ConstPoolView qx, ConstPoolView qy, ConstPoolView qz) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (!task().heat_state()) return;
  if (ib == 1) pass_state.TecChange = 0.0;
  const std::int32_t count = g.N_TEC.contains(ib) ? g.N_TEC[ib] : 0;
  for (std::int32_t n = 1; n <= count; ++n) step_cooler(n, ib, qx, qy, qz);
}

void Calc_TEC() {
  Calc_TEC(Field(DoubleArray::cond_X), Field(DoubleArray::cond_Y), Field(DoubleArray::cond_Z));
}

int Solve_Dense_Small(std::vector<double>& a, int n) {
  const auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>((i - 1) + n * (j - 1))]; };
  int info = 0;
  for (int k = 1; k <= n - 1; ++k) {
    if (std::fabs(at(k, k)) <= 1e-6) {
      info = k;
      continue;
    }
    for (int i = k + 1; i <= n; ++i) at(i, k) = -at(i, k) / at(k, k);
    for (int j = k + 1; j <= n; ++j)
      for (int i = k + 1; i <= n; ++i) at(i, j) += at(k, j) * at(i, k);
  }
  if (at(n, n) == 0.0) info = n;
  if (info != 0) {
    console_line(" >>> ERROR!!! Matrix is singular!");
    return info;
  }
  // Inverse of U in place, then of the unit lower factor from the right.
  for (int k = 1; k <= n; ++k) {
    at(k, k) = 1.0 / at(k, k);
    for (int i = 1; i < k; ++i) at(i, k) *= -at(k, k);
    for (int j = k + 1; j <= n; ++j) {
      const double t = at(k, j);
      at(k, j) = 0.0;
      for (int i = 1; i <= k; ++i) at(i, j) += t * at(i, k);
    }
  }
  std::vector<double> work(static_cast<std::size_t>(n));
  for (int k = n - 1; k >= 1; --k) {
    for (int i = k + 1; i <= n; ++i) {
      work[static_cast<std::size_t>(i - 1)] = at(i, k);
      at(i, k) = 0.0;
    }
    for (int j = k + 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) at(i, k) += work[static_cast<std::size_t>(j - 1)] * at(i, j);
  }
  return info;
}

}  // namespace solver
