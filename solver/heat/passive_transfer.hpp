// Transfer of block 1's solution into the passive blocks (local grids laid over block 1 that
// the run does not solve), a step of the heat solve. Owns no data: it pairs the twin solids and
// heat sources (elements/twins.hpp) and writes the passive blocks' fields and wall entries. The
// heat step on the passive blocks that uses it is heat/passive_blocks.hpp.
#pragma once

#include <cstdint>

#include "numkit/field_view.hpp"
#include "state/array_pools.hpp"

namespace solver {

// p, u, v, w and th of passive block b interpolated from block 1.
void Interp_FromBlock1(std::int32_t b);

// Pairs block 1's solids and heat sources with those of the first passive block that has the
// same identifier, and counts N_Twin (block-1 solids plus block-1 volume heat sources paired).
void Pair_PassiveTwins();

// Wall values of one face of a solid cell, taken from the twin's face in block src.
struct WallFaceValues {
  double Tw = 0;  // wall temperature
  double Cf = 0;  // face conductance (cond_X, cond_Y or cond_Z)
  double Qw = 0;  // wall heat term (0 without radiation)
  double Hw = 0;  // |Cf| / (Tw - Tref), 0 for a wall at Tref
};

// Side s (0 -x, 1 +x, 2 -y, 3 +y, 4 -z, 5 +z) of cell (i, j, k) of the current block, from
// the face on the same side of the solid at `entry` of block src's volume list: bilinear in
// the face plane between the twin's cells nearest the target centre. A face that does not lie
// on the twin's face is reported in the diagnostic file and still interpolated.
WallFaceValues Interp_WallFace(std::int32_t src, int s, int i, int j, int k, std::int32_t entry, double Tref);

// Wall entries of every twinned solid's faces in the current block from the twins in block
// src, where the face looks at fluid or at the block's halo; the cell across the face gets th 0.
void Transfer_SolidWalls(std::int32_t src, FieldView<const std::int32_t> idCell, PoolView th);

// th of the cells just outside every solid of the current block from block src's th at their
// centres.
void Interp_NearSolidTh(std::int32_t src, PoolView th);

// Wall temperatures of the six outer faces of the current block from block src's th at the
// face centres.
void Interp_BoundTw(std::int32_t src);

}  // namespace solver
