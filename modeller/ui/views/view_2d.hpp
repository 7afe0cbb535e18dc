// The 2D model view: one of the six orthographic projections of the open project's model,
// painted into one bitmap per paint from the view's draw list, with rulers along the top and
// left edges, the current object's selection frame and, as the preferences say, anchor lines,
// the snap grid and the reference point. The mouse selects (a click makes the object under it
// current, Ctrl+click toggles it in the selection, a rubber band in build mode adds what it
// touches), moves the current object by dragging its frame and resizes it by its handles
// (snapped to the project's snap step, one undo step at the release; H keeps the drag on its
// row, V in its column; Esc drops the drag), zooms with the wheel about the cursor and with the
// zoom tool's drag, pans with the pan tool and the middle button; Home shows the whole model again; Previous and Next View walk the
// view's history. Hovering an object draws it in the current object's colour and shows its
// bounds and path in the status line, its tip in the tooltip. In grid mode the model is faded
// under the solver grid's lines, wireframe objects over them.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/selection_frame.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/solver-run/control/run_services.hpp"
#include "modeller/ui/views/draw_list_painter_2d.hpp"
#include "modeller/ui/views/view_cursors.hpp"
#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/doc_manipulators.hpp"
#include "modeller/views/draw_list_2d.hpp"
#include "modeller/views/frame_edit_2d.hpp"
#include "modeller/views/view_history.hpp"

namespace modeller {
class CAppObj;
class CGridUi;
class CKelviaDoc;
}  // namespace modeller

namespace modeller::ui {

class CRulerWnd;

// The open document's grid editor (grid mode's lines and selection), or null.
using GridEditorSource = std::function<CGridUi*()>;
using CommandPoster = std::function<void(int command)>;

class C2DView : public wxWindow, public IUpdateListener, public IViewStateHolder, public IModelPicture {
 public:
  C2DView(wxWindow* parent, wxWindowID id, int kind, CAppObj& app, GridEditorSource grid_editor,
          CommandPoster post_command = {});
  ~C2DView() override;

  int Kind() const { return kind_; }
  // The scene as a paint draws it, the whole client area (the rulers are windows of their own).
  wxBitmap RenderScene();
  // The report's 2D picture: the view as it shows, as a PNG.
  bool SaveModelPicture(const std::string& path) override;
  // The scene as a partial repaint of `part` draws it: the pixels inside `part` as the whole
  // scene's, the rest background.
  wxBitmap RenderScene(const wxRect& part);
  // The paints that drew some of the scene, and the rectangle the last one repainted.
  int PaintCount() const { return paints_; }
  const wxRect& LastPainted() const { return painted_; }
  // The parts the last paint drew again one by one (none when it drew the whole scene).
  const std::vector<wxRect>& LastRepaintedParts() const { return repainted_parts_; }
  // What the last paint of the window drew (items and their pieces), the pictures a test asks
  // for aside.
  const PaintTally2D& LastPaintTally() const { return tally_; }
  // Every invalidation the view asks for is noted: a paint draws again only what was
  // invalidated (the whole scene when the whole view was) into the view's kept picture, and
  // shows the rest from it (a window moved away from over the view draws nothing).
  void Refresh(bool erase_background = true, const wxRect* rect = nullptr) override;
  const wxBitmap& KeptPicture() const { return picture_; }
  // The scene fitted into a page of a printer's (or a bitmap's) device context, framed.
  void PrintScene(wxDC& dc, const wxRect& page);
  // Brings the draw list and the mapping in line with the document (a paint does this first).
  void Prepare();
  // The model whole, at zoom 1.1 and centred (the views' reset).
  void ShowWholeModel();
  const C2DDrawContext& Context() const { return context_; }
  const common::CTransform& ViewTransform() const { return view_; }
  const C2DDrawList& DrawList() const { return list_; }
  CRulerWnd* HorizontalRuler() const { return hruler_; }
  CRulerWnd* VerticalRuler() const { return vruler_; }
  void OnUpdate(const void* sender, std::uint64_t hint, CNodeObj* object) override;

