#include "views/xyplot/xy_table_view.hpp"

#include <wx/dcclient.h>

#include <algorithm>

namespace viewer {
namespace {

int PixelsPerInch() {
  const int ppi = wxGetDisplayPPI().x;
  return ppi > 0 ? ppi : 96;
}

}  // namespace

// The grid's rows are the plot's samples, read when drawn: a plot of 190,000 samples costs no copy.
class CXyPlotViewTable::Rows : public wxGridTableBase {
 public:
  explicit Rows(CXyPlotViewTable& view) : view_(view) {
    read_only_ = new wxGridCellAttr;
    read_only_->SetReadOnly();
    read_only_->SetBackgroundColour(wxColour(240, 240, 240));
  }
  ~Rows() override { read_only_->DecRef(); }
  int GetNumberRows() override {
    if (!view_.units_) return 0;
    std::size_t n = 0;
    for (const CXyPlot* g : view_.graphs_) n += g->samples().size();
    return static_cast<int>(n);
  }
  int GetNumberCols() override { return kXyTableColumns; }
  wxString GetValue(int row, int col) override {
    const CXyPlot* plot = nullptr;
    const XySample* s = Sample(row, plot);
    return s ? wxString::FromUTF8(XyTableCell(*plot, *s, col, *view_.units_).c_str()) : wxString();
  }
  void SetValue(int row, int col, const wxString& value) override { view_.EditCell(row, col, std::string(value.utf8_str())); }
  wxString GetColLabelValue(int col) override {
    if (view_.graphs_.empty() || !view_.units_) return wxString();
    const std::vector<std::string> titles = XyTableTitles(*view_.graphs_.front(), *view_.units_);
    return col >= 0 && col < static_cast<int>(titles.size()) ? wxString::FromUTF8(titles[static_cast<std::size_t>(col)].c_str())
                                                            : wxString();
  }
  bool CanHaveAttributes() override { return true; }
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override {
    const CXyPlot* plot = nullptr;
    const XySample* s = Sample(row, plot);
    if (s != nullptr && view_.plot_ != nullptr && XyCellEditable(*s, col)) return nullptr;
    read_only_->IncRef();
    return read_only_;
  }

 private:
  const XySample* Sample(int row, const CXyPlot*& plot) const {
    if (row < 0) return nullptr;
    auto at = static_cast<std::size_t>(row);
    for (const CXyPlot* g : view_.graphs_) {
      if (at < g->samples().size()) {
        plot = g;
        return &g->samples()[at];
      }
      at -= g->samples().size();
    }
    return nullptr;
  }
  CXyPlotViewTable& view_;
  wxGridCellAttr* read_only_;
};

// The grid as the dragger sees it: y in the cells' area, x across the whole grid.
class CXyPlotViewTable::DragGrid : public TableRowGrid {
 public:
  explicit DragGrid(CXyPlotViewTable& view) : view_(view) {}
  int RowCount() const override { return view_.GetNumberRows(); }
  int TopRow() const override {
    const int row = view_.YToRow(view_.CalcUnscrolledPosition(wxPoint(0, 0)).y);
    return row < 0 ? 0 : row;
  }
  int BottomRow() const override {
    const int row = view_.YToRow(view_.CalcUnscrolledPosition(wxPoint(0, AreaHeight() - 1)).y);
    return row < 0 ? RowCount() - 1 : row;
  }
  int RowTop(int row) const override { return view_.CalcScrolledPosition(wxPoint(0, view_.GetRowTop(row))).y; }
  int RowBottom(int row) const override { return view_.CalcScrolledPosition(wxPoint(0, view_.GetRowBottom(row))).y; }
  int AreaWidth() const override { return view_.GetClientSize().x; }
  int AreaHeight() const override { return view_.GetGridWindow()->GetClientSize().y; }
  void ScrollOneRow(int direction) override {
    const int row = direction < 0 ? TopRow() - 1 : BottomRow() + 1;
    if (row >= 0 && row < RowCount()) view_.MakeCellVisible(row, 0);
  }
  void SelectRow(int row) override {
    view_.ClearSelection();
    view_.SetGridCursor(row, 0);
    view_.wxGrid::SelectRow(row);
  }
  void ShowMarker(int y) override {
    view_.marker_->SetSize(0, y, view_.GetGridWindow()->GetClientSize().x, 3);
    view_.marker_->Show();
    view_.marker_->Refresh();
  }
  void HideMarker() override { view_.marker_->Hide(); }
  void SetDropCursor(bool allowed) override {
    view_.GetGridRowLabelWindow()->SetCursor(wxCursor(allowed ? wxCURSOR_HAND : wxCURSOR_NO_ENTRY));
  }
  void EndDrag() override {
    wxWindow* labels = view_.GetGridRowLabelWindow();
    if (labels->HasCapture()) labels->ReleaseMouse();
    labels->SetCursor(wxNullCursor);
  }
  void StartScrollTimer(int ms) override { view_.scroll_timer_.Start(ms, wxTIMER_ONE_SHOT); }
  void StopScrollTimer() override { view_.scroll_timer_.Stop(); }
  bool ScrollTimerRunning() const override { return view_.scroll_timer_.IsRunning(); }

