// The 2D model view: one of the six orthographic projections of the open project's model,
// painted into one bitmap per paint from the view's draw list, with rulers along the top and
// left edges and the current object's selection frame. The mouse selects (a click makes the
// object under it current, Ctrl+click toggles it in the selection), moves the current object
// by dragging its frame (positions snapped to the project's snap step, one undo step at the
// release; Esc drops the drag), zooms with the wheel about the cursor and pans with the middle
// button; Home shows the whole model again. Hovering an object draws it in the current
// object's colour and shows its bounds and path in the status line. In grid mode the model is faded under the solver
// grid's lines, wireframe objects over them.
#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "common/controls/selection_frame.hpp"
#include "common/model-base/transform.hpp"
#include "modeller/document/app/update_listener.hpp"
#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/draw_list_2d.hpp"

namespace modeller {
class CAppObj;
class CGridUi;
class CKelviaDoc;
}  // namespace modeller

namespace modeller::ui {

class CRulerWnd;

// The open document's grid editor (grid mode's lines and selection), or null.
using GridEditorSource = std::function<const CGridUi*()>;

class C2DView : public wxWindow, public IUpdateListener {
 public:
  C2DView(wxWindow* parent, wxWindowID id, int kind, CAppObj& app, GridEditorSource grid_editor);
  ~C2DView() override;

  int Kind() const { return kind_; }
  // The scene as a paint draws it, the whole client area (the rulers are windows of their own).
  wxBitmap RenderScene();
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

 private:
  CKelviaDoc* Document() const;
  // Lets go of the model data (and the draw list's items into it).
  void Release();
  void LayOut();
  void UpdateRulers();
  void DrawScene(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame);
  void DrawSelectionFrame(wxDC& dc, const C2DDrawContext& context, common::CSelectionFrame& frame);
  void DrawSolverGrid(wxDC& dc, const C2DDrawContext& context, int line_set);
  bool CurrentBox(common::TBox3D& box) const;
  void Select(const wxPoint& at, bool ctrl);
  bool BeginMove(const wxPoint& at);
  void MoveTo(const wxPoint& at);
  void EndMove(bool commit);
  // The status line's "Min{...}", "Max{...}" and path panes for the object under the cursor.
  void ShowObjectStatus(const wxPoint& at);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);

  CAppObj& app_;
  GridEditorSource grid_editor_;
  int kind_;
  common::CTransform view_;
  C2DDrawContext context_;
  std::unique_ptr<CPreprocModelData> data_;
  C2DDrawList list_;
  const CNodeObj* hovered_ = nullptr;  // compared, never read: drawn in the current colour
  common::CSelectionFrame frame_;
  CRulerWnd* hruler_ = nullptr;
  CRulerWnd* vruler_ = nullptr;
  bool whole_model_pending_ = true;
  // Mouse state: the press, a move drag of the current object, a pan.
  wxPoint pressed_at_;
  bool armed_ = false, moving_ = false, panning_ = false;
  common::TPoint2D grabbed_{0, 0};
  common::TPoint3D move_from_{0, 0, 0};  // the object's translation at the drag start
  common::TPoint3D move_to_{0, 0, 0};    // where the drag puts it (snapped)
  common::TPoint2D move_shift_{0, 0};    // the same in the view plane, for the frame
};

}  // namespace modeller::ui
