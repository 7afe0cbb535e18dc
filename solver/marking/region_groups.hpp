// REGION groups: REGIONs of a block that touch face to face are solved as one group. The
// grouping, the group boxes with their two geometric scales and the groups' work arrays.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace solver {

// iMin, iMax, jMin, jMax, kMin, kMax (inclusive cell indices).
using CellBox = std::array<std::int32_t, 6>;

// True when two boxes share a face: adjacent along one axis, overlapping along the other two.
bool Regions_Touch(const CellBox& a, const CellBox& b);

// Group of every REGION (result[n - 1] for REGION n), numbered 1..count densely in the order
// in which the groups are first met; REGIONs that touch, directly or through others, share one.
std::vector<std::int32_t> Group_Regions(const std::vector<CellBox>& boxes);

// Builds the groups of block b from its REGION boxes: group numbers, boxes, GroupCellVol,
// GroupDiag and the 17 work arrays of each group (arrays 1 and 5 start at 1.0). Stops with
// code 42 when a work array cannot be allocated.
void Build_RegionGroups(std::int32_t b, const std::vector<CellBox>& boxes);

}  // namespace solver
