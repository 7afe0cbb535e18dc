#include "modeller/ui/views/view_2d.hpp"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "modeller/app/app_obj.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/ui/views/draw_list_painter_2d.hpp"
#include "modeller/ui/views/enclosure_sides.hpp"
#include "modeller/ui/views/grid_painter_2d.hpp"
#include "modeller/ui/views/ruler_wnd.hpp"
#include "modeller/app/shared_model_data.hpp"
#include "modeller/ui/views/view_colours.hpp"
#include "modeller/views/grid_draw_2d.hpp"
#include "modeller/views/navigation_2d.hpp"
#include "modeller/views/object_tip.hpp"
#include "modeller/views/projections_2d.hpp"
#include "platform/gui/paint_region.hpp"
#include "platform/gui/window_picture.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

namespace {
constexpr int kMinDrawing = 100;  // the drawing rectangle's least width and height
constexpr int kLengthCategory = 9;
constexpr double kWholeModelZoom = 1.1;

}  // namespace

bool IsFixedEnclosureSide(const CNodeObj* node) {
  const CCompObj* comp = node != nullptr ? const_cast<CNodeObj*>(node)->AsCompObj() : nullptr;
  if (comp == nullptr || comp->GetProps() == nullptr) return false;
  const std::int32_t kind = comp->GetProps()->GetKind();
  const bool side_kind = (kind >= kPropsEWP && kind <= kPropsESW) || kind == kPropsECY;
  return side_kind && (node->GetFlags() & 0x1DFE0) == 0x55E0;
}

C2DView::C2DView(wxWindow* parent, wxWindowID id, int kind, CAppObj& app, GridEditorSource grid_editor,
                 CommandPoster post_command)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
      app_(app),
      grid_editor_(std::move(grid_editor)),
      post_command_(std::move(post_command)),
      kind_(kind) {
  MakeProjectionTransform(kind, view_);
  frame_.SetStyle(common::CSelectionFrame::kBand | common::CSelectionFrame::kInteriorDrag, 3, 5);
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  hruler_ = new CRulerWnd(this, 2, true);
  vruler_ = new CRulerWnd(this, 3, false);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    wxPaintDC dc(this);
    // Only what was invalidated is drawn again: a hover's two objects, not the whole model. The
    // rulers' strips come with the region when a marker moves; they are windows of their own.
    const DeviceRect& c = context_.ClientRect();
    const wxRect drawing(c.left, c.top, c.right - c.left, c.bottom - c.top);
    wxRect exposed;
    for (const wxRect& r : gui::PaintedRectangles(dc, GetUpdateRegion())) exposed.Union(wxRect(r).Intersect(drawing));
    if (exposed.IsEmpty()) return;
    const wxSize size(std::max(1, GetClientSize().x), std::max(1, GetClientSize().y));
    if (placement_pending_ && !TakePlacementDamage()) picture_whole_ = false;
    tally_ = {};
    repainted_parts_.clear();
    counting_ = true;
    if (!picture_whole_ || !picture_.IsOk() || picture_.GetSize() != size) {
      painted_ = drawing;
      picture_ = RenderScene(drawing);
      picture_whole_ = true;
      ++paints_;
    } else {
      painted_ = wxRect();
      for (const wxRect& r : damaged_)
        if (const wxRect part = wxRect(r).Intersect(drawing); !part.IsEmpty()) {
          painted_.Union(part);
          RepaintPicture(part);
          repainted_parts_.push_back(part);
        }
      if (!painted_.IsEmpty()) ++paints_;
    }
    counting_ = false;
    damaged_.clear();
    placement_pending_ = false;
    list_.TakeChanges();  // drawn: the next paint follows the changes after this one
    drawn_serial_ = data_ != nullptr ? data_->serial() : -1;
    NoteMarks();
    dc.DrawBitmap(picture_, 0, 0);
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    LayOut();
    e.Skip();
  });
  for (auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION,
                    wxEVT_MOUSEWHEEL, wxEVT_LEAVE_WINDOW})
    Bind(type, &C2DView::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) {
    EndLineDrag(false);
    EndMove(false);
    EndResize(false);
    armed_ = panning_ = zoom_dragging_ = band_armed_ = false;
  });
  Bind(wxEVT_KEY_DOWN, &C2DView::OnKey, this);
  Bind(wxEVT_KEY_UP, &C2DView::OnKey, this);
  app_.Context().Listeners().Add(this);
  if (app_.Reports().ReportPicture(false) == nullptr) app_.Reports().SetReportPicture(false, this);
  LayOut();
}

C2DView::~C2DView() {
  DropModelData();
  app_.Context().Listeners().Remove(this);
  if (app_.Reports().ReportPicture(false) == this) app_.Reports().SetReportPicture(false, nullptr);
}

bool C2DView::SaveModelPicture(const std::string& path) {
  const wxBitmap scene = RenderScene();
  return scene.IsOk() && gui::WritePng(scene.ConvertToImage(), path);
}

CKelviaDoc* C2DView::Document() const { return app_.HasSession() ? app_.Session().OpenDocument() : nullptr; }

void C2DView::LayOut() {
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0) return;
  const int r = CRulerWnd::kThickness;
  hruler_->SetSize(r, 0, std::max(0, size.x - r), r);
  vruler_->SetSize(0, r, r, std::max(0, size.y - r));
  context_.SetClientRect(r, r, std::max(r + kMinDrawing, size.x), std::max(r + kMinDrawing, size.y));
  UpdateRulers();
}

