#include "modeller/views/unit_marks.hpp"

#include <utility>

#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

namespace unit_marks {
UnitMarksLookup& Lookup() {
  static UnitMarksLookup lookup;
  return lookup;
}
}  // namespace unit_marks

void SetUnitMarksLookup(UnitMarksLookup lookup) { unit_marks::Lookup() = std::move(lookup); }

void AddBoxCross(const double size[3], UnitMarks& out) {
  const double x = size[0], y = size[1], z = size[2];
  out.lines.push_back({common::TPoint3D{0, 0, 0}, common::TPoint3D{x, y, z}});
  out.lines.push_back({common::TPoint3D{x, 0, 0}, common::TPoint3D{0, y, z}});
  out.lines.push_back({common::TPoint3D{0, 0, z}, common::TPoint3D{x, y, 0}});
  out.lines.push_back({common::TPoint3D{x, 0, z}, common::TPoint3D{0, y, 0}});
}

bool CollectUnitMarks(const CPreprocObj& object, const common::CTransform& placement, UnitMarks& out) {
  out.lines.clear();
  const CCompObj* node = object.GetNode();
  if (node == nullptr || !unit_marks::Lookup() || !unit_marks::Lookup()(node, out)) return false;
  for (auto& line : out.lines)
    for (common::TPoint3D& p : line) {
      const double local[3] = {p.x, p.y, p.z};
      double placed[3];
      placement.Apply(local, placed);
      p = {placed[0], placed[1], placed[2]};
    }
  return !out.lines.empty();
}

}  // namespace modeller
