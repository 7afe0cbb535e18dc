// The 2D view in grid mode: the grid mode bar's tools on a click, the drag of the selected user
// line, and the lines and cells under the cursor in the status line.
#include <wx/frame.h>
#include <wx/statusbr.h>

#include <cmath>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"
#include "modeller/ui/views/grid_painter_2d.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/views/grid_draw_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller::ui {

namespace {
enum GridTool : std::int32_t { kSelectLine, kDeleteLine, kAddAcross, kAddUp, kAddSeveralAcross, kAddSeveralUp };
constexpr const char* kAxisLetters[3] = {"X", "Y", "Z"};

CNodeObj* OwnerOf(const CSolverGrid* grid) {
  const CObjectGrid* zone = grid != nullptr ? grid->GetObjectGrid() : nullptr;
  return zone != nullptr ? dynamic_cast<CNodeObj*>(zone->GetOwner()) : nullptr;
}
}  // namespace

std::int32_t C2DView::GridTool() const {
  const std::int32_t tool = app_.Context().viewGridTool ? app_.Context().viewGridTool() : 0;
  return tool >= kSelectLine && tool <= kAddSeveralUp ? tool : kSelectLine;
}

void C2DView::ToModelPoint(const wxPoint& at, double point[3]) const {
  common::CTransform back = view_;
  back.Invert();
  const double plane[3] = {context_.ToWorldX(at.x), context_.ToWorldY(at.y), 0};
  back.Apply(plane, point);
}

void C2DView::GridClick(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  if (doc == nullptr || editor == nullptr) return;
  C2DGridDraw grid(*editor, app_.Session().Grid().Pipeline());
  grid.SetView(view_);
  grid.DrawGrids(context_, 1, true);  // the drawn grids, which a click outside the edited one picks from
  const ProjectionAxes axes = AxesOf(view_);
  GridLine across_cell, up_cell, line;  // cells along the axes shown across and up, the line at the pixel
  const bool found = grid.FindGridLinesAt(context_, at.x, at.y, across_cell, up_cell, &line);
  double q[3];
  ToModelPoint(at, q);
  const std::int32_t tool = GridTool();
  bool acted = false;
  if (found) {
    switch (tool) {
      case kSelectLine:
        if ((acted = !line.IsNone())) editor->SelectGridLine(line);
        break;
      case kDeleteLine:  // the editor deletes user lines only
        if ((acted = !line.IsNone())) editor->DeleteSelectedGridLine(line);
        break;
      case kAddAcross:
      case kAddUp: {
        const int axis = tool == kAddAcross ? axes.v : axes.h;
        acted = true;
        if (!line.IsNone() && line.axis == axis)
          editor->SelectGridLine(line);
        else
          editor->InsertGridLine(axis, q);
        break;
      }
      case kAddSeveralAcross:
      case kAddSeveralUp:
        acted = true;
        editor->InsertLinesInCell(tool == kAddSeveralAcross ? up_cell : across_cell);
        break;
      default:
        break;
    }
  }
  if (acted) return;
  // A nested grid under the pixel makes its zone's group current; elsewhere nothing is.
  const CSolverGrid* nested = nullptr;
  if (tool == kSelectLine) {
    nested = grid.FindObjectGrid(context_, at.x, at.y, false);
    if (nested == nullptr) nested = grid.FindObjectGrid(context_, at.x, at.y, true);
  }
  doc->SetCurrentObject(OwnerOf(nested), true, nested == nullptr, true);
}

bool C2DView::BeginLineDrag(const wxPoint& at) {
  CKelviaDoc* doc = Document();
  CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  const std::int32_t tool = GridTool();
  if (doc == nullptr || editor == nullptr || (tool != kSelectLine && tool != kAddAcross && tool != kAddUp)) return false;
  const double none[3] = {0, 0, 0};
  const common::TRect2D& w = context_.WindowRect();
  manipulator_ = BeginManipulation(*doc, editor, manipulation::kGridLine, none,
                                   std::max(std::fabs(w.xmax - w.xmin), std::fabs(w.ymax - w.ymin)));
  if (manipulator_ == nullptr) return false;
  grabbed_ = {context_.ToWorldX(at.x), context_.ToWorldY(at.y)};
  line_dragging_ = true;
  return true;
}

