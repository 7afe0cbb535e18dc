// The 3D view's move drag: the current object grabbed where the ray under the press enters its
// box and moved in the plane through that point across the ray, through the document's
// manipulator (snapped onto other objects' faces, else the step; held by the enclosure).
#include <cmath>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/ui/views/enclosure_sides.hpp"
#include "modeller/ui/views/view_3d.hpp"

namespace modeller::ui {

namespace {
double Dot(const common::TPoint3D& a, const common::TPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
}  // namespace

bool C3DView::BeginMove(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  common::TPoint3D hit;
  CNodeObj* node = doc != nullptr ? PickAt(at.x, at.y, nullptr, &hit) : nullptr;
  if (node == nullptr || IsFixedEnclosureSide(node)) return false;
  // The press picks what the drag moves, as a click there would.
  if (doc->GetSelectableObject(node) != doc->GetCurrentObject()) doc->SetCurrentNode(node, true, true);
  CNodeObj* current = doc->GetCurrentObject();
  if (current == nullptr || dynamic_cast<CEnclosureObj*>(current) != nullptr) return false;
  PickRay ray;
  if (!camera_.PickRayAt(at.x, at.y, ray)) return false;
  const double free[3] = {1, 1, 1};
  manipulator_ = BeginManipulation(*doc, nullptr, manipulation::kPosition, free, 0);
  if (manipulator_ == nullptr) return false;
  grabbed_ = hit;
  across_ = ray.direction;
  move_shift_ = {0, 0, 0};
  moving_ = true;
  return true;
}

void C3DView::MoveTo(const wxPoint& at) {
  auto* object = dynamic_cast<CCurObjManipulator*>(manipulator_.get());
  PickRay ray;
  if (!moving_ || object == nullptr || !camera_.PickRayAt(at.x, at.y, ray)) return;
  // A ray along the plane meets it nowhere: the object stays where the last step put it.
  const double along = Dot(ray.direction, across_);
  if (std::fabs(along) < 1e-9) return;
  const common::TPoint3D to_plane{grabbed_.x - ray.origin.x, grabbed_.y - ray.origin.y, grabbed_.z - ray.origin.z};
  const double t = Dot(to_plane, across_) / along;
  const double d[3] = {ray.origin.x + t * ray.direction.x - grabbed_.x, ray.origin.y + t * ray.direction.y - grabbed_.y,
                       ray.origin.z + t * ray.direction.z - grabbed_.z};
  object->DragTo(d);
  const TBox3D& from = object->StartBox();
  const TBox3D& box = object->Box();
  move_shift_ = {box.xmin - from.xmin, box.ymin - from.ymin, box.zmin - from.zmin};
  Refresh(false);
  Update();
}

void C3DView::EndMove(bool commit) {
  if (!moving_) return;
  moving_ = false;
  move_shift_ = {0, 0, 0};
  CKelviaDoc* doc = Document();
  if (doc != nullptr) EndManipulation(*doc, std::move(manipulator_), commit);
  manipulator_.reset();
  Refresh(false);
}

}  // namespace modeller::ui
