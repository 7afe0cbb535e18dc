// Run settings that follow from the elements read: fan relaxation, swirl in laminar flow,
// thermal control, the convergence mode and the heat solver's limits.
#include <algorithm>
#include <cmath>

#include "element-input/element_input.hpp"
#include "element-input/get_elms.hpp"
#include "element-input/input_state.hpp"
#include "elements/fans.hpp"
#include "elements/heat_sources.hpp"
#include "elements/mass_sources.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver::element_input {

void Derive_RunSettings() {
  auto& g = grid();
  auto& t = task();
  auto& s = input_state();
  auto& f = fans();
  const std::int32_t points_capacity = table_capacity();

  std::int32_t max_points = 0;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    for (std::int32_t i = 1; i <= g.N_FAN[b] && i <= g.MaxN_FAN; ++i) max_points = std::max(max_points, f.Num_p_Q(i, b));
  if (max_points == 1) t.Demp_Fan = 1.0;

  s.FanSwirlLaminar = false;
  int result_mode = g.MaxN_MSRC != 0 ? 2 : 1;
  s.TCtrl_Switch = false;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    for (std::int32_t i = 1; i <= g.N_FAN[b] && i <= g.MaxN_FAN; ++i) {
      double flow = 0;
      if (f.type_FAN(i, b) == 1) {
        flow = f.velocity_FAN(i, b);
      } else {
        const std::int32_t points = std::min(f.Num_p_Q(i, b), points_capacity);
        for (std::int32_t k = 1; k <= points; ++k) flow = std::max(flow, std::abs(f.Table_FAN(i, 2, k, b)));
      }
      if (!f.failed_FAN(i, b)) result_mode = 2;
      if (!is_turbulent(t.turb_model()) && flow < 1e-6 && std::abs(f.omega_FAN(i, b)) > 0) {
        s.FanSwirlLaminar = true;
        break;
      }
    }
  }
  auto& m = mass_sources();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    for (std::int32_t i = 1; i <= g.N_MSRC[b] && i <= g.MaxN_MSRC; ++i)
      if (m.Control_MSRC(i, b)) s.TCtrl_Switch = true;

  if (t.ConvMode == 1 && result_mode == 2) {
    s.FlowTolIter = 50;
  } else {
    s.FlowTolIter = 0;
    if (t.ConvMode == 0) t.ConvMode = result_mode;
  }
  if (!t.Only_Dyn) {
    if (t.ConvMode == 1) t.set_sol_state(SolutionState::heat_on);
    else if (s.LastGrdBlk == 1 || t.Only_Heat) t.set_sol_state(SolutionState::flow_and_heat);
  }
  s.BicgIterLimit = 400;
  for (std::int32_t b = 1; b <= g.NBlocks; ++b)
    if (N_SolidType3(b) > 0) t.autoHeat = true;
  g.CurBlock = g.NBlocks > 0 ? g.NBlocks + 1 : 1;
}

}  // namespace solver::element_input

namespace solver {

void get_Elms() { element_input::get_Elms(); }

bool Has_TcElements() {
  using element_input::input_state;
  const auto& g = grid();
  if (input_state().TCtrl_Switch) return true;
  const auto& h = heat_sources();
  for (std::int32_t b = 1; b <= g.NBlocks; ++b) {
    if (g.N_TEC[b] > 0) return true;
    for (std::int32_t i = 1; i <= g.N_HSRC[b] && i <= g.MaxN_HSRC; ++i)
      if (h.type_HSRC(i, b) >= 2 && h.type_HSRC(i, b) <= 4) return true;
  }
  return false;
}

std::int32_t Failed_EnclosureFans() { return element_input::input_state().N_FailedEnclosureFAN; }

}  // namespace solver