void C2DView::EndLineDrag(bool commit) {
  if (!line_dragging_) return;
  line_dragging_ = false;
  CKelviaDoc* doc = Document();
  if (doc != nullptr) EndManipulation(*doc, std::move(manipulator_), commit);
  manipulator_.reset();
  Refresh(false);
}

void C2DView::DrawSolverGrid(wxDC& dc, const C2DDrawContext& context, int line_set) {
  CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  if (editor == nullptr) return;
  C2DGridDraw grid(*editor, app_.Session().Grid().Pipeline());
  grid.SetView(view_);
  // The marker shows while the tool selects or adds one line.
  const std::int32_t tool = GridTool();
  const bool marker = line_set == 1 && (tool == kSelectLine || tool == kAddAcross || tool == kAddUp);
  GridPicture picture = grid.DrawGrids(context, line_set, !marker);
  // A dragged line shows where the drag puts it, its marker with it.
  if (const auto* drag = line_dragging_ ? dynamic_cast<const CGridLineManipulator*>(manipulator_.get()) : nullptr) {
    const ProjectionAxes axes = AxesOf(view_);
    const bool shown_across = drag->Line().axis == axes.h;
    if (shown_across || drag->Line().axis == axes.v) {
      const double sign = shown_across ? axes.sh : axes.sv;
      const double from = sign * drag->StartCoordinate(), to = sign * drag->Coordinate();
      for (GridStroke& s : picture.strokes)
        if (s.grid == 0 && s.horizontal != shown_across && s.pen == GridPen::kEditableLines && s.at == from) s.at = to;
      if (picture.has_marker) {
        const int shift = shown_across ? context.ToDeviceX(to) - context.ToDeviceX(from)
                                       : context.ToDeviceY(to) - context.ToDeviceY(from);
        (shown_across ? picture.marker.left : picture.marker.top) += shift;
        (shown_across ? picture.marker.right : picture.marker.bottom) += shift;
      }
    }
  }
  PaintGridPicture(dc, context, picture);
}

bool C2DView::ShowsSolverElements() const {
  const CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  return editor != nullptr && editor->show_cells;
}

void C2DView::DrawSolverElements(wxDC& dc, const C2DDrawContext& context) {
  // Filled for the paint from the elements brought up to date.
  CSolvElem3DDrawContainer elements;
  elements.Fill(app_.Session().Grid().Pipeline().GetElements(true), true);
  PaintElementFigures(dc, ElementFigures2D(elements, context, view_));
}

void C2DView::ShowGridStatus(const wxPoint& at) {
  auto* frame = wxDynamicCast(wxGetTopLevelParent(this), wxFrame);
  wxStatusBar* bar = frame != nullptr ? frame->GetStatusBar() : nullptr;
  CGridUi* editor = grid_editor_ ? grid_editor_() : nullptr;
  if (bar == nullptr || bar->GetFieldsCount() < 2 || editor == nullptr) return;
  C2DGridDraw grid(*editor, app_.Session().Grid().Pipeline());
  grid.SetView(view_);
  GridLine across, up, line;
  if (!grid.FindGridLinesAt(context_, at.x, at.y, across, up, &line)) return;
  const std::int32_t tool = GridTool();
  wxString text;
  if (tool == kAddAcross || tool == kAddSeveralAcross)
    text.Printf("Cell %s[%d]", kAxisLetters[up.axis], up.index);
  else if (tool == kAddUp || tool == kAddSeveralUp)
    text.Printf("Cell %s[%d]", kAxisLetters[across.axis], across.index);
  else if (!line.IsNone())
    text.Printf("Line %s[%d]", kAxisLetters[line.axis], line.index);
  else
    text.Printf("Cell %s[%d],%s[%d]", kAxisLetters[across.axis], across.index, kAxisLetters[up.axis], up.index);
  bar->SetStatusText(text, 1);
}

}  // namespace modeller::ui