void C2DView::UpdateRulers() {
  const ProjectionAxes axes = AxesOf(view_);
  const common::TRect2D& w = context_.WindowRect();
  const common::CUnitsTable& units = app_.Context().Units();
  // Values along the world axis shown: a reversed axis shows its values falling.
  hruler_->SetRange(units.FromSICurrent(kLengthCategory, w.xmin * axes.sh, false),
                    units.FromSICurrent(kLengthCategory, w.xmax * axes.sh, false));
  vruler_->SetRange(units.FromSICurrent(kLengthCategory, w.ymin * axes.sv, false),
                    units.FromSICurrent(kLengthCategory, w.ymax * axes.sv, false));
}

void C2DView::Prepare() {
  CKelviaDoc* doc = Document();
  // The view's own model data, kept between paints, clicks and drags until a notification says
  // the model may have changed (a drag keeps its own to its end).
  if (doc != data_doc_ || (data_stale_ && !Dragging())) DropModelData();
  data_doc_ = doc;
  if (doc != nullptr && data_ == nullptr) {
    data_stale_ = false;
    data_ = app_.ViewsModelData().For(*doc);
  }
  // Skipped while the container's serial number is the one of the last build.
  if (data_ != nullptr) data_->Rebuild(doc->GetActiveContainer());
  CPreprocModelData* data = data_.get();
  const bool rebuilt = list_.Rebuild(data, data != nullptr ? data->serial() : -1, view_, true, nullptr);
  if (rebuilt && data != nullptr) {
    const common::TBox3D& m = list_.ModelBox();
    context_.SetModelRect({m.xmin, m.ymin, m.xmax, m.ymax});
  }
  if (whole_model_pending_ && data != nullptr) {
    whole_model_pending_ = false;
    context_.SetCentre(0, 0);
    context_.SetZoom(kWholeModelZoom);
    SaveViewState();
  }
  UpdateRulers();
}

void C2DView::Release() {
  if (data_stale_ && !Dragging()) DropModelData();
}

bool C2DView::Dragging() const { return moving_ || resizing_ || line_dragging_ || manipulator_ != nullptr; }

void C2DView::DropModelData() {
  // Within one document the items stay to be compared with the next build's objects.
  if (Document() != data_doc_)
    list_.Clear();
  else
    list_.Park();
  if (data_ == nullptr) return;
  // Nodes taken out of a tree announce their end to its document, unless it went first.
  if (Document() != data_doc_) data_->DetachFromGoneDocument();
  data_.reset();
}

void C2DView::ShowWholeModel() {
  whole_model_pending_ = true;
  Prepare();
  Release();
  Refresh(false);
}

void C2DView::OnUpdate(const void*, std::uint64_t hint, CNodeObj*) {
  // A selection alone changes no node: the model data stays and only the objects whose marks
  // changed are drawn again.
  if (hint == doc_hints::kCurrentObject && data_ != nullptr && !data_stale_ && !Dragging()) return RefreshMarked();
  const bool keeps_data = hint != 0 && (hint & ~hint_sets::kModelDataKept) == 0;
  // A move or a resize: the items as drawn are kept, for the paint to find what changed.
  bool placement = hint != 0 && (hint & ~hint_sets::kPlacementOnly) == 0 && picture_whole_ && data_ != nullptr &&
                   data_->serial() == drawn_serial_;
  if (placement && !placement_pending_) {
    placement = FollowsItems();
    drawn_model_box_ = list_.ModelBox();
    drawn_frame_ = frame_reach_;
    placement_pending_ = placement;
  }
  if (!keeps_data) app_.ViewsModelData().Forget();
  // Nodes an edit or an undo replaces go soon after it, not at some later paint; never inside
  // the notification, whose sender may be using the view's model.
  if (!keeps_data && !data_stale_ && data_ != nullptr)
    CallAfter([this] {
      if (data_stale_ && !Dragging()) DropModelData();
    });
  if (!keeps_data) data_stale_ = true;
  // A node going: the items point into the model data, which is no longer to be read.
  if (hint == doc_hints::kNodeDestroyed || (hint & doc_hints::kDocumentReset) != 0) {
    EndLineDrag(false);
    EndMove(false);
    DropModelData();
    hovered_ = nullptr;
  }
  if ((hint & (doc_hints::kResetViews | doc_hints::kDocumentReset)) != 0) {
    whole_model_pending_ = true;
    history_.Clear();
  }
  if (placement)
    wxWindow::Refresh(false);  // a paint, which draws again only what changed
  else
    Refresh(false);
}

namespace {

// From this many pieces on, an object's pieces are followed one by one.
constexpr std::size_t kPiecesApart = 32;

bool RectBefore(const wxRect& a, const wxRect& b) {
  return std::tie(a.x, a.y, a.width, a.height) < std::tie(b.x, b.y, b.width, b.height);
}

}  // namespace

std::vector<wxRect> C2DView::PieceReaches(const C2DDrawItem& item) const {
  // A piece's fill and the outline along it, with a symbol's slack.
  const common::TPoint2D scale = context_.Scale();
  const double sx = 8 / std::fabs(scale.x), sy = 8 / std::fabs(scale.y);
  std::vector<wxRect> out;
  out.reserve(item.face_boxes.size());
  for (const common::TBox3D& b : item.face_boxes) {
    const DeviceRect d = context_.RectToDevice(b.xmin - sx, b.ymin - sy, b.xmax + sx, b.ymax + sy);
    out.emplace_back(d.left, d.top, d.right - d.left, d.bottom - d.top);
  }
  std::sort(out.begin(), out.end(), RectBefore);
  return out;
}

