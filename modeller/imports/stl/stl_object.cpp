#include "modeller/imports/stl/stl_object.hpp"

#include <cmath>
#include <set>

namespace modeller {

std::string GetImportKindName(std::int32_t index) {
  if (index < 0 || index >= kStlImportKindCount) return {};
  return kStlImportKinds[static_cast<std::size_t>(index)].name;
}

CStlObject::CStlObject(std::uint32_t colour_) : colour(colour_) {
  for (std::size_t k = 0; k < kStlImportKinds.size(); ++k)
    if (kStlImportKinds[k].propsKind >= 0) props[k] = Ref<CModelProps>(CreateModelProps(kStlImportKinds[k].propsKind));
}

CStlObject::~CStlObject() { Reset(); }

void CStlObject::Reset() {
  bounds = BoundingBox{};
  farthest = StlFarthestCorner{};
  facets.clear();
  name.clear();
  extrusionAxis = -1;
  created.reset();
}

std::int32_t CStlObject::FindExtrusionAxis(int digits) {
  const double scale = std::pow(10.0, digits);
  for (int axis = 0; axis < 3; ++axis) {
    std::set<double> values;
    for (const StlFacet& f : facets) {
      for (int c = 0; c < 3 && values.size() <= 2; ++c) values.insert(std::round(f.Corner(c)[axis] * scale) / scale);
      if (values.size() > 2) break;
    }
    if (values.size() == 2) return axis;
  }
  return -1;
}

void CStlObject::DetectCylinder() {
  extrusionAxis = FindExtrusionAxis(6);
  if (extrusionAxis < 0 || facets.empty()) return;
  const int p = extrusionAxis == 0 ? 1 : 0;
  const int q = extrusionAxis == 2 ? 1 : 2;
  const double cp = (bounds.min[p] + bounds.max[p]) * 0.5, cq = (bounds.min[q] + bounds.max[q]) * 0.5;
  const double sp = bounds.Extent(p), sq = bounds.Extent(q);
  std::size_t onEllipse = 0;
  for (const StlFacet& f : facets)
    for (int c = 0; c < 3; ++c) {
      const double up = f.Corner(c)[p] - cp, uq = f.Corner(c)[q] - cq;
      if (std::fabs(up * up / (sp * sp * 0.25) + uq * uq / (sq * sq * 0.25) - 1.0) < 0.02) ++onEllipse;
    }
  if (static_cast<double>(onEllipse) / (3.0 * static_cast<double>(facets.size())) > 0.9)
    importKind = stl_kind::kCylinder;
}

void CStlObject::DetectBlock() {
  constexpr double kFlat = 0.001;
  for (const StlFacet& f : facets) {
    const double nx = std::fabs(f.normal.x), ny = std::fabs(f.normal.y), nz = std::fabs(f.normal.z);
    int axis;
    if (nx > kFlat) {
      if (ny > kFlat || nz > kFlat) return;
      axis = 0;
    } else if (ny <= kFlat) {
      if (nz <= kFlat) return;
      axis = 2;
    } else {
      if (nz > kFlat) return;
      axis = 1;
    }
    const double t = f.a[axis];
    const double u = std::fmin(std::fabs(t - bounds.min[axis]), std::fabs(t - bounds.max[axis]));
    const bool onBox = std::fabs(t) <= 1e-6 ? u <= kFlat : u / std::fabs(t) <= kFlat;
    if (!onBox) return;
  }
  importKind = stl_kind::kSolidBlock;
}

bool CStlObject::GetKindProps(std::int32_t index, CModelProps*& out, std::int32_t& propsKind,
                              std::int32_t& geometryKind) const {
  if (index == -1) index = importKind;
  if (index < 0 || index >= kStlImportKindCount) {
    out = nullptr;
    geometryKind = -1;
    return false;
  }
  const auto k = static_cast<std::size_t>(index);
  out = props[k].get();
  propsKind = kStlImportKinds[k].propsKind;
  geometryKind = kStlImportKinds[k].geometryKind;
  return out != nullptr;
}

}  // namespace modeller
