// Block dimension tables, element counts per block, maxima over blocks, face coordinates
// and metrics of every block, and the current-block view that Select_Block sets.
// Filled by the grid reader and the element counter at start-up; read by every kernel.
#pragma once

#include <cstdint>

#include "core/offset_vector.hpp"

namespace solver {

// Face coordinates and metrics of one block (x axis shown; y and z alike).
// x: -1..Ni+1 (0..Ni from the grid file); xc, dx, rdx: 0..Ni+1; dxc, rdxc: 0..Ni.
struct BlockMetrics {
  OffsetVector<double> x, y, z;
  OffsetVector<double> xc, yc, zc;
  OffsetVector<double> dx, dy, dz, rdx, rdy, rdz;
  OffsetVector<double> dxc, dyc, dzc, rdxc, rdyc, rdzc;
};

struct GridBlock {
  std::int32_t NBlocks = 0;

  // Per-block tables (block 1..NBlocks), created and zeroed by AllocateNumbers.
  BlockTable<std::int32_t> Ni, Nj, Nk, NWall;
  BlockTable<std::int32_t> N_VOLEL, N_FACEEL, N_TRIEL;
  BlockTable<std::int32_t> N_SOLID, N_POROUS, N_FAN, N_OPEN, N_VENT, N_PERF, N_PLATE, N_WALL, N_SYMM, N_CYCLIC,
      N_RADSRF, N_TRICELL, N_HOLE, N_HSRC, N_MSRC, N_SBDOUT, N_REGION, N_TEC, N_GRDBLK, N_BNDELEM;
  BlockTable<std::int32_t> N_VSOLID, N_DELPHI, N_STUBBLK;
  BlockTable<std::int32_t> N_Extra1, N_Extra2, N_Extra3, N_Extra4;  // the element input's four counters
  // Elements flagged as parts of a composite object (not listed as components of their own).
  BlockTable<std::int32_t> NInComposite;

  // Maxima and totals over blocks.
  std::int32_t MaxNi1 = 0, MaxNj1 = 0, MaxNk1 = 0, MaxN1 = 0;
  std::int32_t MaxN_VOLEL = 0, MaxN_FACEEL = 0, MaxN_TRIEL = 0;
  std::int32_t MaxN_SOLID = 0, MaxN_POROUS = 0, MaxN_FAN = 0, MaxN_OPEN = 0, MaxN_VENT = 0, MaxN_PERF = 0,
               MaxN_PLATE = 0, MaxN_WALL = 0, MaxN_SYMM = 0, MaxN_CYCLIC = 0, MaxN_RADSRF = 0, MaxN_TRICELL = 0,
               MaxN_HOLE = 0, MaxN_HSRC = 0, MaxN_MSRC = 0, MaxN_SBDOUT = 0, MaxN_REGION = 0, MaxN_TEC = 0,
               MaxN_GRDBLK = 0, MaxN_BNDELEM = 0, MaxN_VSOLID = 0, MaxN_DELPHI = 0, MaxN_STUBBLK = 0;
  std::int32_t MaxTableSize = 0, NSurfaces = 0, NStubBlocks = 0, NProbes = 0;
  bool HasMassSources = false;
  std::int32_t MainBlock = 1;

  // Geometry per block (1..NBlocks).
  BlockTable<BlockMetrics> metrics;
  // Array length of each block in the pools, (Ni+2)(Nj+2)(Nk+2).
  BlockTable<std::int64_t> BlockArrayLength;

  // Current-block view (Select_Block).
  std::int32_t CurBlock = 0;
  std::int32_t cNi = 0, cNj = 0, cNk = 0, cNWall = 0, Ni1 = 0, Nj1 = 0, Nk1 = 0, NCells = 0;
};

GridBlock& grid();
void reset_grid();

// Creates and zeroes the per-block tables for grid().NBlocks blocks.
void AllocateNumbers();
// Copies block ib's sizes into the current-block variables (does not change CurBlock).
void Select_Block(std::int32_t ib);

}  // namespace solver
