#include "properties/gas_state.hpp"

#include <cmath>

#include "codes/code_word.hpp"
#include "core/numeric_constants.hpp"
#include "core/run_module.hpp"
#include "elements/fans.hpp"
#include "elements/mass_sources.hpp"
#include "elements/openings.hpp"
#include "elements/porous.hpp"
#include "elements/regions.hpp"
#include "elements/vents.hpp"
#include "marking/marking_data.hpp"
#include "media/medium_properties.hpp"
#include "media/moist_air.hpp"
#include "properties/face_rect.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

RunModule<GasState> state;

// Outside gauge pressure and temperature of block 1's reference opening (0, 0 when there is
// none or it is a fan that still works or lies inside).
void reference_outside(double& pe, double& te) {
  pe = te = 0.0;
  const GridBlock& g = grid();
  const std::int32_t e = state.RefOpening;
  if (e < 1 || e > g.N_FACEEL[1]) return;
  const FaceElem& f = FaceElemList(e, 1);
  if (f.kind == kFaceOpen) {
    pe = opens().pOut_OPEN(f.elem, 1), te = opens().thOut_OPEN(f.elem, 1);
  } else if (f.kind == kFaceVent) {
    pe = vents().pOut_VENT(f.elem, 1), te = vents().thOut_VENT(f.elem, 1);
  } else if (f.kind == kFaceFan && fans().isEncl_FAN(f.elem, 1) && fans().failed_FAN(f.elem, 1)) {
    pe = fans().pOut_FAN(f.elem, 1), te = fans().thOut_FAN(f.elem, 1);
  }
}

}  // namespace

GasState& gas_state() { return state; }

bool Domain_IsClosed() { return marking().EnclosureSealed; }

double Sum_VolOverT() {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[g.CurBlock];
  const auto cell = IntField(IntArray::idCell);
  const auto th = Field(DoubleArray::th);
  const double T_ref = task().T_ref;
  double sum = 0.0;
  for (int k = 1; k <= g.cNk; ++k)
    for (int j = 1; j <= g.cNj; ++j)
      for (int i = 1; i <= g.cNi; ++i) {
        const std::int32_t word = cell(i, j, k), kind = Code_Kind(word);
        if (kind != kCellFluid && kind != kCellPorous) continue;
        if (Find_Region(i, j, k) != 0) continue;
        double V = m.dx[i] * m.dy[j] * m.dz[k];
        if (kind == kCellPorous) V *= porous().kpp_POROUS(Code_Index(word), g.CurBlock);
        sum += V / (T_ref + static_cast<double>(th(i, j, k)));
      }
  return sum;
}

double Block_MassOutflow() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const auto rho = Field(DoubleArray::rho);
  double out = 0.0;
  if (ib == 1) {
    for (int axis = 1; axis <= 3; ++axis) {
      const auto vel = Field(Velocity_Along(axis));
      const int n = Cells_Along(ib, axis);
      FaceElem side;
      side.orient = axis, side.aMin = 1, side.aMax = Cells_Along(ib, axis % 3 + 1), side.bMin = 1,
      side.bMax = Cells_Along(ib, (axis + 1) % 3 + 1);
      for (const int s : {-1, 1}) {
        // Upwind density: the inner cell's for an outflow, the ghost cell's (the inflow density)
        // otherwise.
        const int face = s < 0 ? 0 : n, inner = s < 0 ? 1 : n, ghost = s < 0 ? 0 : n + 1;
        For_FaceRect(side, [&](int a, int b, double area) {
          const CellIndex f = Cell_Of(axis, face, a, b);
          const double flux = s * static_cast<double>(vel(f.i, f.j, f.k)) * area;
          const CellIndex up = Cell_Of(axis, flux > 0 ? inner : ghost, a, b);
          out += flux * static_cast<double>(rho(up.i, up.j, up.k));
        });
      }
    }
  }
  MassSourceStore& ms = mass_sources();
  for (std::int32_t n = 1; n <= g.N_MSRC[ib]; ++n) {
    const FaceElem& fe = FaceElemList(ms.iFace_MSRC(n, ib), ib);
    const int s = ms.Side_MSRC(n, ib) < 0 ? -1 : 1;
    const int axis = Face_Axis(fe);
    const auto vel = Field(Velocity_Along(axis));
    const int injected = s > 0 ? fe.plane + 1 : fe.plane;
    For_FaceRect(fe, [&](int a, int b, double area) {
      const CellIndex f = Cell_Of(axis, fe.plane, a, b);
      const double flow = s * static_cast<double>(vel(f.i, f.j, f.k)) * area;
      const CellIndex c = Cell_Of(axis, injected, a, b);
      const double density = flow > 0 ? ms.rho_MSRC(n, ib) : static_cast<double>(rho(c.i, c.j, c.k));
      out -= flow * density;
    });
  }
  return out;
}

void Calc_GasPressure() {
  TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const bool last = ib == g.MainBlock;
  if (t.medium() != MediumType::gas) {
    t.P_gas_rate = 0.0;
    t.Rho_mean = t.Rho_ref;
    return;
  }
  if (ib == 1) state.VolOverT = 0.0;
  state.VolOverT += Sum_VolOverT();
  if (state.GasPressFirst) {
    if (last) {
      state.VolOverT_0 = state.VolOverT;
      state.GasPressFirst = false;
    }
    return;
  }
  if (last && std::fabs(state.VolOverT) < TinyReal) return;
  const bool closed = Domain_IsClosed();
  if (t.steady) {
    if (!last) return;
    if (closed) {
      t.P_gas = t.P_gas0 * state.VolOverT_0 / state.VolOverT;
      t.P_gas_rate = 0.0;
    }
    Calc_MoistAir();
    return;
  }
  if (closed) {
    if (ib == 1) state.MassOut = 0.0;
    state.MassOut += Block_MassOutflow();
    if (!last) return;
    const double step = t.Tau;
    const double next = t.P_gas * state.VolOverT_0 / state.VolOverT -
                        kGasConstant * state.MassOut * step / (state.VolOverT * Main_GasMolarMass());
    state.VolOverT_0 = state.VolOverT;
    t.P_gas_rate = step > 0.0 ? (next - t.P_gas) / step : 0.0;
    t.P_gas = next;
    Calc_MoistAir();
    return;
  }
  if (ib == 1) {
    double pe = 0.0, te = 0.0;
    reference_outside(pe, te);
    t.Rho_mean = (t.P_gas + pe) * Main_GasMolarMass() / (kGasConstant * Max_Running(t.T_ref + te));
    t.P_gas_rate = t.Tau > 0.0 ? pe / t.Tau : 0.0;
    t.P_gas += pe;
  }
  if (last) Calc_MoistAir();
}

}  // namespace solver