 private:
  CXyPlotViewTable& view_;
};

// Only user points move, and only onto a user point's place: a row between two of them lands on
// the next one (past the rows: the last).
class CXyPlotViewTable::DragOwner : public ITableRowDragDropper {
 public:
  explicit DragOwner(CXyPlotViewTable& view) : view_(view) {}
  bool CanDragRow(int row) override { return IsUser(row); }
  bool AdjustDropRow(int, int& target) override {
    const int n = view_.GetNumberRows();
    if (target >= n) target = n - 1;
    while (target >= 0 && target < n && !IsUser(target)) ++target;
    return target >= 0 && target < n;
  }
  void MoveRow(int source, int target) override {
    if (!AdjustDropRow(source, target) || !IsUser(source) || source == target) return;
    if (view_.on_point_dragged) view_.on_point_dragged(UserIndex(source), UserIndex(target));
  }

 private:
  bool IsUser(int row) const {
    const CXyPlot* plot = view_.plot_;
    return plot && row >= 0 && static_cast<std::size_t>(row) < plot->samples().size() &&
           plot->samples()[static_cast<std::size_t>(row)].user;
  }
  std::size_t UserIndex(int row) const {
    std::size_t index = 0;
    for (int i = 0; i < row; ++i) index += view_.plot_->samples()[static_cast<std::size_t>(i)].user ? 1 : 0;
    return index;
  }
  CXyPlotViewTable& view_;
};

CXyPlotViewTable::CXyPlotViewTable(wxWindow* parent) : wxGrid(parent, wxID_ANY), scroll_timer_(this) {
  rows_ = new Rows(*this);
  SetTable(rows_, true);
  // The row headings are the handles the rows are dragged by.
  SetRowLabelSize(28);
  DisableDragRowSize();
  marker_ = new wxWindow(GetGridWindow(), wxID_ANY, wxPoint(0, 0), wxSize(0, 3));
  marker_->SetBackgroundColour(wxColour(255, 0, 0));
  marker_->Hide();
  drag_grid_ = std::make_unique<DragGrid>(*this);
  drag_owner_ = std::make_unique<DragOwner>(*this);
  dragger_ = std::make_unique<CTableRowDragDropper>(*drag_grid_, *drag_owner_);
  wxWindow* labels = GetGridRowLabelWindow();
  labels->Bind(wxEVT_LEFT_DOWN, [this, labels](wxMouseEvent& e) {
    const int row = YToRow(CalcUnscrolledPosition(e.GetPosition()).y);
    if (row < 0) return;
    if (!labels->HasCapture()) labels->CaptureMouse();
    dragger_->ArmDrag(row);
  });
  labels->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) { dragger_->OnMouseMove(e.GetX(), e.GetY()); });
  labels->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) { dragger_->OnLButtonUp(e.GetX(), e.GetY()); });
  labels->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragger_->Cancel(); });
  Bind(wxEVT_TIMER, [this, labels](wxTimerEvent&) {
    const wxPoint at = labels->ScreenToClient(wxGetMousePosition());
    dragger_->OnTimer(at.x, at.y);
  });
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    dragger_->OnSize();
    e.Skip();
  });
  EnableDragRowSize(false);
  SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
  Bind(wxEVT_GRID_COL_SIZE, [this](wxGridSizeEvent& e) {
    own_widths_ = false;
    if (on_widths_changed) on_widths_changed();
    e.Skip();
  });
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (e.GetModifiers() == wxMOD_CONTROL && e.GetKeyCode() == 'C') {
      if (on_copy && !graphs_.empty() && units_) on_copy(CopyText());
    } else if (e.GetModifiers() == wxMOD_CONTROL && e.GetKeyCode() == 'V') {
      if (clipboard_text) Paste(clipboard_text());
    } else {
      e.Skip();
    }
  });
}