bool C2DView::FollowsItems() const {
  if (data_ == nullptr) return false;
  for (const auto& grid : data_->Grids())
    if (!grid->IsRoot() && !grid->IsPackage() && grid->GetZoneGroup() != nullptr) return false;
  return true;
}

bool C2DView::TakePlacementDamage() {
  placement_pending_ = false;
  Prepare();
  const common::TBox3D& m = list_.ModelBox(), &was = drawn_model_box_;
  // A model box that grows or shrinks maps every object elsewhere.
  const bool same_box = m.xmin == was.xmin && m.ymin == was.ymin && m.zmin == was.zmin && m.xmax == was.xmax &&
                        m.ymax == was.ymax && m.zmax == was.zmax;
  const bool listed = same_box && FollowsItems();
  const C2DDrawList::Changes changes = list_.TakeChanges();
  const wxRect frame = listed ? SelectionFrameReach() : wxRect();
  const CKelviaDoc* doc = Document();
  const double arrows = doc != nullptr ? ArrowModelSize(*doc) : list_.ModelSize();
  Release();
  if (!listed || changes.whole) return false;
  // Each changed node's items taken out and put in: what they reached and what they draw.
  struct Drawn {
    wxRect before, after;
    bool bounded = true;
    std::int32_t items_before = 0, items_after = 0;
    const C2DDrawItem* cut_before = nullptr;  // its one item, followed piece by piece
    const C2DDrawItem* cut_after = nullptr;
  };
  std::unordered_map<const CNodeObj*, Drawn> nodes;
  const auto note = [&](const C2DDrawItem& item, bool after) {
    Drawn& d = nodes[item.node];
    common::TRect2D reach;
    const bool bounded = ItemReach(item, context_, arrows, reach);
    d.bounded = d.bounded && bounded;
    if (bounded) {
      const DeviceRect r = context_.RectToDevice(reach.xmin, reach.ymin, reach.xmax, reach.ymax);
      (after ? d.after : d.before).Union(wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    }
    ++(after ? d.items_after : d.items_before);
    (after ? d.cut_after : d.cut_before) = bounded && item.face_boxes.size() >= kPiecesApart ? &item : nullptr;
  };
  for (const C2DDrawItem& item : changes.removed) note(item, false);
  for (const C2DDrawItem& item : changes.added) note(item, true);
  // The same outline and placement, other pieces: an object cut otherwise by its neighbours.
  const auto same_frame = [](const C2DDrawItem& a, const C2DDrawItem& b) {
    const common::TBox3D &p = a.box, &q = b.box;
    return p.xmin == q.xmin && p.ymin == q.ymin && p.zmin == q.zmin && p.xmax == q.xmax && p.ymax == q.ymax &&
           p.zmax == q.zmax && a.transform == b.transform && a.geom_kind == b.geom_kind && a.no_fill == b.no_fill;
  };
  std::vector<wxRect> parts;
  for (const auto& [node, d] : nodes) {
    // An object cut into many pieces, the same but for some of its pieces: where those were and
    // are, in one rectangle when they are many.
    if (d.items_before == 1 && d.items_after == 1 && d.cut_before != nullptr && d.cut_after != nullptr &&
        same_frame(*d.cut_before, *d.cut_after) && d.before == d.after) {
      const std::vector<wxRect> pieces_before = PieceReaches(*d.cut_before), pieces_after = PieceReaches(*d.cut_after);
      std::vector<wxRect> changed;
      std::set_symmetric_difference(pieces_before.begin(), pieces_before.end(), pieces_after.begin(),
                                    pieces_after.end(), std::back_inserter(changed), RectBefore);
      std::vector<wxRect> near;  // the changed pieces that touch, merged
      for (const wxRect& r : changed) {
        auto meets = std::find_if(near.begin(), near.end(), [&r](const wxRect& n) { return n.Intersects(r); });
        if (meets != near.end())
          meets->Union(r);
        else
          near.push_back(r);
      }
      if (near.size() > 4) {
        wxRect all;
        for (const wxRect& r : near) all.Union(r);
        near = {all};
      }
      changed.swap(near);
      if (parts.size() + changed.size() > 16) return false;
      for (const wxRect& r : changed)
        if (!r.IsEmpty()) parts.push_back(r);
      continue;
    }
    // Many parts cost more than one whole drawing.
    if (!d.bounded || parts.size() >= 16) return false;
    for (const wxRect& r : {d.before, d.after})
      if (!r.IsEmpty()) parts.push_back(r);
  }
  // The selection frame where it was and where it is.
  if (drawn_frame_ != frame)
    for (const wxRect& r : {drawn_frame_, frame})
      if (!r.IsEmpty()) parts.push_back(r);
  // Drawn in this paint: no other paint is asked for.
  for (const wxRect& r : parts) {
    if (DamageHolds(r)) continue;
    if (damaged_.size() < 8)
      damaged_.push_back(r);
    else
      damaged_.back().Union(r);
  }
  return true;
}

bool C2DView::DamageHolds(const wxRect& part) {
  if (std::any_of(damaged_.begin(), damaged_.end(), [&part](const wxRect& d) { return d.Contains(part); })) return true;
  // A part overlapping one to be drawn, whose rectangle together with it has no more pixels than
  // the two apart (an object moved a pixel or two), is drawn with it: the stack of objects under
  // them is walked once.
  const auto area = [](const wxRect& r) { return static_cast<std::int64_t>(r.width) * r.height; };
  for (wxRect& d : damaged_)
    if (d.Intersects(part) && area(wxRect(d).Union(part)) <= area(d) + area(part)) {
      const wxRect both = wxRect(d).Union(part);
      std::erase_if(damaged_, [&both](const wxRect& other) { return both.Contains(other); });
      damaged_.push_back(both);
      return true;
    }
  std::erase_if(damaged_, [&part](const wxRect& d) { return part.Contains(d); });
  return false;
}

void C2DView::Refresh(bool erase_background, const wxRect* rect) {
  // Up to a few parts, each drawn on its own; beyond, the one rectangle around them all.
  constexpr std::size_t kParts = 8;
  if (rect == nullptr) {
    picture_whole_ = false;
    placement_pending_ = false;
  } else if (!DamageHolds(*rect)) {
    if (damaged_.size() < kParts) {
      damaged_.push_back(*rect);
    } else {
      wxRect all = *rect;
      for (const wxRect& r : damaged_) all.Union(r);
      damaged_.assign(1, all);
    }
  }
  wxWindow::Refresh(erase_background, rect);
}

void C2DView::RepaintPicture(const wxRect& part) {
  Prepare();
  // Drawn into a scratch picture a margin wider than the part, of which only the part is kept: a
  // drawing cut at a clip's edge (a handle, a line's last pixel) shows otherwise there than drawn
  // whole, and the margin takes those pixels.
  constexpr int kMargin = 8;
  const wxRect wide = wxRect(part).Inflate(kMargin);
  wxBitmap scratch(wide.width, wide.height, 24);
  {
    wxMemoryDC dc(scratch);
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetDeviceOrigin(-wide.x, -wide.y);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(ToWxColour(ViewColour(view_colour::kBackground))));
    // Without a pen a rectangle leaves its last column and row: one more of each.
    dc.DrawRectangle(wide.x, wide.y, wide.width + 1, wide.height + 1);
    DrawScene(dc, context_, frame_, &part, kMargin);
    dc.SelectObject(wxNullBitmap);
  }
  wxMemoryDC from(scratch), to(picture_);
  to.Blit(part.x, part.y, part.width, part.height, &from, part.x - wide.x, part.y - wide.y);
  to.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  Release();
}

