// Per-block lists of the zonal interfaces between blocks of different resolution:
// ZonalIfaces / ZonalIfacesOuter (face entries with their connections to neighbour cells)
// and ZonalCells (overlap, cell and face links of the per-iteration exchange).
// Created empty at start-up (Allocate_ZonalTables); filled by Zonal_Interfaces and
// Build_ZonalCells; read by the solvers, the flow and heat steps and the exchange.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"
#include "state/model_codes.hpp"

namespace solver {

// One face of a block that lies against another block.
struct ZonalFace {
  std::int32_t i = 0, j = 0, k = 0;  // own cell against the interface
  std::int32_t count = 0;            // number of connections (at least 1)
  std::int32_t first = 0;            // first connection, counted from 1
  std::int32_t axisCode = 0;         // kAxisCodeX / Y / Z
  std::int32_t side = 0;             // -1: interface is the cell's high face; +1: its low face
  std::int32_t role = 0;             // 1: own block nested; 2: own block is the parent
  std::int32_t nbCellCode = 0;       // idCell word of the last connection's cell
  std::int32_t nbFaceCode = 0;       // that cell's face word toward the interface
  std::int32_t flags = 0;            // bit 0 set: readers skip the entry
};

// One neighbour cell overlapped by a zonal face.
struct ZonalConn {
  std::int32_t nb = 0;               // neighbour block
  std::int32_t i = 0, j = 0, k = 0;  // neighbour cell
  double weight = 0;                 // shared area / own face area
  double coef1 = 0, coef2 = 0;       // coupling coefficients stored by the assemblies (coef2: heat)
};

struct ZonalIfaceList {
  std::int32_t nFaces = 0;
  std::int32_t nConn = 0;
  std::vector<ZonalFace> faces;  // faces[f - 1] is entry f
  std::vector<ZonalConn> conns;  // conns[c - 1] is connection c

  ZonalFace& face(std::int32_t f) { return faces[static_cast<std::size_t>(f - 1)]; }
  const ZonalFace& face(std::int32_t f) const { return faces[static_cast<std::size_t>(f - 1)]; }
  ZonalConn& conn(std::int32_t c) { return conns[static_cast<std::size_t>(c - 1)]; }
  const ZonalConn& conn(std::int32_t c) const { return conns[static_cast<std::size_t>(c - 1)]; }
};

// A cell of a nested block's overlap layer and the cell of another block at the same place.
struct OverlapLink {
  std::int32_t axisCode = 0;
  std::int32_t sign = 0;  // +1 on a low side, -1 on a high side
  std::int32_t i = 0, j = 0, k = 0;
  std::int32_t nb = 0;
  std::int32_t inb = 0, jnb = 0, knb = 0;
};

// A target cell that takes interpolated values of a neighbour block every iteration.
struct ZonalLink {
  std::int64_t nbPos = 0;      // face links: position of the neighbour's velocity array
  std::int32_t axisCode = 0;
  std::int32_t sign = 0;       // own cell used for blending = target moved by sign along the axis
  std::int32_t i = 0, j = 0, k = 0;
  std::int32_t nb = 0;         // 0: empty entry
  std::int32_t arrayNo = 0;    // face links: double-pool array number of u, v or w
  std::int32_t noBlend = 0;    // face links: non-zero stores the interpolated value unblended
  std::array<std::int32_t, 6> boxA{};  // i1, i2, j1, j2, k1, k2 in block nb
  std::array<std::int32_t, 6> boxB{};
  std::array<double, 3> pointA{};
  std::array<double, 3> pointB{};
  double wOwn = 0;
  double wNb = 0;
};

struct ZonalCellList {
  std::int32_t nOverlap = 0;
  std::int32_t nCellLinks = 0;
  std::int32_t nFaceLinks = 0;
  std::vector<OverlapLink> overlap;   // list 0
  std::vector<ZonalLink> cellLinks;   // list 1
  std::vector<ZonalLink> faceLinks;   // list 2
};

// Where a block lies: records 1..NBlocks by block number, then one per stub block.
struct GrdBlkRecord {
  std::int32_t parent = 0;  // 0 for block 1
  std::int32_t iMin = 0, iMax = 0, jMin = 0, jMax = 0, kMin = 0, kMax = 0;  // box in parent cells
  std::int32_t gType = 0;   // GridType as stored: 1 zonal block, 2 passive block, 3 stub record
  std::int32_t extra = 0;   // stub record: the block on its far side
  GridType grid_type() const { return as_grid_type(gType); }
};

struct ZonalTables {
  OffsetVector<GrdBlkRecord> GrdBlk;          // 1..NBlocks + NStubBlocks
  OffsetVector<std::int32_t> ZonalExchFlag;   // per double-pool array 1..nF: -1 when exchanged
  BlockTable<ZonalIfaceList> ZonalIfaces;       // interface at the inner edge of overlap layers
  BlockTable<ZonalIfaceList> ZonalIfacesOuter;  // interface at the nested blocks' outer cells
  BlockTable<ZonalCellList> ZonalCells;
};

ZonalTables& zonal();
void reset_zonal();
// One empty record per block in each table.
void Allocate_ZonalTables(std::int32_t nblocks);
// Start-up allocation of the zonal tables, the grid-block records (all words 0) and the
// exchange flags of the double-pool arrays; stops with the not-enough-RAM text on failure.
void AllocateGrdblks();
// True when the current block counts as passive: its record has type 2 while SolvePass is 1,
// or any other type while SolvePass is 2.
bool Is_BlockPassive();
// Record of block or stub record m.
inline GrdBlkRecord& Block_Record(std::int32_t m) { return zonal().GrdBlk[m]; }

}  // namespace solver
