// Module data of the cell marking: nested-block side flags, the enclosure verdict with its
// reference and room cells, cyclic directions, REGION groups, hybrid-cell chains and the
// closed fluid regions. Written during start-up by Build_Area, Mark_BlockBounds,
// Zonal_Interfaces and Check_ClosedRegions; read by the flow and heat steps and the writers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/offset_vector.hpp"

namespace solver {

// Side order of the per-block side tables.
enum BlockSide : int { kXLow = 0, kXHigh = 1, kYLow = 2, kYHigh = 3, kZLow = 4, kZHigh = 5 };

using SideFlags = std::array<std::int32_t, 6>;

// The work arrays of one REGION group; each (0..ni+1, 0..nj+1, 0..nk+1) of the group box.
struct RegionGroupRec {
  std::int32_t ni = 0, nj = 0, nk = 0;
  std::array<std::vector<double>, 17> arrays;  // arrays[0] is array 1
};

struct RegionGroups {
  std::int32_t nGroups = 0;
  std::vector<std::int32_t> iGroup;           // iGroup[n - 1]: group of REGION n
  std::vector<std::array<std::int32_t, 6>> box;  // box[g - 1]: iMin, iMax, jMin, jMax, kMin, kMax
  std::vector<double> diag;                   // GroupDiag
  std::vector<double> cellVol;                // GroupCellVol
  std::vector<RegionGroupRec> rec;
};

// The couplings of one hybrid record: neighbour codes (a scalar record's index, or -1..-6 for a
// plain neighbour cell across that face), their summed triangle normals, and the column and
// coefficient lists that the coefficient set-up fills (c and c + 1 entries, the latter from 0).
// targetCoefs[m - 1] is what the row of a plain target cell takes for link m: the negated
// conductance added to its diagonal, 0 when the target keeps a held row.
struct HybridNeighbours {
  std::vector<std::int32_t> codes;
  std::vector<std::array<double, 3>> normalSums;
  std::vector<std::int32_t> columns;
  std::vector<double> coefs;
  std::vector<double> targetCoefs;
};

struct MarkingData {
  // Nested block sides (Snap_BlockBounds).
  BlockTable<SideFlags> BlkSideOverlap;   // 1: the side carries an overlap layer of parent cells
  BlockTable<SideFlags> BlkSideOnParent;  // -1: the side of a zonal block lies on its parent's side

  // Enclosure verdict (Check_Enclosure).
  bool EnclosureSealed = false;
  std::array<std::int32_t, 3> RefCell{1, 1, 1};
  std::int32_t NRoomCells = 0;
  std::array<std::array<std::int32_t, 3>, 100> RoomCells{};

  // REGION groups per block.
  BlockTable<RegionGroups> groups;

  // Head of the hybrid-cell chain of every cell of the marked block (0..Ni+1 cubed), with the
  // record flags the chain builder sets (per record, index r - 1).
  std::vector<std::int32_t> HybridChain;
  std::vector<char> HybridBlocked, HybridSingle;
  std::vector<HybridNeighbours> HybridLinks;  // per record, index r - 1

  // Closed fluid regions.
  std::int32_t NClosedRegions = 0;
  bool ClosedFlow = false;
  BlockTable<std::vector<std::int32_t>> RegionOfCell;  // (1..Ni, 1..Nj, 1..Nk), i fastest

  // Probe steps of the point search (smallest cell widths).
  double dxMin = 0, dyMin = 0, dzMin = 0;
};

MarkingData& marking();
void reset_marking();
// Sizes the per-block tables of the marking for grid().NBlocks blocks, all zero.
void Allocate_MarkingData();

}  // namespace solver