wxBitmap C2DView::RenderScene() {
  const wxSize size = GetClientSize();
  return RenderScene(wxRect(0, 0, std::max(1, size.x), std::max(1, size.y)));
}

wxBitmap C2DView::RenderScene(const wxRect& part) {
  Prepare();
  const wxSize size = GetClientSize();
  wxBitmap bitmap(std::max(1, size.x), std::max(1, size.y), 24);
  wxMemoryDC dc(bitmap);
  // Aliased drawing: a world box covers exactly its pixel rectangle.
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  dc.SetBackground(wxBrush(ToWxColour(ViewColour(view_colour::kBackground))));
  dc.Clear();
  DrawScene(dc, context_, frame_, &part);
  dc.SelectObject(wxNullBitmap);
  Release();
  return bitmap;
}

double C2DView::ArrowModelSize(const CKelviaDoc& doc) const {
  const CRoomSettings* room = doc.GetRoomSettings();
  // A room's arrows keep one length whatever the room's size.
  return room != nullptr && room->InUse() ? 8 : list_.ModelSize();
}

void C2DView::DrawScene(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame, const wxRect* part,
                        int margin) {
  const CKelviaDoc* doc = Document();
  if (doc == nullptr || list_.Items().empty()) return;
  const DeviceRect& client = context.ClientRect();
  const wxRect drawing(client.left, client.top, client.right - client.left, client.bottom - client.top);
  wxRect clip = drawing;
  common::TRect2D repainted;
  if (part != nullptr) {
    clip.Intersect(*part);
    if (clip.IsEmpty()) return;
    // The world rectangle of the pixels repainted, for leaving out what cannot reach them.
    // (To the far edges of the last column and row: an item reaching only into them is drawn.)
    const int right = clip.GetRight() + 1, bottom = clip.GetBottom() + 1;
    repainted = {std::min(context.ToWorldX(clip.GetLeft()), context.ToWorldX(right)),
                 std::min(context.ToWorldY(clip.GetTop()), context.ToWorldY(bottom)),
                 std::max(context.ToWorldX(clip.GetLeft()), context.ToWorldX(right)),
                 std::max(context.ToWorldY(clip.GetTop()), context.ToWorldY(bottom))};
    clip = wxRect(clip).Inflate(margin).Intersect(drawing);
  }
  dc.SetClippingRegion(clip);
  PaintPass2D pass;
  pass.edit_mode = doc->GetEditMode();
  pass.model_size = ArrowModelSize(*doc);
  pass.fade = pass.edit_mode == 2;
  pass.hovered = hovered_;
  pass.cull = cull_paint_;
  if (part != nullptr) pass.repainted = &repainted;
  if (counting_) pass.tally = &tally_;
  const CRoomSettings* room = doc->GetRoomSettings();
  if (room != nullptr && room->InUse()) pass.room = room;
  CPreprocModelData* data = data_.get();
  if (pass.edit_mode == 2 && ShowsSolverElements()) {
    DrawSolverElements(dc, context);
    DrawSolverGrid(dc, context, 0);
    DrawSolverGrid(dc, context, 1);
  } else if (pass.edit_mode == 2) {
    PaintDrawList(dc, context, list_, data, view_, pass);
    DrawSolverGrid(dc, context, 0);
    pass.pass = 1;
    pass.fade = false;
    PaintDrawList(dc, context, list_, data, view_, pass);
    DrawSolverGrid(dc, context, 1);
  } else {
    DrawAnchorLines(dc, context);
    PaintDrawList(dc, context, list_, data, view_, pass);
    DrawSnapGrid(dc, context);
    DrawReferencePoint(dc, context);
  }
  DrawSelectionFrame(dc, context, frame);
  if (pass.edit_mode != 2) DrawRubberBand(dc);
  dc.DestroyClippingRegion();
}

