// The composite objects' builders: round and slanted shapes approximated by boxes, right
// triangular prisms and flat plates that the structured grid takes exactly. Each builder empties
// the group and fills it with its pieces in the group's own frame (axis along z from 0 to the
// height). Nothing is validated here: the constructor forms check sizes, counts and angles first.
#pragma once

#include <array>
#include <cstdint>

#include "modeller/model/tree/group_obj.hpp"

namespace common {
class IUserPrompt;
}

namespace modeller {

class CModelProps;

// Quadrant q is built when flag q is set: 0 is +x+y, 1 is -x+y, 2 is -x-y, 3 is +x-y.
using QuadrantFlags = std::array<std::int32_t, 4>;

// A box dx x dy x h with an elliptic hole of the same diameters through its height: the corner
// regions of the chosen quadrants, one copy of `props` per piece; n segments (even).
void BuildBlockWithHole(CGroupObj& group, double dx, double dy, double h, const CModelProps* props, std::int32_t n,
                        const QuadrantFlags& quadrants);
// The corner pieces without emptying the group; returns the number of chords used.
std::int32_t AddHoleCornerPieces(CGroupObj& group, double dx, double dy, double h, const CModelProps* props,
                                 std::int32_t n, const QuadrantFlags& quadrants);
// The solid elliptic cylinder restricted to the chosen quadrants, optionally with a round
// interior hole of diameter `interior` (snapped to a polygon vertex within 1 mm).
void BuildCylinderSector(CGroupObj& group, double dx, double dy, double h, const CModelProps* props, std::int32_t n,
                         const QuadrantFlags& quadrants, bool hollow, double interior);
// Stacked cutout boxes (n odd) approximating the elliptic cylinder of half-axes a, b.
void BuildCylinderCutout(CGroupObj& group, double a, double b, double h, std::int32_t n);
// The wall of an elliptic tube (half-axes a, b), or of its arc from `start` to `end` (radians),
// as n plates of thickness `wall`.
void BuildHollowCylinder(CGroupObj& group, double a, double b, double h, double start, double end,
                         const CModelProps* props, double wall, std::int32_t n);
// A slab of depth d (z), height h (y) and width w (x) slanted by `alpha` from the y axis, the top
// shifted by `overhang`; end shape bit 0 squares the bottom end, bit 1 the top end. A slanted length
// above 250 depths leaves the group empty after an error message through `prompt`.
void BuildInclinedBlock(CGroupObj& group, double d, double h, double w, double overhang, double alpha,
                        const CModelProps* props, std::int32_t end_shape, common::IUserPrompt* prompt);

// The segment counts of the constructors' lists: 8, 12, 16, 20, 24 for 0..4, else 0.
std::int32_t SegmentCountFromIndex(std::int32_t index);

}  // namespace modeller
