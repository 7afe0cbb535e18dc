#include "elements/zonal_lists.hpp"

#include "core/run_module.hpp"
#include <new>

#include "errors/error_stop.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {
RunModule<ZonalTables> tables;
}

ZonalTables& zonal() { return tables; }

void reset_zonal() { tables = ZonalTables{}; }

void Allocate_ZonalTables(std::int32_t nblocks) {
  const long n = nblocks > 0 ? nblocks : 0;
  try {
    tables.ZonalIfaces.assign(1, n);
    tables.ZonalIfacesOuter.assign(1, n);
    tables.ZonalCells.assign(1, n);
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  }
}

void AllocateGrdblks() {
  Set_Label("Sbr AllocateGrdblks");
  const GridBlock& g = grid();
  Allocate_ZonalTables(g.NBlocks);
  try {
    tables.GrdBlk.assign(1, static_cast<long>(g.NBlocks) + g.NStubBlocks);
    const std::int32_t nF = pools().nF;
    tables.ZonalExchFlag.assign(1, nF, 0);
    auto flag = [&](DoubleArray a) {
      if (pools().has_zero && Array_Number(a) == Array_Number(DoubleArray::zero)) return;  // not in this run
      const std::int32_t n = Array_Number(a);
      if (n >= 1 && n <= nF) tables.ZonalExchFlag[n] = -1;
    };
    const TaskParams& t = task();
    flag(DoubleArray::rho);
    flag(DoubleArray::mu_GAS);
    flag(DoubleArray::mu);
    if (!t.Only_Heat) flag(DoubleArray::p);
    if (has_transport_turbulence(t.turb_model())) flag(DoubleArray::tu);
    if (!t.Only_Dyn) {
      flag(DoubleArray::lam_lin_X);
      flag(DoubleArray::lam_lin_Y);
      flag(DoubleArray::lam_lin_Z);
    }
  } catch (const std::bad_alloc&) {
    Stop_NotEnoughRam();
  }
}

bool Is_BlockPassive() {
  const std::int32_t b = grid().CurBlock;
  const bool passive_record = tables.GrdBlk.contains(b) && tables.GrdBlk[b].grid_type() == GridType::passive;
  switch (task().SolvePass) {
    case 1: return passive_record;
    case 2: return !passive_record;
    default: return false;
  }
}

}  // namespace solver