void C2DView::PrintScene(wxDC& dc, const wxRect& page) {
  Prepare();
  // The page gets a copy of the mapping: the screen's zoom and centre stay as they are.
  C2DDrawContext printed = context_;
  printed.SetClientRect(page.GetLeft(), page.GetTop(), page.GetRight() + 1, page.GetBottom() + 1);
  common::CSelectionFrame frame = frame_;
  if (wxGraphicsContext* gc = dc.GetGraphicsContext()) gc->SetAntialiasMode(wxANTIALIAS_NONE);
  DrawScene(dc, printed, frame);
  Release();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(page);
}

bool C2DView::CurrentBox(common::TBox3D& box) const {
  // The current object and its descendants carry the current flag: their items make its box.
  bool any = false;
  for (const C2DDrawItem& item : list_.Items()) {
    const CNodeObj* node = item.object != nullptr ? item.object->GetNode() : nullptr;
    if (node == nullptr || (node->GetFlags() & node_flags::kCurrent) == 0) continue;
    if (!any)
      box = item.box;
    else
      box.Include(item.box);
    any = true;
  }
  return any;
}

void C2DView::Select(const wxPoint& at, bool ctrl) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr) return;
  Prepare();
  CNodeObj* node = list_.HitTest(context_, at.x, at.y);
  Release();  // the document's changes below may replace nodes
  if (ctrl) {
    if (node != nullptr) doc->ToggleSelection(node, true);
    return;
  }
  // A press on the current object's frame leaves the selection for the drag to act; inside the
  // frame of a container (the root, the enclosure) an object that selects apart from it is picked.
  CNodeObj* current = doc->GetCurrentObject();
  Prepare();
  const int part = current != nullptr && UpdateSelectionFrame(context_, frame_) ? frame_.HitTest(at.x, at.y) : -1;
  Release();
  const bool inside_other =
      part == common::CSelectionFrame::kInteriorHit && node != nullptr && doc->GetSelectableObject(node) != current;
  if (part != -1 && !inside_other) return;
  if (IsFixedEnclosureSide(node)) node = doc->GetRoot();
  if (node != nullptr)
    doc->SetCurrentNode(node, true, true);
  else
    doc->SetCurrentObject(nullptr, true, true, true);
}

void C2DView::OpenAt(const wxPoint& at, bool ctrl) {
  CKelviaDoc* doc = Document();
  Prepare();
  CNodeObj* node = list_.HitTest(context_, at.x, at.y);
  Release();
  if (node == nullptr) return;
  if (ctrl) {
    CNodeObj* whole = doc->GetSelectableObject(node);
    doc->SetObjectHidden(whole != nullptr ? whole : node, !node->HasFlags(node_flags::kHidden));
    return;
  }
  doc->SetCurrentNode(node, true, true);
  CNodeObj* current = doc->GetCurrentObject();
  CGroupObj* group = current != nullptr ? current->AsGroupObj() : nullptr;
  const bool zone = group != nullptr && group->GetObjectGrid() != nullptr && dynamic_cast<CPackageObj*>(current) == nullptr;
  if (zone) doc->SetEditMode(2);
  if (post_command_)
    post_command_(zone ? cmd::kGridSettings : cmd::kObjectProperties);  // Grid Settings, Object Properties
}

bool C2DView::BeginMove(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  CNodeObj* current = doc != nullptr ? doc->GetCurrentObject() : nullptr;
  // The container edited, the enclosure and its fixed sides stay where the model puts them.
  if (current == nullptr || current == doc->GetActiveContainer() || dynamic_cast<CEnclosureObj*>(current) != nullptr ||
      IsFixedEnclosureSide(current) || (current->GetFlags() & node_flags::kPositionLocked) != 0)
    return false;
  Prepare();
  const bool framed = UpdateSelectionFrame(context_, frame_);
  Release();
  if (!framed || frame_.HitTest(at.x, at.y) == -1) return false;
  // Free along the two axes shown; snapped at the scale of the view's larger side.
  common::CTransform back = view_;
  back.Invert();
  const double across[3] = {1, 1, 0};
  double direction[3];
  back.Apply(across, direction);
  const common::TRect2D& w = context_.WindowRect();
  const double scale = std::max(std::fabs(w.xmax - w.xmin), std::fabs(w.ymax - w.ymin));
  manipulator_ = BeginManipulation(*doc, grid_editor_ ? grid_editor_() : nullptr, manipulation::kPosition, direction, scale);
  if (manipulator_ == nullptr) return false;
  grabbed_ = {context_.ToWorldX(at.x), context_.ToWorldY(at.y)};
  moving_ = true;
  return true;
}

