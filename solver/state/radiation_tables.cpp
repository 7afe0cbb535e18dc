#include "state/radiation_tables.hpp"

#include "core/run_module.hpp"
#include <new>

#include "errors/error_stop.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
RunModule<RadiationTables> radiation_data;
}

RadiationTables& radiation_tables() { return radiation_data; }
void reset_radiation_tables() { radiation_data = RadiationTables{}; }

void AllocateRadsrfs() {
  Set_Label("Sbr AllocateRadsrfs");
  const GridBlock& g = grid();
  RadiationTables& r = radiation_data;
  r.nRad = 0;
  r.nRadH = 0;
  for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
    r.nRad += g.N_RADSRF[ib];
    r.nRadH += g.N_RADSRF[ib] + 2 * g.N_HOLE[ib];
  }
  const double level4 = task().T_level * task().T_level * task().T_level * task().T_level;
  try {
    r.RadBlockValues.assign(static_cast<std::size_t>(g.MaxN_RADSRF > 0 ? g.MaxN_RADSRF : 0) *
                                static_cast<std::size_t>(g.NBlocks > 0 ? g.NBlocks : 0),
                            0.0);
    r.ViewFactorMatrix.assign(r.nRadH, 0.0);
    r.RadMatrix.assign(r.nRad, 0.0);
    r.RadT4.assign(1, r.nRad, level4);
    r.RadArea.assign(1, r.nRad, 0.0);
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  } catch (const std::length_error&) {
    Stop_NotEnoughRam();
  }
}

}  // namespace solver