  // The view's history: states saved after each zoom, pan and reset.
  void CaptureViewState(CViewUndoState& state) override;
  void ApplyViewState(const CViewUndoState& state) override;
  void SaveViewState() { history_.Push(); }
  void ViewPrevious();
  void ViewNext();
  const CViewUndoQueue& History() const { return history_; }
  // The align commands' objects moved to the reference as this projection shows them (kinds 0
  // to 5), or spaced evenly (6 across, 7 up); one undo step.
  void AlignObjects(const std::vector<CNodeObj*>& list, CNodeObj* reference, int kind);
  const common::CSelectionFrame& SelectionFrame() const { return frame_; }
  const FrameLook& SelectionLook() const { return look_; }
  // The rubber band's corners while one is drawn (empty otherwise).
  DeviceRect RubberBand() const;
  // The program's number of the cursor shown last (0: the arrow or a handle's sizing cursor).
  int CursorId() const { return cursor_id_; }
  // Whether a paint leaves out the items wholly outside the window (on unless measured against).
  void SetCullPaint(bool on) { cull_paint_ = on; }

 private:
  CKelviaDoc* Document() const;
  // Lets go of the model data (and the draw list's items into it).
  void Release();
  void DropModelData();
  bool Dragging() const;
  void LayOut();
  void UpdateRulers();
  // `part`, when given: the client rectangle repainted (the rest is left as it is), drawn with
  // `margin` pixels around it (what reaches only into them left out).
  void DrawScene(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame,
                 const wxRect* part = nullptr, int margin = 0);
  // The flow arrows' scale: the model's size, or one fixed length in a data-centre room.
  double ArrowModelSize(const CKelviaDoc& doc) const;
  // The object under the cursor drawn in the current object's colour: what it left and what it
  // entered repainted, their drawings only.
  void Hover(const wxPoint& at);
  void RefreshHovered(const CNodeObj* left, const CNodeObj* entered);
  // The rectangles of the objects (and zone outlines) whose current or selected marks changed
  // since they were last drawn; the whole view when one draws beyond its own bounds.
  void RefreshMarked();
  void NoteMarks();
  // The part of the kept picture drawn again.
  void RepaintPicture(const wxRect& part);
  void RefreshItems(const std::function<bool(const CNodeObj*)>& damaged);
  // The rectangles of the items (and zone outlines) of the nodes `damaged` takes, one per node;
  // `whole` set when one of them draws beyond bounds of its own.
  std::vector<wxRect> DamageOf(const std::function<bool(const CNodeObj*)>& damaged, bool& whole);
  // Whether a move's damage can be told from the items the draw list changed: not while zone
  // outlines show, which follow what their groups hold.
  bool FollowsItems() const;
  std::vector<wxRect> PieceReaches(const C2DDrawItem& item) const;
  bool TakePlacementDamage();
  void DrawSelectionFrame(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame);
  // The frame's rectangle, look and handles for the current object; false when none is shown.
  bool UpdateSelectionFrame(const C2DDrawContext& context, common::CSelectionFrame& frame);
  // The current object's origin mark, and the pixels its frame's handles and mark cover (none
  // without a frame).
  wxPoint OriginPixel(const C2DDrawContext& context) const;
  wxRect SelectionFrameReach();
  FrameHandleRules HandleRules(CNodeObj* current) const;
  void DrawAnchorLines(wxDC& dc, const C2DDrawContext& context);
  void DrawSnapGrid(wxDC& dc, const C2DDrawContext& context);
  void DrawReferencePoint(wxDC& dc, const C2DDrawContext& context);
  void DrawRubberBand(wxDC& dc);
  bool Preference(std::size_t offset) const;
  void SelectInRect();
  bool BeginResize(const wxPoint& at);
  void ResizeTo(const wxPoint& at);
  void EndResize(bool commit);
  // The view-plane travel from the grabbed point, held to its row (H) or column (V).
  common::TPoint2D Travel(const wxPoint& at) const;
  std::string ToolTipAt(const wxPoint& at);
  void DrawSolverGrid(wxDC& dc, const C2DDrawContext& context, int line_set);
  // Grid mode with the solver-grid cells shown: the elements in place of the model.
  bool ShowsSolverElements() const;
  void DrawSolverElements(wxDC& dc, const C2DDrawContext& context);
  bool CurrentBox(common::TBox3D& box) const;
  // The box of a group's grid zone in view coordinates; false when it owns none (or is a package).
  bool ZoneBox(CNodeObj* group, common::TBox3D& box) const;
  void Select(const wxPoint& at, bool ctrl);
  // Ctrl: the outermost whole group shown or hidden; else the object's dialog, or for a group
  // with a grid zone grid mode and its grid settings.
  void OpenAt(const wxPoint& at, bool ctrl);
  bool BeginMove(const wxPoint& at);
  void MoveTo(const wxPoint& at);
  void EndMove(bool commit);
  // The status line's "Min{...}", "Max{...}" and path panes for the object under the cursor.
  void ShowObjectStatus(const wxPoint& at);
  // Grid mode: a click with the grid mode bar's tool (select, delete, add one line or several
  // across or up), a drag of the selected user line, the lines and cells under the cursor in
  // the status line.
  std::int32_t GridTool() const;
  void GridClick(const wxPoint& at);
  bool BeginLineDrag(const wxPoint& at);
  void EndLineDrag(bool commit);
  void ShowGridStatus(const wxPoint& at);
  // The model point under a pixel, at the view plane's depth 0.
  void ToModelPoint(const wxPoint& at, double point[3]) const;
  // The view-plane travel from the grabbed point into the model's axes.
  void TravelInModel(const wxPoint& at, double displacement[3]) const;
  // The cursor of the point as the tool, the mode and what lies under it say.
  void UpdateCursorAt(const wxPoint& at);
  int GridCursorAt(const wxPoint& at);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);