void C2DView::TravelInModel(const wxPoint& at, double displacement[3]) const {
  // The view-plane travel into model axes (the projection has no translation).
  common::CTransform back = view_;
  back.Invert();
  const common::TPoint2D along = Travel(at);
  const double travel[3] = {along.x, along.y, 0};
  back.Apply(travel, displacement);
}

void C2DView::MoveTo(const wxPoint& at) {
  auto* object = dynamic_cast<CCurObjManipulator*>(manipulator_.get());
  if (!moving_ || object == nullptr) return;
  double d[3];
  TravelInModel(at, d);
  object->DragTo(d);
  const common::TBox3D& from = object->StartBox();
  const common::TBox3D& to = object->Box();
  const double shift_model[3] = {to.xmin - from.xmin, to.ymin - from.ymin, to.zmin - from.zmin};
  double shift[3];
  view_.Apply(shift_model, shift);
  move_shift_ = {shift[0], shift[1]};
  Refresh(false);
}

void C2DView::EndMove(bool commit) {
  if (!moving_) return;
  moving_ = false;
  move_shift_ = {0, 0};
  CKelviaDoc* doc = Document();
  if (doc != nullptr) EndManipulation(*doc, std::move(manipulator_), commit);
  manipulator_.reset();
  Refresh(false);
}

void C2DView::ShowObjectStatus(const wxPoint& at) {
  auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
  wxStatusBar* bar = frame != nullptr ? frame->GetStatusBar() : nullptr;
  CKelviaDoc* doc = Document();
  if (doc != nullptr && doc->GetEditMode() == 2) {
    ShowGridStatus(at);
    return;
  }
  if (bar == nullptr || bar->GetFieldsCount() < 3 || doc == nullptr) return;
  Prepare();
  CNodeObj* node = list_.HitTest(context_, at.x, at.y);
  // On the current object's frame, the current object; inside a container's frame, as a click
  // there, the object under the cursor.
  CNodeObj* current = doc->GetCurrentObject();
  CNodeObj* under = node != nullptr ? doc->GetSelectableObject(node) : nullptr;
  const int part = current != nullptr && UpdateSelectionFrame(context_, frame_) ? frame_.HitTest(at.x, at.y) : -1;
  const bool inside_other = part == common::CSelectionFrame::kInteriorHit && under != nullptr && under != current;
  node = part != -1 && !inside_other ? current : under;
  CPreprocModelData* data = data_.get();
  common::TBox3D box;
  bool any = false;
  if (node != nullptr && data != nullptr)
    for (const auto& o : data->Objects()) {
      const CNodeObj* n = o->GetNode();
      if (n == nullptr || (n != node && !n->IsDescendantOf(node))) continue;
      if (!any)
        box = o->GetBox();
      else
        box.Include(o->GetBox());
      any = true;
    }
  Release();
  if (!any) {
    for (int pane = 0; pane < 3; ++pane) bar->SetStatusText("", pane);
    return;
  }
  const common::CUnitsTable& units = app_.Context().Units();
  const auto length = [&](double v) { return units.FromSICurrent(kLengthCategory, v, false); };
  bar->SetStatusText(wxString::Format("Min{%g; %g; %g}", length(box.xmin), length(box.ymin), length(box.zmin)), 0);
  bar->SetStatusText(wxString::Format("Max{%g; %g; %g}", length(box.xmax), length(box.ymax), length(box.zmax)), 1);
  bar->SetStatusText(wxString::FromUTF8(GetNodePath(node, doc->GetActiveContainer(), true)), 2);
}

