#include "modeller/grid/elements/boundary_plates.hpp"

#include <algorithm>
#include <cmath>

#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/porous_volume.hpp"

namespace modeller {
namespace {

// The size of the model's enclosure (the computational domain runs from 0 to it), reached from
// the model root above the node; false when the node is in no model.
bool EnclosureSize(const CNodeObj* node, double out[3]) {
  const CNodeObj* top = node;
  while (top != nullptr && top->GetParent() != nullptr) top = top->GetParent();
  const auto* root = dynamic_cast<const CPackageObj*>(top);
  if (root == nullptr || root->GetEnclosure() == nullptr) return false;
  root->GetEnclosure()->GetSize(out);
  return true;
}

}  // namespace

bool CBoundaryPlatePVR::Overlaps(const std::int32_t r1[2], const std::int32_t r2[2]) const {
  return range1[0] < r1[1] && r1[0] < range1[1] && range2[0] < r2[1] && r2[0] < range2[1];
}

void CBoundaryPlatePVR::AppendOutside(const std::int32_t r1[2], const std::int32_t r2[2],
                                      std::vector<CBoundaryPlatePVR>& out) const {
  auto piece = [&](std::int32_t a0, std::int32_t a1, std::int32_t b0, std::int32_t b1) {
    if (a0 >= a1 || b0 >= b1) return;
    CBoundaryPlatePVR p = *this;
    p.range1[0] = a0, p.range1[1] = a1, p.range2[0] = b0, p.range2[1] = b1;
    out.push_back(p);
  };
  piece(range1[0], std::min(range1[1], r1[0]), range2[0], range2[1]);
  piece(std::max(range1[0], r1[1]), range1[1], range2[0], range2[1]);
  const std::int32_t lo = std::max(range1[0], r1[0]), hi = std::min(range1[1], r1[1]);
  piece(lo, hi, range2[0], std::min(range2[1], r2[0]));
  piece(lo, hi, std::max(range2[0], r2[1]), range2[1]);
}

bool CBoundaryPlatePVR::SymmetricDifference(const CBoundaryPlatePVR& p, const CBoundaryPlatePVR& q,
                                            std::vector<CBoundaryPlatePVR>& out) {
  if (!p.Overlaps(q.range1, q.range2)) return false;
  p.AppendOutside(q.range1, q.range2, out);
  q.AppendOutside(p.range1, p.range2, out);
  return true;
}

void CBoundaryPlatePVRContainer::Clear() {
  plates_.clear();
  container_ = nullptr;
}

void CBoundaryPlatePVRContainer::Build(CSolvElemsContainer& container) {
  Clear();
  container_ = &container;
  std::vector<CSolvElem*> plate_elements;
  for (const auto& e : container.Elements()) {
    if (!e) continue;
    if (dynamic_cast<CSolvElemPlate*>(e.get()) != nullptr)
      plate_elements.push_back(e.get());
    else if (dynamic_cast<const CProps_PVR*>(e->props.get()) != nullptr)  // the porous pad's sides
      AddPorousSides(*e);
  }
  MergeCoincidentPlates();
  SubtractPlateElements(plate_elements);
}

void CBoundaryPlatePVRContainer::AddPorousSides(CSolvElem& element) {
  const auto* set = dynamic_cast<const CProps_PVR*>(element.props.get());  // the porous pad's sides
  const CPreprocObj* object = element.Object();
  if (set == nullptr || object == nullptr) return;
  std::int32_t local = -1;
  if (set->objectType == CProps_PVR::kLibraryFilter) local = set->libraryFlowDirection;
  else if (set->objectType == CProps_PVR::kCustomFilter) local = set->flowDirection;
  if (local < 0 || local > 2) return;
  const int d = object->GetTransform().InverseAxisIndex(local);
  if (d < 0 || d > 2) return;
  double size[3];
  if (!EnclosureSize(object->GetNode(), size)) return;
  TBox3D box;
  element.GetBox(box);
  std::int32_t n[6];
  element.GetNodeIndices(n);
  const int a = (d + 1) % 3, b = (d + 2) % 3;
  // Sides on the domain's walls need no plate: nothing flows out there.
  auto add = [&](int normal, int side, int first, int second) {
    const double at = side == 0 ? box.min(normal) : box.max(normal);
    if (std::fabs(at - (side == 0 ? 0.0 : size[normal])) <= 1e-10) return;
    // Ranges in the in-plane order of the normal (normal x: y, z; y: z, x; z: x, y).
    const int p = (normal + 1) % 3;
    CBoundaryPlatePVR plate;
    plate.element = &element;
    plate.normal = normal;
    plate.position = n[2 * normal + side];
    const int r1 = p == first ? first : second, r2 = p == first ? second : first;
    plate.range1[0] = n[2 * r1], plate.range1[1] = n[2 * r1 + 1];
    plate.range2[0] = n[2 * r2], plate.range2[1] = n[2 * r2 + 1];
    plates_.push_back(plate);
  };
  add(b, 0, d, a);
  add(b, 1, d, a);
  add(a, 0, b, d);
  add(a, 1, b, d);
}

void CBoundaryPlatePVRContainer::MergeCoincidentPlates() {
  for (std::size_t i = 0; i < plates_.size();) {
    bool merged = false;
    for (std::size_t j = i + 1; j < plates_.size(); ++j) {
      const CBoundaryPlatePVR& p = plates_[i];
      const CBoundaryPlatePVR& q = plates_[j];
      if (p.normal != q.normal || p.position != q.position) continue;
      std::vector<CBoundaryPlatePVR> pieces;
      if (!CBoundaryPlatePVR::SymmetricDifference(p, q, pieces)) continue;
      plates_.erase(plates_.begin() + static_cast<std::ptrdiff_t>(j));
      plates_.erase(plates_.begin() + static_cast<std::ptrdiff_t>(i));
      plates_.insert(plates_.end(), pieces.begin(), pieces.end());
      merged = true;
      break;
    }
    if (!merged) ++i;
  }
}

void CBoundaryPlatePVRContainer::SubtractPlateElements(const std::vector<CSolvElem*>& elements) {
  for (const CSolvElem* e : elements) {
    const int normal = e->GetPlateAxis();
    if (normal < 0 || normal > 2) continue;
    std::int32_t n[6];
    e->GetNodeIndices(n);
    const int p = (normal + 1) % 3, q = (normal + 2) % 3;
    const std::int32_t r1[2] = {n[2 * p], n[2 * p + 1]}, r2[2] = {n[2 * q], n[2 * q + 1]};
    for (std::size_t i = 0; i < plates_.size();) {
      const CBoundaryPlatePVR plate = plates_[i];
      if (plate.normal != normal || plate.position != n[2 * normal] || !plate.Overlaps(r1, r2)) {
        ++i;
        continue;
      }
      std::vector<CBoundaryPlatePVR> pieces;
      plate.AppendOutside(r1, r2, pieces);
      plates_.erase(plates_.begin() + static_cast<std::ptrdiff_t>(i));
      plates_.insert(plates_.begin() + static_cast<std::ptrdiff_t>(i), pieces.begin(), pieces.end());
      i += pieces.size();
    }
  }
}

}  // namespace modeller
