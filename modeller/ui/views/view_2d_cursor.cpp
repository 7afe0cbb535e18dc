// The 2D view's cursor at a point: the zoom and pan tools' own, in grid mode the tool's at the
// lines, cells and nested grids under it, else the selection frame's handle or what the point
// is over.
#include <wx/utils.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/views/grid_draw_2d.hpp"
#include "modeller/views/projections_2d.hpp"
#include "modeller/views/view_cursor_ids.hpp"

namespace modeller::ui {

namespace {
wxStockCursor StockCursor(common::FrameCursor c) {
  switch (c) {
    case common::FrameCursor::SizeNWSE:
      return wxCURSOR_SIZENWSE;
    case common::FrameCursor::SizeNESW:
      return wxCURSOR_SIZENESW;
    case common::FrameCursor::SizeNS:
      return wxCURSOR_SIZENS;
    case common::FrameCursor::SizeWE:
      return wxCURSOR_SIZEWE;
    case common::FrameCursor::SizeAll:
      return wxCURSOR_SIZING;
    default:
      return wxCURSOR_NONE;
  }
}
}  // namespace

int C2DView::GridCursorAt(const wxPoint& at) {
  CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  if (editor == nullptr) return view_cursor::kGrid;
  C2DGridDraw grid(*editor, app_.Session().Grid().Pipeline());
  grid.SetView(view_);
  grid.DrawGrids(context_, 1, true);  // the drawn grids, among which a nested one is found
  const ProjectionAxes axes = AxesOf(view_);
  GridCursorQuery q;
  q.tool = GridTool();
  GridLine across, up;
  q.cells_found = grid.FindGridLinesAt(context_, at.x, at.y, across, up, &q.line);
  q.editable = !q.line.IsNone() && editor->IsMovableGridLine(q.line);
  q.axis_across = axes.h;
  q.axis_up = axes.v;
  q.across_reversed = axes.sh < 0;
  q.up_reversed = axes.sv < 0;
  q.insertion = editor->InsSettings().Kind;
  q.nested_grid = q.tool == 0 && (grid.FindObjectGrid(context_, at.x, at.y, false) != nullptr ||
                                  grid.FindObjectGrid(context_, at.x, at.y, true) != nullptr);
  return GridModeCursor(q);
}

void C2DView::UpdateCursorAt(const wxPoint& at) {
  // A running drag keeps its cursor; so do H and V held (set by the keys).
  if (moving_ || resizing_ || line_dragging_ || (armed_ && (h_held_ || v_held_))) return;
  CKelviaDoc* doc = Document();
  const std::int32_t tool = app_.Context().viewMouseTool ? app_.Context().viewMouseTool() : 0;
  const bool measuring = doc != nullptr && doc->IsMeasuring();
  int id = view_cursor::kNone;
  wxStockCursor stock = wxCURSOR_NONE;
  if (panning_ || tool == 1 || tool == 2) {
    id = ToolCursor(panning_ ? 2 : tool, armed_ || panning_, measuring);
  } else if (doc != nullptr && doc->GetEditMode() == 2) {
    id = GridCursorAt(at);
  } else if (doc != nullptr) {
    Prepare();
    CNodeObj* node = list_.HitTest(context_, at.x, at.y);
    CNodeObj* current = doc->GetCurrentObject();
    const int part = current != nullptr && !wxGetKeyState(WXK_CONTROL) && UpdateSelectionFrame(context_, frame_)
                         ? frame_.HitTest(at.x, at.y)
                         : -1;
    Release();
    const bool inside_other = part == common::CSelectionFrame::kInteriorHit && node != nullptr &&
                              doc->GetSelectableObject(node) != current;
    if (part != -1 && !inside_other) stock = StockCursor(frame_.GetCursor(part));
    if (stock == wxCURSOR_NONE) id = SelectCursor(node != nullptr, measuring);
  }
  cursor_id_ = id;
  if (stock != wxCURSOR_NONE)
    SetCursor(wxCursor(stock));
  else
    SetCursor(id != view_cursor::kNone ? cursors_.Get(id) : wxNullCursor);
}

}  // namespace modeller::ui