CXyPlotViewTable::~CXyPlotViewTable() {
  scroll_timer_.Stop();
  if (GetGridRowLabelWindow()->HasCapture()) GetGridRowLabelWindow()->ReleaseMouse();
}

void CXyPlotViewTable::ShowPlots(const std::vector<const CXyPlot*>& graphs, const common::CUnitsTable* units) {
  const int before = GetNumberRows();
  graphs_ = graphs;
  plot_ = graphs.size() == 1 ? graphs.front() : nullptr;
  units_ = units;
  // The grid learns the new row count from its table by these messages.
  BeginBatch();
  const int after = rows_->GetNumberRows();
  if (after < before) {
    wxGridTableMessage gone(rows_, wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
    ProcessTableMessage(gone);
  } else if (after > before) {
    wxGridTableMessage added(rows_, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
    ProcessTableMessage(added);
  }
  EndBatch();
  FitOwnWidths();
  ForceRefresh();
}

void CXyPlotViewTable::FitOwnWidths() {
  if (!own_widths_) return;
  wxClientDC dc(GetGridColLabelWindow());
  dc.SetFont(GetLabelFont());
  wxClientDC cells(GetGridWindow());
  cells.SetFont(GetDefaultCellFont());
  // The texts of the first rows stand for the rest (their numbers have the digits all have).
  const int rows = std::min(rows_->GetNumberRows(), 200);
  for (int c = 0; c < kXyTableColumns; ++c) {
    int wanted = dc.GetTextExtent(rows_->GetColLabelValue(c)).x;
    for (int r = 0; r < rows; ++r) wanted = std::max(wanted, cells.GetTextExtent(rows_->GetValue(r, c)).x);
    wanted += 14;  // the cell's margins and the label's frame
    if (GetColSize(c) < wanted) SetColSize(c, wanted);
  }
}

void CXyPlotViewTable::AttachPlot(const std::vector<std::int32_t>* widths) {
  if (widths == nullptr || widths->size() != static_cast<std::size_t>(kXyTableColumns)) return;
  own_widths_ = false;
  for (int c = 0; c < kXyTableColumns; ++c)
    SetColSize(c, std::max(1, static_cast<int>((*widths)[static_cast<std::size_t>(c)] * static_cast<long long>(PixelsPerInch()) / 1440)));
}

std::vector<std::int32_t> CXyPlotViewTable::ColumnWidthsTwips() const {
  std::vector<std::int32_t> widths;
  for (int c = 0; c < kXyTableColumns; ++c) widths.push_back(static_cast<std::int32_t>(GetColSize(c) * 1440LL / PixelsPerInch()));
  return widths;
}

std::string CXyPlotViewTable::CopyText() const {
  std::string text;
  if (units_)
    for (const CXyPlot* g : graphs_) text += XyTableText(*g, *units_);
  return text;
}

bool CXyPlotViewTable::Paste(const std::string& text) {
  if (!plot_ || !units_) return false;
  std::vector<Point3> points;
  std::string message;
  if (!ReadXyTableText(text, *units_, points, message)) {
    if (on_refused) on_refused(message);
    return false;
  }
  if (on_points_pasted) on_points_pasted(points);
  return true;
}

void CXyPlotViewTable::EditCell(int row, int column, const std::string& text) {
  if (!plot_ || !units_ || row < 0 || static_cast<std::size_t>(row) >= plot_->samples().size()) return;
  const XySample& s = plot_->samples()[static_cast<std::size_t>(row)];
  if (!XyCellEditable(s, column)) return;
  double si = 0;
  if (!ReadXyCoordinate(text, *units_, si)) {
    if (on_refused) on_refused("Please enter a number.");
    ForceRefresh();
    return;
  }
  std::size_t user_index = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(row); ++i)
    if (plot_->samples()[i].user) ++user_index;
  Point3 at = s.at;
  at[column - kXyColumnX] = si;
  if (on_point_edited) on_point_edited(user_index, at);
}

}  // namespace viewer