  CAppObj& app_;
  GridEditorSource grid_editor_;
  CommandPoster post_command_;
  int kind_;
  common::CTransform view_;
  C2DDrawContext context_;
  std::shared_ptr<CPreprocModelData> data_;  // shared with the other views (CAppObj::ViewsModelData)
  const CKelviaDoc* data_doc_ = nullptr;  // the document the model data was built from
  bool data_stale_ = false;               // a notification came since it was built
  C2DDrawList list_;
  const CNodeObj* hovered_ = nullptr;  // compared, never read: drawn in the current colour
  common::CSelectionFrame frame_;
  CRulerWnd* hruler_ = nullptr;
  CRulerWnd* vruler_ = nullptr;
  bool whole_model_pending_ = true;
  // Mouse state: the press, a move drag of the current object, a pan.
  wxPoint pressed_at_;
  bool armed_ = false, moving_ = false, panning_ = false, resizing_ = false, drag_tried_ = false;
  bool h_held_ = false, v_held_ = false;  // the drag's row and column constraints
  // The zoom and pan tools' drags, and the view before them (Esc goes back to it).
  bool zoom_dragging_ = false;
  double tool_from_zoom_ = 1.0;
  common::TPoint2D tool_from_centre_{0, 0};
  // The rubber band: armed by a press, its far corner following while no drag runs.
  bool band_armed_ = false;
  wxPoint band_from_, band_to_;
  FrameLook look_;
  int handle_ = -1;
  common::TBox3D resize_from_, resize_to_;  // view coordinates
  CViewUndoQueue history_{*this};
  std::string tip_;
  common::TPoint2D grabbed_{0, 0};
  // The move or grid-line drag under way; the moved object's shift in the view plane, for the
  // frame, and the dragged line's place while the drag runs.
  std::unique_ptr<CDocManipulator> manipulator_;
  bool line_dragging_ = false;
  common::TPoint2D move_shift_{0, 0};
  CViewCursors cursors_;
  int cursor_id_ = 0;
  bool cull_paint_ = true;
  int paints_ = 0;
  PaintTally2D tally_;
  bool counting_ = false;  // inside the window's paint
  wxRect painted_;
  wxBitmap picture_;            // the scene as last drawn
  bool picture_whole_ = false;  // false: the whole scene is to be drawn again
  std::vector<wxRect> damaged_;  // the parts of the picture to be drawn again
  std::vector<wxRect> repainted_parts_;
  // Whether a part already to be drawn again takes `part`: it lies within one (a move's damage
  // and the selection's marks name the same rectangles), or is drawn with an overlapping one in
  // their common rectangle; the parts within `part` dropped otherwise.
  bool DamageHolds(const wxRect& part);
  // The marks (current, selected) of the draw list's items and of the zones' groups as last
  // drawn, in their order; empty until the list is drawn.
  std::vector<std::uint32_t> item_marks_, zone_marks_;
  wxRect frame_reach_;  // the selection frame as last drawn
  std::int32_t drawn_serial_ = -1;  // the model data the picture was drawn from
  bool placement_pending_ = false;  // a move's notice came since the last paint
  common::TBox3D drawn_model_box_;
  wxRect drawn_frame_;
};

}  // namespace modeller::ui