void C2DView::OnMouse(wxMouseEvent& e) {
  const wxPoint at = e.GetPosition();
  const wxEventType type = e.GetEventType();
  const DeviceRect& c = context_.ClientRect();
  // The rubber band stays inside the drawing, off the rulers' strips.
  const auto inside = [&c](wxPoint p) {
    return wxPoint(std::clamp(p.x, c.left, c.right - 1), std::clamp(p.y, c.top, c.bottom - 1));
  };
  if (type == wxEVT_MOUSEWHEEL) {
    if (at.x < c.left || at.x >= c.right || at.y < c.top || at.y >= c.bottom) return;
    const double zoom = context_.Zoom();
    WheelZoom2D(context_, e.GetWheelRotation(), Preference(misc::kReverseWheel), at.x, at.y);
    if (context_.Zoom() == zoom) return;
    UpdateRulers();
    SaveViewState();
    Refresh(false);
  } else if (type == wxEVT_LEFT_DOWN) {
    SetFocus();
    if (!HasCapture()) CaptureMouse();
    pressed_at_ = at;
    armed_ = true;
    drag_tried_ = false;
    // The zoom and pan tools' drags; their clicks do nothing.
    const std::int32_t tool = app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0;
    if (tool == 1 || tool == 2) {
      grabbed_ = {context_.ToWorldX(at.x), context_.ToWorldY(at.y)};
      tool_from_zoom_ = context_.Zoom();
      tool_from_centre_ = context_.Centre();
      (tool == 1 ? zoom_dragging_ : panning_) = true;
      UpdateCursorAt(at);
      return;
    }
    CKelviaDoc* doc = Document();
    if (tool == 0 && doc != nullptr && doc->GetEditMode() == 2) {
      GridClick(at);
      Refresh(false);
      return;
    }
    band_armed_ = true;
    band_from_ = band_to_ = inside(at);
    Select(at, e.ControlDown());
    Refresh(false);
  } else if (type == wxEVT_LEFT_DCLICK) {
    const std::int32_t tool = app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0;
    CKelviaDoc* doc = Document();
    if (tool == 0 && doc != nullptr && doc->GetEditMode() != 2) OpenAt(at, e.ControlDown());
  } else if (type == wxEVT_MIDDLE_DOWN) {
    SetFocus();
    if (!HasCapture()) CaptureMouse();
    grabbed_ = {context_.ToWorldX(at.x), context_.ToWorldY(at.y)};
    tool_from_zoom_ = context_.Zoom();
    tool_from_centre_ = context_.Centre();
    panning_ = true;
    UpdateCursorAt(at);
  } else if (type == wxEVT_MOTION) {
    if (zoom_dragging_) {
      // 50 pixels down show twice the extent, the point pressed on staying under its pixel.
      ZoomDrag2D(context_, tool_from_zoom_, grabbed_, pressed_at_.x, pressed_at_.y, at.y);
      UpdateRulers();
      Refresh(false);
    } else if (panning_) {
      PanDrag2D(context_, grabbed_, at.x, at.y);
      UpdateRulers();
      Refresh(false);
    } else if (armed_ && !drag_tried_ && e.LeftIsDown() && !e.ControlDown() &&
               (std::abs(at.x - pressed_at_.x) >= 3 || std::abs(at.y - pressed_at_.y) >= 3)) {
      // A handle resizes, the rest of the frame moves; elsewhere the rubber band goes on.
      drag_tried_ = true;
      CKelviaDoc* doc = Document();
      if (doc != nullptr && doc->GetEditMode() == 2)
        BeginLineDrag(pressed_at_);
      else if (BeginResize(pressed_at_) || BeginMove(pressed_at_))
        band_armed_ = false;
    }
    if (line_dragging_) {
      // No row or column hold for a line: it moves along its own axis only.
      double d[3];
      h_held_ = v_held_ = false;
      TravelInModel(at, d);
      manipulator_->DragTo(d);
      Refresh(false);
      Update();
    }
    if (moving_) MoveTo(at);
    if (resizing_) ResizeTo(at);
    if (armed_ && band_armed_ && e.LeftIsDown() && !moving_ && !resizing_) {
      band_to_ = inside(at);
      Refresh(false);
    }
    UpdateCursorAt(at);
    if (!armed_ && !panning_) {
      ShowObjectStatus(at);
      Hover(at);
      std::string tip = ToolTipAt(at);
      if (tip != tip_) {
        tip_ = std::move(tip);
        if (tip_.empty())
          UnsetToolTip();
        else
          SetToolTip(wxString::FromUTF8(tip_.substr(0, 79)));
      }
    }
    hruler_->SetMarker(at.x >= c.left && at.x < c.right ? at.x - c.left : -1);
    vruler_->SetMarker(at.y >= c.top && at.y < c.bottom ? at.y - c.top : -1);
  } else if (type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP) {
    if (HasCapture()) ReleaseMouse();
    if (type == wxEVT_LEFT_UP) {
      const bool dragged = moving_ || resizing_ || line_dragging_;
      EndLineDrag(true);
      EndMove(true);
      EndResize(true);
      CKelviaDoc* doc = Document();
      if (!dragged && band_armed_ && armed_ && doc != nullptr && doc->GetEditMode() == 0) SelectInRect();
      band_armed_ = false;
      Refresh(false);
    }
    if (panning_ || zoom_dragging_) SaveViewState();
    armed_ = panning_ = zoom_dragging_ = false;
    UpdateCursorAt(at);
  } else if (type == wxEVT_LEAVE_WINDOW) {
    hruler_->SetMarker(-1);
    vruler_->SetMarker(-1);
  }
}

void C2DView::OnKey(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  if (key == WXK_ESCAPE && (zoom_dragging_ || panning_)) {
    // A dropped zoom or pan leaves the view as it was.
    context_.SetZoom(tool_from_zoom_);
    context_.SetCentre(tool_from_centre_.x, tool_from_centre_.y);
    zoom_dragging_ = panning_ = armed_ = false;
    if (HasCapture()) ReleaseMouse();
    UpdateRulers();
    Refresh(false);
    return;
  }
  if (key == WXK_ESCAPE && (moving_ || resizing_ || band_armed_ || line_dragging_)) {
    EndLineDrag(false);
    EndMove(false);
    EndResize(false);
    armed_ = band_armed_ = false;
    if (HasCapture()) ReleaseMouse();
    Refresh(false);
    return;
  }
  if (key == WXK_HOME) {
    ShowWholeModel();
    return;
  }
  // H keeps a drag on its row, V in its column, while held; with no button down the keys are
  // the menus' (H hides the current object).
  if (key == 'H' || key == 'V') {
    const bool down = e.GetEventType() == wxEVT_KEY_DOWN;
    if (!armed_ && down) {
      e.Skip();
      return;
    }
    (key == 'H' ? h_held_ : v_held_) = down;
    if (armed_) {
      const bool across = h_held_ || !v_held_;
      SetCursor(h_held_ || v_held_ ? wxCursor(across ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS) : wxNullCursor);
    }
    if (!down) e.Skip();
    return;
  }
  e.Skip();
}

