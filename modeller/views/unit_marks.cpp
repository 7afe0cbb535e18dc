#include "modeller/views/unit_marks.hpp"

#include <algorithm>
#include <cmath>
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

void AddBoxOpening(const double size[3], int face, double u0, double v0, double w, double h, bool incoming,
                   UnitMarks& out) {
  if (face < 0 || face > 5) return;
  const int axis = face / 2;
  // The face's (u, v) axes: (z, y) across x, (x, z) across y, (x, y) across z.
  static constexpr int kU[3] = {2, 0, 0}, kV[3] = {1, 2, 1};
  const int ua = kU[axis], va = kV[axis];
  const double plane = face % 2 == 1 ? size[axis] : 0.0;
  OpeningMark mark;
  mark.rect.min(axis) = mark.rect.max(axis) = plane;
  mark.rect.min(ua) = u0;
  mark.rect.max(ua) = u0 + w;
  mark.rect.min(va) = v0;
  mark.rect.max(va) = v0 + h;
  mark.at[axis] = plane;
  mark.at[ua] = u0 + 0.5 * w;
  mark.at[va] = v0 + 0.5 * h;
  // Outward is the face's side; an inlet's arrow points the other way, into the unit.
  const double outward = face % 2 == 1 ? 1.0 : -1.0;
  mark.along[axis] = (incoming ? -outward : outward) * 8.0 * size[2];
  mark.incoming = incoming;
  out.openings.push_back(mark);
}

std::array<std::array<common::TPoint3D, 2>, 3> DirectionMarkLines(const common::TPoint3D& at,
                                                                  const common::TPoint3D& outward, bool incoming,
                                                                  double size) {
  const double length = std::sqrt(outward.x * outward.x + outward.y * outward.y + outward.z * outward.z);
  const common::TPoint3D n = length > 0 ? common::TPoint3D{outward.x / length, outward.y / length, outward.z / length}
                                        : common::TPoint3D{0, 1, 0};
  // The head opens across the axis the normal leans on least.
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  const common::TPoint3D least = ax <= ay && ax <= az ? common::TPoint3D{1, 0, 0}
                                 : ay <= az            ? common::TPoint3D{0, 1, 0}
                                                       : common::TPoint3D{0, 0, 1};
  common::TPoint3D side;
  common::CrossProduct(side, n, least);
  const double side_length = std::sqrt(side.x * side.x + side.y * side.y + side.z * side.z);
  const auto point = [&](double along, double aside) {
    return common::TPoint3D{at.x + along * n.x + aside * side.x / side_length,
                            at.y + along * n.y + aside * side.y / side_length,
                            at.z + along * n.z + aside * side.z / side_length};
  };
  // An outlet points away from the face, an inlet at it.
  const double tail = incoming ? size : 0.0, tip = incoming ? 0.0 : size;
  const double back = tip + (incoming ? 0.3 : -0.3) * size, half = 0.15 * size;
  const common::TPoint3D head = point(tip, 0);
  return {{{point(tail, 0), head}, {head, point(back, half)}, {head, point(back, -half)}}};
}

namespace {
common::TPoint3D PlacedMarkPoint(const common::CTransform& placement, const common::TPoint3D& p) {
  const double local[3] = {p.x, p.y, p.z};
  double placed[3];
  placement.Apply(local, placed);
  return {placed[0], placed[1], placed[2]};
}
}  // namespace

bool CollectUnitMarks(const CPreprocObj& object, const common::CTransform& placement, UnitMarks& out) {
  out.lines.clear();
  out.openings.clear();
  out.triangleFaces.clear();
  const CCompObj* node = object.GetNode();
  if (node == nullptr || !unit_marks::Lookup() || !unit_marks::Lookup()(node, out)) return false;
  for (auto& line : out.lines)
    for (common::TPoint3D& p : line) p = PlacedMarkPoint(placement, p);
  const common::TPoint3D origin = PlacedMarkPoint(placement, {});
  for (OpeningMark& mark : out.openings) {
    const common::TPoint3D a = PlacedMarkPoint(placement, {mark.rect.xmin, mark.rect.ymin, mark.rect.zmin});
    const common::TPoint3D b = PlacedMarkPoint(placement, {mark.rect.xmax, mark.rect.ymax, mark.rect.zmax});
    for (int i = 0; i < 3; ++i) {
      mark.rect.min(i) = std::min(a[i], b[i]);
      mark.rect.max(i) = std::max(a[i], b[i]);
    }
    mark.at = PlacedMarkPoint(placement, mark.at);
    const common::TPoint3D tip = PlacedMarkPoint(placement, mark.along);
    mark.along = {tip.x - origin.x, tip.y - origin.y, tip.z - origin.z};
  }
  return !out.lines.empty() || !out.openings.empty() || !out.triangleFaces.empty();
}

}  // namespace modeller
