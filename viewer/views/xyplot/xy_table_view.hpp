// The XY table: the current plot's samples in eight columns (xyplots/xy_table.hpp) on a grid read
// straight from the plot, a user point's coordinates edited in place, its row dragged by its
// heading onto another user point's place, Ctrl+C and Ctrl+V as tab-separated text, the column
// widths kept in twips by the frame's host. Several graphs drawn together show their rows one
// graph after another, read only (their points are edited in each graph).
#pragma once

#include <wx/grid.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/table_row_dragger.hpp"
#include "xyplots/xy_table.hpp"

namespace viewer {

class CXyPlotViewTable : public wxGrid {
 public:
  explicit CXyPlotViewTable(wxWindow* parent);
  ~CXyPlotViewTable() override;
  // The graphs shown (none: an empty table), in the units given.
  void ShowPlots(const std::vector<const CXyPlot*>& graphs, const common::CUnitsTable* units);
  // A stored layout of eight widths in twips; any other length leaves the table's own.
  void AttachPlot(const std::vector<std::int32_t>* widths);
  std::vector<std::int32_t> ColumnWidthsTwips() const;
  // The table as text; and a pasted text's user points (refused: false, told).
  std::string CopyText() const;
  bool Paste(const std::string& text);
  // The one graph shown, the one edited; none for several.
  const CXyPlot* plot() const { return plot_; }
  const std::vector<const CXyPlot*>& graphs() const { return graphs_; }

  // A user point (by its index among the plot's points) typed elsewhere; a text that is no
  // number is told and the cell shows the point again.
  std::function<void(std::size_t user_index, const Point3& at)> on_point_edited;
  std::function<void(const std::vector<Point3>& points)> on_points_pasted;
  std::function<void(const std::string& message)> on_refused;
  // Ctrl+C and Ctrl+V: the clipboard's side.
  std::function<void(const std::string& text)> on_copy;
  std::function<std::string()> clipboard_text;
  std::function<void()> on_widths_changed;
  // A user point's row dragged onto another user point's place (indexes among the user points).
  std::function<void(std::size_t from, std::size_t to)> on_point_dragged;

  CTableRowDragDropper& Dragger() { return *dragger_; }
  wxWindow* DropMarker() const { return marker_; }

 private:
  class Rows;
  class DragGrid;
  class DragOwner;
  void EditCell(int row, int column, const std::string& text);
  // While the widths are the table's own (none stored, none dragged): each column widened to
  // its title and its texts, never cut.
  void FitOwnWidths();
  bool own_widths_ = true;
  const CXyPlot* plot_ = nullptr;
  std::vector<const CXyPlot*> graphs_;
  const common::CUnitsTable* units_ = nullptr;
  Rows* rows_ = nullptr;
  std::unique_ptr<DragGrid> drag_grid_;
  std::unique_ptr<DragOwner> drag_owner_;
  std::unique_ptr<CTableRowDragDropper> dragger_;
  wxWindow* marker_ = nullptr;
  wxTimer scroll_timer_;
};

}  // namespace viewer
