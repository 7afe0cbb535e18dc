// Rad_ViewFactors: the once-per-run set-up of radiation model 2.
#include <vector>

#include "errors/console.hpp"
#include "radiation/rad_surfaces.hpp"
#include "radiation/radiation.hpp"
#include "radiation/radiation_matrix.hpp"
#include "radiation/radiation_state.hpp"
#include "radiation/radiosity.hpp"
#include "radiation/view_factors.hpp"
#include "state/grid_block.hpp"
#include "state/radiation_tables.hpp"
#include "state/run_state.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// Surface means of T^4 from the present wall temperatures, block by block.
void surface_means() {
  GridBlock& g = grid();
  const std::int32_t current = g.CurBlock;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    if (!Rad_BlockActive(ib)) continue;
    g.CurBlock = ib;
    Select_Block(ib);
    Rad_SurfT4(IntField(IntArray::idFaceX, ib), IntField(IntArray::idFaceY, ib), IntField(IntArray::idFaceZ, ib));
  }
  g.CurBlock = current;
  if (current >= 1 && current <= g.NBlocks) Select_Block(current);
}

}  // namespace

void Rad_ViewFactors(RadStopPoll stop_requested) {
  Rad_CheckPassiveBlocks();
  RadiationTables& r = radiation_tables();
  RadiationState& state = radiation_state();
  const std::int32_t np = r.nRad, nt = r.nRadH;
  const std::vector<RadPatch> sources = Rad_Sources();

  // Areas of every index, emissivities of the surfaces.
  std::vector<double> area(static_cast<std::size_t>(nt) + 1, 0.0);
  state.emissivity.assign(static_cast<std::size_t>(np), 1.0);
  state.mean_gain.assign(static_cast<std::size_t>(np), 0.0);
  for (const RadPatch& p : sources) {
    area[static_cast<std::size_t>(p.index)] = p.rect.area();
    if (p.kind != kFaceRadsrf) continue;
    r.RadArea[p.index] = p.rect.area();
    state.emissivity[static_cast<std::size_t>(p.index - 1)] = r.block_value(p.elem, p.ib, grid().MaxN_RADSRF);
  }

  if (!task().NewViewFactors) {
    // A restart supplied the radiation matrix: only the surface means are needed.
    surface_means();
    console_line("  Calculation Rad Matrix completed.");
    console_line("");
    return;
  }

  SquareMatrix& F = r.ViewFactorMatrix;
  F.assign(nt, 0.0);
  if (!Rad_ExchangeAreas(sources, Rad_Targets(), Rad_PlaneMargin(), stop_requested, F)) {
    run_state().ViewFactorStopped = 1;
    return;
  }
  Rad_ExchangeToViewFactors(F, area);
  Rad_ScaleViewFactorRows(F, np);
  state.view_factors_known = true;
  Rad_BuildMatrix(F, state.emissivity, r.RadMatrix);
  console_line("  Calculation ViewFactors completed.");
  console_line("");
}

}  // namespace solver