void C2DView::Hover(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  // Grid mode draws no object in the current colour.
  if (doc == nullptr || doc->GetEditMode() == 2) return;
  Prepare();
  CNodeObj* node = list_.HitTest(context_, at.x, at.y);
  const CNodeObj* left = hovered_;
  hovered_ = node;
  RefreshHovered(left, node);
  Release();
}

void C2DView::RefreshHovered(const CNodeObj* left, const CNodeObj* entered) {
  if (left == entered) return;
  RefreshItems([&](const CNodeObj* node) { return node == left || node == entered; });
}

namespace {

constexpr std::uint32_t kMarks = node_flags::kCurrent | node_flags::kSelected;

std::uint32_t MarksOf(const CNodeObj* node) { return node != nullptr ? node->GetFlags() & kMarks : 0; }

}  // namespace

void C2DView::NoteMarks() {
  item_marks_.clear();
  zone_marks_.clear();
  for (const C2DDrawItem& item : list_.Items())
    item_marks_.push_back(MarksOf(item.object != nullptr ? item.object->GetNode() : nullptr));
  if (data_ != nullptr)
    for (const auto& grid : data_->Grids()) zone_marks_.push_back(MarksOf(grid->GetZoneGroup()));
  frame_reach_ = Document() != nullptr ? SelectionFrameReach() : wxRect();
}

void C2DView::RefreshMarked() {
  // The selection frame and the handles lie on the current object's bounds: its items' reach
  // covers them.
  std::unordered_set<const CNodeObj*> changed;
  const auto& items = list_.Items();
  if (item_marks_.size() != items.size() || data_ == nullptr || zone_marks_.size() != data_->Grids().size())
    return Refresh(false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const CNodeObj* node = items[i].object != nullptr ? items[i].object->GetNode() : nullptr;
    if (MarksOf(node) != item_marks_[i]) changed.insert(node);
  }
  for (std::size_t i = 0; i < data_->Grids().size(); ++i) {
    const CNodeObj* owner = data_->Grids()[i]->GetZoneGroup();
    if (MarksOf(owner) != zone_marks_[i]) changed.insert(owner);
  }
  // The selection frame where it was drawn and where it goes.
  const wxRect frame_before = frame_reach_;
  NoteMarks();
  if (changed.empty()) return;
  RefreshItems([&](const CNodeObj* node) { return changed.count(node) != 0; });
  for (const wxRect& r : {frame_before, frame_reach_})
    if (!r.IsEmpty()) Refresh(false, &r);
}

void C2DView::RefreshItems(const std::function<bool(const CNodeObj*)>& damaged_node) {
  bool whole = false;
  const std::vector<wxRect> parts = DamageOf(damaged_node, whole);
  if (whole) return Refresh(false);
  for (const wxRect& rect : parts) Refresh(false, &rect);
}

std::vector<wxRect> C2DView::DamageOf(const std::function<bool(const CNodeObj*)>& damaged_node, bool& whole) {
  // Each object's own rectangle: two far apart repaint two small parts, not all between.
  std::unordered_map<const CNodeObj*, wxRect> damaged;
  const CNodeObj* node = nullptr;
  const auto add = [&](const common::TRect2D& r) {
    const DeviceRect d = context_.RectToDevice(r.xmin, r.ymin, r.xmax, r.ymax);
    damaged[node].Union(wxRect(d.left, d.top, d.right - d.left, d.bottom - d.top));
  };
  const CKelviaDoc* doc = Document();
  const double arrows = doc != nullptr ? ArrowModelSize(*doc) : list_.ModelSize();
  for (const C2DDrawItem& item : list_.Items()) {
    node = item.object != nullptr ? item.object->GetNode() : nullptr;
    if (node == nullptr || !damaged_node(node)) continue;
    common::TRect2D reach;
    if (!ItemReach(item, context_, arrows, reach)) {
      whole = true;  // a drawing without bounds of its own
      return {};
    }
    add(reach);
  }
  // A group's grid zone outline takes the colour too.
  if (data_ != nullptr)
    for (const auto& grid : data_->Grids()) {
      const CNodeObj* owner = grid->GetZoneGroup();
      if (owner == nullptr || !damaged_node(owner)) continue;
      const common::TBox3D b = ToViewBox(view_, grid->GetBox());
      const double px = 2 / std::fabs(context_.Scale().x), py = 2 / std::fabs(context_.Scale().y);
      node = owner;
      add({b.xmin - px, b.ymin - py, b.xmax + px, b.ymax + py});
    }
  std::vector<wxRect> parts;
  for (const auto& [of, rect] : damaged)
    if (!rect.IsEmpty()) parts.push_back(rect);
  return parts;
}

std::string C2DView::ToolTipAt(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  if (doc == nullptr || doc->GetEditMode() == 2) return {};
  Prepare();
  CNodeObj* node = list_.HitTest(context_, at.x, at.y);
  Release();
  if (node == nullptr) return {};
  // Over the room's floor, seen from above or below: the floor tile's label (none without tiles).
  const CRoomSettings* room = doc->GetRoomSettings();
  const CCompObj* floor = node->AsCompObj();
  std::string tile;
  if (room != nullptr && floor != nullptr && floor->GetId() == kRoomFloorId && AxesOf(view_).LooksAlongY() &&
      FloorTileLabel(context_.ToWorldX(at.x), context_.ToWorldY(at.y), room->tileSize, tile))
    return tile;
  return FormatObjectTip(*doc, node);
}

}  // namespace modeller::ui
