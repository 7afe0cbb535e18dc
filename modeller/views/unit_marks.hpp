// Marks a unit draws over its outline in the views, in the frame of its outline component: a
// failed data-centre unit's red cross. The units live in a layer above: it registers the lookup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

class CNodeObj;
class CPreprocObj;

struct UnitMarks {
  std::vector<std::array<common::TPoint3D, 2>> lines;
  std::uint32_t colour = 0x0000FF;  // 0x00BBGGRR
};

// The marks of the unit whose outline `component` is, in the component's frame; false when none.
using UnitMarksLookup = std::function<bool(const CNodeObj* component, UnitMarks& out)>;
void SetUnitMarksLookup(UnitMarksLookup lookup);

// The marks of an object, placed; false when it has none.
bool CollectUnitMarks(const CPreprocObj& object, const common::CTransform& placement, UnitMarks& out);

// A box's four space diagonals: every view of the box sees them cross.
void AddBoxCross(const double size[3], UnitMarks& out);

}  // namespace modeller
