// A sub-model taken out of a larger run: the model is cut to the boundary's box, and plates on
// the box's faces become wall patches of the enclosure (the other flat objects there, and the
// sub-model markers, leave the model) (SubmodelCut).
#include <algorithm>
#include <cmath>

#include "modeller/document/core/submodel_cut.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/boundary_data.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace {

void CollectComponents(CNodeObj* node, std::vector<CCompObj*>& out) {
  if (node == nullptr) return;
  if (CCompObj* comp = node->AsCompObj()) out.push_back(comp);
  if (CGroupObj* group = node->AsGroupObj())
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) CollectComponents(group->GetChildAt(i), out);
}

std::int32_t KindOf(CCompObj* comp) { return comp->GetProps() ? comp->GetProps()->GetKind() : -1; }

struct FaceHit {
  int axis = -1;
  int end = 0;
};

// The face of the box a flat component lies on, within d; axis -1 when none.
FaceHit FindBoundaryFace(const TBox3D& box, const TBox3D& boundary, double d) {
  FaceHit hit;
  int flat = -1;
  for (int a = 0; a < 3; ++a)
    if (box.max(a) - box.min(a) <= d) flat = a;
  if (flat < 0) return hit;
  for (int a = 0; a < 3; ++a)
    if (a != flat && (box.min(a) > boundary.max(a) + d || box.max(a) < boundary.min(a) - d)) return hit;
  const double plane = (box.min(flat) + box.max(flat)) / 2;
  if (std::fabs(plane - boundary.max(flat)) <= d)
    hit = {flat, 1};
  else if (std::fabs(plane - boundary.min(flat)) <= d)
    hit = {flat, 0};
  return hit;
}

struct NewPatch {
  Ref<CCompObj> patch;
  FaceHit face;
  TBox3D target;  // in the cut model's frame
};

}  // namespace

void SubmodelCut::Apply(CSmBoundaryData* data) {
  Ref<CSmBoundaryData> held(data);
  if (data == nullptr) {
    root_.ApplyBoundaryData(nullptr);
    return;
  }
  std::vector<CCompObj*> all;
  CollectComponents(&root_, all);
  for (CCompObj* comp : all)
    if (KindOf(comp) == kPropsSMO) detach_(comp);

  TBox3D boundary;
  const bool has_box = data->GetBounds(boundary);
  std::vector<NewPatch> patches;
  if (has_box) {
    double largest = 0;
    for (int a = 0; a < 3; ++a) largest = std::max(largest, boundary.max(a) - boundary.min(a));
    const double d = 1e-4 * largest;
    std::vector<CCompObj*> flat_ones;
    all.clear();
    CollectComponents(&root_, all);
    for (CCompObj* comp : all) {
      const std::int32_t kind = KindOf(comp);
      if (comp->HasFlags(node_flags::kDisabled)) continue;
      if (kind != kPropsPLT && kind != kPropsPPR && kind != kPropsFAN && kind != kPropsFSR) continue;
      const TBox3D box = box_of_(comp);
      if (box.IsEmpty()) continue;
      const FaceHit face = FindBoundaryFace(box, boundary, d);
      if (face.axis < 0) continue;
      flat_ones.push_back(comp);
      if (kind != kPropsPLT) continue;
      // The part of the plate inside the face, measured from the boundary's low corner.
      NewPatch p;
      p.face = face;
      for (int a = 0; a < 3; ++a) {
        if (a == face.axis) {
          p.target.min(a) = p.target.max(a) = face.end == 1 ? boundary.max(a) - boundary.min(a) : 0.0;
          continue;
        }
        p.target.min(a) = std::max(0.0, box.min(a) - boundary.min(a));
        p.target.max(a) = std::max(p.target.min(a), std::min(box.max(a), boundary.max(a)) - boundary.min(a));
      }
      p.patch.reset(CreateCompObj(kPropsEWP, kGeomBox));
      p.patch->Release();
      p.patch->SetName(comp->GetName());
      if (comp->GetVisualProps() != nullptr) p.patch->SetVisualProps(comp->GetVisualProps()->Clone());
      patches.push_back(std::move(p));
    }
    for (CCompObj* comp : flat_ones) detach_(comp);
  }
  forget_current_();
  root_.ApplyBoundaryData(data);
  // The model now starts at the boundary's low corner; a hand-made grid moves with it.
  if (has_box && grid_pipeline_ != nullptr) {
    const double shift[3] = {-boundary.xmin, -boundary.ymin, -boundary.zmin};
    grid_pipeline_->ShiftGrid(shift);
  }
  CEnclosureObj* enclosure = root_.GetEnclosure();
  if (enclosure == nullptr) return;
  for (NewPatch& p : patches) {
    CESideObj* side = enclosure->GetSideOf(p.face.axis, p.face.end);
    if (side == nullptr) continue;
    // The size in the side's own axes (no thickness), then moved so its box lands on the target.
    const CTransform& frame = side->GetTransform();
    const double extent[3] = {p.target.xmax - p.target.xmin, p.target.ymax - p.target.ymin, p.target.zmax - p.target.zmin};
    double local[3];
    common::ApplyAxisRotationInverse(extent, frame.Rot, local);
    p.patch->GetGeometry()->SetSize({std::fabs(local[0]), std::fabs(local[1]), std::fabs(local[2])});
    p.patch->SetTransform(CTransform{});
    TBox3D now;
    p.patch->GetBounds(now, frame);
    const double delta[3] = {p.target.xmin - now.xmin, p.target.ymin - now.ymin, p.target.zmin - now.zmin};
    double move[3];
    common::ApplyAxisRotationInverse(delta, frame.Rot, move);
    p.patch->Transform().Trans = {move[0], move[1], move[2]};
    side->AddChild(p.patch.get());
  }
}

void CKelviaDoc::ApplySubmodelBoundary(CSmBoundaryData* data) {
  if (!root_) return;
  SubmodelCut cut(*root_, [this](CNodeObj* node) { DetachObject(node, true); },
                  [this](CNodeObj* node) { return BoxInActiveContainer(node); },
                  [this] {
                    if (current_ != nullptr) SetNodeFlagsRecursive(current_, 0, node_flags::kCurrent);
                    current_ = nullptr;
                  },
                  grid_pipeline_);
  cut.Apply(data);
}

}  // namespace modeller
