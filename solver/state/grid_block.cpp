#include "state/grid_block.hpp"

#include <new>

#include "errors/error_stop.hpp"

namespace solver {
namespace {
GridBlock grid_block;
}

GridBlock& grid() { return grid_block; }

void reset_grid() { grid_block = GridBlock{}; }

void AllocateNumbers() {
  Set_Label("Prg AllocateNumbers");
  GridBlock& g = grid_block;
  const long n = g.NBlocks > 0 ? g.NBlocks : 0;
  try {
    for (auto* table : {&g.Ni, &g.Nj, &g.Nk, &g.NWall, &g.N_VOLEL, &g.N_FACEEL, &g.N_TRIEL, &g.N_SOLID, &g.N_POROUS,
                        &g.N_FAN, &g.N_OPEN, &g.N_VENT, &g.N_PERF, &g.N_PLATE, &g.N_WALL, &g.N_SYMM, &g.N_CYCLIC,
                        &g.N_RADSRF, &g.N_TRICELL, &g.N_HOLE, &g.N_HSRC, &g.N_MSRC, &g.N_SBDOUT, &g.N_REGION,
                        &g.N_TEC, &g.N_GRDBLK, &g.N_BNDELEM, &g.N_VSOLID, &g.N_DELPHI, &g.N_STUBBLK, &g.N_Extra1,
                        &g.N_Extra2, &g.N_Extra3, &g.N_Extra4, &g.NInComposite})
      table->assign(1, n, 0);
    g.metrics.assign(1, n);
    g.BlockArrayLength.assign(1, n, 0);
  } catch (const std::bad_alloc&) {
    Error_Stop(42);
  }
}

void Select_Block(std::int32_t ib) {
  GridBlock& g = grid_block;
  g.cNi = g.Ni[ib];
  g.cNj = g.Nj[ib];
  g.cNk = g.Nk[ib];
  g.cNWall = g.NWall[ib];
  g.Ni1 = g.cNi + 1;
  g.Nj1 = g.cNj + 1;
  g.Nk1 = g.cNk + 1;
  g.NCells = (g.cNi + 2) * (g.cNj + 2) * (g.cNk + 2);
}

}  // namespace solver
