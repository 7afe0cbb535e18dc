// The 2D view's editing by mouse beside the plain move: the current object's frame and its
// handles, a handle drag that resizes, the rubber band, the view's history and the align and
// equispace commands.
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/align_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller::ui {

namespace {
constexpr int kFrameColour = 5, kFrameMarkColour = 6;
constexpr const char* kCannotAlign = "Some objects cannot be aligned in specified direction.";

bool OwnsGridZone(CNodeObj* node) {
  CGroupObj* group = node->AsGroupObj();
  return group != nullptr && group->GetObjectGrid() != nullptr && dynamic_cast<CPackageObj*>(node) == nullptr;
}
}  // namespace

FrameHandleRules C2DView::HandleRules(CNodeObj* current) const {
  FrameHandleRules rules;
  CKelviaDoc* doc = Document();
  rules.position_locked = current->HasFlags(node_flags::kPositionLocked);
  rules.size_locked = current->HasFlags(node_flags::kSizeLocked);
  rules.container = current == doc->GetActiveContainer() || current == doc->GetRoot();
  rules.grid_zone = doc->GetEditMode() == 0 && OwnsGridZone(current);
  if (CCompObj* comp = current->AsCompObj(); comp != nullptr && comp->GetGeometry() != nullptr)
    rules.planar = comp->GetGeometry()->IsPlanar();
  if (CParametricObj* parametric = current->AsParametric()) {
    rules.resizable = parametric->IsResizable();
    if (const CObjLayout* layout = parametric->GetLayout())
      for (int a = 0; a < 3; ++a) rules.can_resize[a] = layout->CanResizeAlong(a);
  }
  common::CTransform on_screen;
  on_screen.SetProduct(view_, doc->GetObjectTransform(current));
  rules.rotation = on_screen.Rot;
  return rules;
}

bool C2DView::ZoneBox(CNodeObj* group, common::TBox3D& box) const {
  if (data_ == nullptr || group == nullptr || !OwnsGridZone(group)) return false;
  for (const auto& zone : data_->Grids())
    if (zone->GetZoneGroup() == group) {
      box = ToViewBox(view_, zone->GetBox());
      return true;
    }
  return false;
}

bool C2DView::UpdateSelectionFrame(const C2DDrawContext& context, common::CSelectionFrame& frame) {
  CKelviaDoc* doc = Document();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  common::TBox3D box;
  look_ = current != nullptr ? SelectionFrameLook(HandleRules(current)) : FrameLook{};
  // A group with a grid zone is framed by its zone's box (an empty zone has no items of its own).
  if (!look_.shown || !(ZoneBox(current, box) || CurrentBox(box))) {
    frame.visible = false;
    return false;
  }
  if (resizing_) box = resize_to_;
  box.xmin += move_shift_.x, box.xmax += move_shift_.x;
  box.ymin += move_shift_.y, box.ymax += move_shift_.y;
  const DeviceRect r = context.BoxToDevice(box);
  frame.SetRect({r.left, r.top, r.right, r.bottom});
  frame.visible = true;
  frame.handle_mask = look_.handles ? look_.mask : 0;
  return true;
}

wxPoint C2DView::OriginPixel(const C2DDrawContext& context) const {
  CKelviaDoc* doc = Document();
  const common::CTransform placed = doc->GetObjectTransform(doc->GetCurrentObject());
  const common::TPoint2D origin = ToViewPlane(view_, {placed.Trans[0], placed.Trans[1], placed.Trans[2]});
  return {context.ToDeviceX(origin.x + move_shift_.x), context.ToDeviceY(origin.y + move_shift_.y)};
}

wxRect C2DView::SelectionFrameReach() {
  if (!UpdateSelectionFrame(context_, frame_)) return {};
  const auto add = [](wxRect& to, const common::PixelRect& r) {
    to.Union(wxRect(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1));
  };
  wxRect reach;
  add(reach, frame_.rect());
  for (int i = 0; i < 8; ++i)
    if ((frame_.handle_mask & (1u << i)) != 0) add(reach, frame_.handle(i));
  const wxPoint origin = OriginPixel(context_);
  reach.Union(wxRect(origin.x - 3, origin.y - 3, 7, 7));
  return reach.Inflate(1);  // the handles' black pens
}

void C2DView::DrawSelectionFrame(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame) {
  if (!UpdateSelectionFrame(context, frame)) return;
  const wxBrush outer(ToWxColour(ViewColour(kFrameColour))), inner(ToWxColour(ViewColour(kFrameMarkColour)));
  // The object's origin: a square in the frame's colour with the mark's inside.
  const wxPoint at = OriginPixel(context);
  const int ox = at.x, oy = at.y;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(outer);
  dc.DrawRectangle(ox - 3, oy - 3, 7, 7);
  dc.SetBrush(inner);
  dc.DrawRectangle(ox - 2, oy - 2, 5, 5);
  // The handles outside the object's rectangle: its own outline (in the current object's
  // colour) stays visible.
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(outer);
  for (int i = 0; i < 8; ++i)
    if ((frame.handle_mask & (1u << i)) != 0) {
      const common::PixelRect& h = frame.handle(i);
      dc.DrawRectangle(h.left, h.top, h.Width(), h.Height());
    }
}

common::TPoint2D C2DView::Travel(const wxPoint& at) const {
  common::TPoint2D d{context_.ToWorldX(at.x) - grabbed_.x, context_.ToWorldY(at.y) - grabbed_.y};
  if (h_held_)
    d.y = 0;
  else if (v_held_)
    d.x = 0;
  return d;
}

bool C2DView::BeginResize(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  if (current == nullptr) return false;
  Prepare();
  const bool framed = UpdateSelectionFrame(context_, frame_) && (ZoneBox(current, resize_from_) || CurrentBox(resize_from_));
  Release();
  const int hit = framed ? frame_.HitTest(at.x, at.y) : -1;
  // Style 1: a grid zone's frame, whose handles resize the zone (build mode only). A zone
  // with objects inside is as large as they are: its handles would only move them.
  const CGroupObj* group = current->AsGroupObj();
  const bool sized_by_contents = look_.style == 1 && group != nullptr && group->GetChildCount() > 0;
  if (hit < 0 || hit > 7 || look_.style > 1 || sized_by_contents) return false;
  handle_ = hit;
  resize_to_ = resize_from_;
  grabbed_ = {context_.ToWorldX(at.x), context_.ToWorldY(at.y)};
  resizing_ = true;
  return true;
}

void C2DView::ResizeTo(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  if (!resizing_ || doc == nullptr) return;
  const common::TPoint2D d = Travel(at);
  const ProjectionAxes axes = AxesOf(view_);
  const double* snap = doc->GetProjectSettings() != nullptr ? doc->GetProjectSettings()->snapStep : nullptr;
  const double step[2] = {snap != nullptr ? snap[axes.h] : 0, snap != nullptr ? snap[axes.v] : 0};
  resize_to_ = ResizedViewBox(resize_from_, handle_, d.x, d.y, step);
  Refresh(false);
}

void C2DView::EndResize(bool commit) {
  if (!resizing_) return;
  resizing_ = false;
  CKelviaDoc* doc = Document();
  const common::TBox3D& a = resize_from_;
  const common::TBox3D& b = resize_to_;
  const bool changed = a.xmin != b.xmin || a.xmax != b.xmax || a.ymin != b.ymin || a.ymax != b.ymax;
  if (commit && changed && doc != nullptr)
    doc->SetCurrentObjectBox(FromViewPlane(view_, {b.xmin, b.ymin, b.xmax, b.ymax}, b.zmin, b.zmax));
  Refresh(false);
}

DeviceRect C2DView::RubberBand() const {
  if (!band_armed_ || band_from_ == band_to_) return {};
  return {std::min(band_from_.x, band_to_.x), std::min(band_from_.y, band_to_.y), std::max(band_from_.x, band_to_.x),
          std::max(band_from_.y, band_to_.y)};
}

void C2DView::SelectInRect() {
  CKelviaDoc* doc = Document();
  const DeviceRect band = RubberBand();
  if (doc == nullptr || band.right == band.left || band.bottom == band.top) return;
  Prepare();
  std::vector<CNodeObj*> touched;
  list_.CollectObjectsInRect(context_, band, touched);
  Release();
  // Each object once, as a whole; the model's root and the container edited never.
  std::vector<CNodeObj*> chosen;
  std::set<CNodeObj*> seen;
  for (CNodeObj* node : touched) {
    CNodeObj* whole = doc->GetSelectableObject(node);
    if (whole == nullptr || whole == doc->GetRoot() || whole == doc->GetActiveContainer()) continue;
    if (seen.insert(whole).second) chosen.push_back(whole);
  }
  doc->SelectObjects(chosen);
}

void C2DView::CaptureViewState(CViewUndoState& state) {
  // A view not drawn since its document came is taken as its first paint will show it; model
  // data it had none of is not kept (the next paint reads the model as it is then).
  if (whole_model_pending_) {
    const bool had_data = data_ != nullptr;
    Prepare();
    if (!had_data) DropModelData();
  }
  const double scroll[2] = {context_.Centre().x, context_.Centre().y};
  CaptureContextState(kind_, context_, scroll, state);
}

void C2DView::ApplyViewState(const CViewUndoState& state) {
  // A view not drawn since its document came would show the whole model at its first paint,
  // over the state: that happens now, and the state after it.
  if (whole_model_pending_ && state.view_kind == kind_) {
    Prepare();
    Release();
  }
  double scroll[2], page[2];
  if (!ApplyContextState(state, kind_, context_, scroll, page)) return;
  UpdateRulers();
  Refresh(false);
}

void C2DView::ViewPrevious() { history_.StepBack(); }
void C2DView::ViewNext() { history_.StepForward(); }

namespace {
// An object on an enclosure side that faces the axis cannot leave its side.
bool RefusedOnAxis(CKelviaDoc& doc, CNodeObj* node, int axis) {
  auto* side = dynamic_cast<CESideObj*>(node->FindAncestorOfClass(CESideObj::kClass));
  return side != nullptr && doc.GetObjectTransform(side).InverseAxisIndex(2) == axis;
}

AlignExtent ExtentOf(CKelviaDoc& doc, CNodeObj* node, int axis) {
  AlignExtent e;
  if (node == doc.GetRoot()) {
    double size[3];
    node->GetSize(size);
    e.high = size[axis];
    return e;
  }
  common::CTransform frame;
  if (node->GetParent() != nullptr) GetRelativeTransform(frame, node->GetParent(), doc.GetActiveContainer());
  common::TBox3D box;
  node->GetBounds(box, frame);
  e.low = box.min(axis);
  e.high = box.max(axis);
  e.refused = RefusedOnAxis(doc, node, axis);
  return e;
}

// The node moved by `shift` along the container's axis, in its parent's frame.
void ShiftNode(CKelviaDoc& doc, CNodeObj* node, int axis, double shift) {
  double d[3] = {0, 0, 0}, local[3];
  d[axis] = shift;
  common::CTransform parent;
  if (node->GetParent() != nullptr) GetRelativeTransform(parent, node->GetParent(), doc.GetActiveContainer());
  common::ApplyAxisRotationInverse(d, parent.Rot, local);
  common::CTransform t = node->GetTransform();
  for (int a = 0; a < 3; ++a) t.Trans[a] += local[a];
  node->SetTransform(t);
}
}  // namespace

void C2DView::AlignObjects(const std::vector<CNodeObj*>& list, CNodeObj* reference, int kind) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || reference == nullptr) return;
  const ProjectionAxes axes = AxesOf(view_);
  const bool equispace = kind == kEquispaceHorizontally || kind == kEquispaceVertically;
  std::vector<CNodeObj*> objects;
  // A selected reference is spaced with the others; the root, or a group only named as where
  // new objects go, is not.
  if (equispace && reference != doc->GetRoot() && reference->HasFlags(node_flags::kSelected))
    objects.push_back(reference);
  objects.insert(objects.end(), list.begin(), list.end());
  const bool on_h = kind == kAlignLeft || kind == kAlignRight || kind == kAlignVerticalCentres ||
                    kind == kEquispaceHorizontally;
  const int axis = on_h ? axes.h : axes.v;
  std::vector<AlignExtent> extents;
  for (CNodeObj* node : objects) extents.push_back(ExtentOf(*doc, node, axis));
  const AlignResult result = equispace ? EquispaceExtents(kind, axes, extents)
                                       : AlignExtents(kind, axes, ExtentOf(*doc, reference, axis), extents);
  if (result.axis < 0) return;
  CCommit commit = doc->Commit(CommitKind::kProject, equispace ? "Equispace" : "Align");
  for (std::size_t i = 0; i < objects.size(); ++i)
    if (result.shifts[i] != 0 && !extents[i].refused) {
      commit.Stage(Change::kAligned);
      ShiftNode(*doc, objects[i], axis, result.shifts[i]);
    }
  commit.Push();
  if (result.refused > 0) common::ShowErrorMessage(doc->App().Prompt(), kCannotAlign);
}

}  // namespace modeller::ui
