// What the composite builders share: the pieces' names and adding one placed piece to a group.
#pragma once

#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "modeller/model/tree/group_obj.hpp"

namespace modeller {

class CModelProps;

namespace composite {
inline constexpr double kPi = std::numbers::pi;
}
class CCompObj;

// The name of piece `number` from the application's "Segment-%02d" text.
std::string SegmentName(std::int32_t number);

struct PiecePlacement {
  double size[3];
  // Quarter turns in call order (axis, turns); the first call acts last on the piece's points.
  std::vector<std::pair<int, int>> turns;
  double at[3];
};

// A new copy of the set for one piece (null for none).
CModelProps* CopyProps(const CModelProps* props);
// A piece holding `own_props` (a fresh set handed over, or null), named and placed, added to the
// group; the group holds the only reference. Returns the piece.
CCompObj* AddPiece(CGroupObj& group, CModelProps* own_props, std::int32_t geom_kind, const std::string& name,
                   const PiecePlacement& placement);

}  // namespace modeller
