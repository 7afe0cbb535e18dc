// The solver grid of a 2D view in grid mode without its painting: the grids to draw (the one
// being edited, its enclosing grids, the grids of selected objects), each grid's lines in view
// coordinates by kind and pen, clipped so that no grid draws inside one drawn before it, the
// selected line's marker, and the grid lines and nested grids under a pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "common/model-base/transform.hpp"
#include "modeller/grid/editor/grid_ui.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/grid_and_elements.hpp"
#include "modeller/views/draw_context_2d.hpp"
#include "modeller/views/projections_2d.hpp"

namespace modeller {

// The pens of grid mode, by role; the painter maps them onto the colour table.
enum class GridPen { kLines, kFixedLines, kEditableLines, kEditedOutline, kOtherOutline, kSelectedMarker };

// One straight piece to draw: along screen x (horizontal) at y = at, or along screen y.
struct GridStroke {
  GridPen pen = GridPen::kLines;
  bool horizontal = false;
  double at = 0, from = 0, to = 0;  // view-plane coordinates
  std::int32_t grid = 0;            // its grid's place in the drawn list
};

struct GridPicture {
  std::vector<GridStroke> strokes;           // in drawing order
  std::vector<common::TRect2D> outlines;     // grid boxes, the edited grid's first
  std::vector<GridPen> outline_pens;
  bool has_marker = false;                   // the selected line's 3-pixel band, in pixels
  DeviceRect marker;
};

class C2DGridDraw {
 public:
  C2DGridDraw(const CGridUi& editor, CGridAndElements& pipeline) : editor_(editor), pipeline_(pipeline) {}

  void SetView(const common::CTransform& view);
  // The grid being edited first, then its enclosing grids below the root, the grids of selected
  // objects, and the root's child on the edited grid's path last.
  std::vector<const CSolverGrid*> CollectGrids() const;
  // One pass: line set 0 the anchor, fixed-zone and fixed lines of the edited grid, 1 its
  // editable lines with the selected line's marker unless `marker_off`; enclosing grids show all.
  GridPicture DrawGrids(const C2DDrawContext& context, int line_set, bool marker_off);
  // The selected line as (screen axis 0 or 1, index); axis -1 when none or on the depth axis.
  GridLine SelectedScreenLine() const;

  // A grid nested in the edited one under the pixel (from_children), or one of the last drawn
  // grids under it outside the edited grid.
  const CSolverGrid* FindObjectGrid(const C2DDrawContext& context, std::int32_t px, std::int32_t py,
                                    bool from_children) const;
  // The cells (or lines) of the edited grid under the pixel on both shown axes, and the line
  // lying within a pixel of it, if any.
  bool FindGridLinesAt(const C2DDrawContext& context, std::int32_t px, std::int32_t py, GridLine& horizontal,
                       GridLine& vertical, GridLine* in_box) const;

 private:
  common::TRect2D ViewRect(const CSolverGrid& grid) const;

  const CSolverGrid* Current() const { return pipeline_.GetCurrentGrid(false); }

  const CGridUi& editor_;
  CGridAndElements& pipeline_;
  common::CTransform view_;
  ProjectionAxes axes_;
  std::vector<const CSolverGrid*> last_drawn_;
};

}  // namespace modeller
