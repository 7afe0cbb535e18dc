#include "platform/gui/cell_grid.hpp"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

#include "platform/gui/wx_text.hpp"

namespace gui {

namespace {
constexpr int kLabelMargin = 16;  // beside a column label's words
constexpr int kCellMargin = 12;
constexpr int kChoiceMargin = 32;  // a drop-down cell's arrow
}  // namespace

CellGrid::CellGrid(wxWindow* parent, wxWindowID id, const std::vector<std::string>& columns)
    : wxGrid(parent, id, wxDefaultPosition, wxSize(-1, 180)) {
  CreateGrid(0, static_cast<int>(columns.size()));
  SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  DisableDragRowSize();
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
  SetColumnLabels(columns);
  Bind(wxEVT_GRID_CELL_CHANGING, &CellGrid::Changing, this);
  Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    e.Skip();
    if (edited_) CallAfter([this] { edited_(); });
  });
  Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    e.Skip();
    if (!filling_ && chosen_ && e.GetRow() != GetGridCursorRow()) chosen_(e.GetRow());
  });
}

void CellGrid::SetColumnLabels(const std::vector<std::string>& columns) {
  for (int c = 0; c < GetNumberCols() && c < static_cast<int>(columns.size()); ++c)
    SetColLabelValue(c, ToWx(columns[static_cast<std::size_t>(c)]));
  FitColumns();
}

void CellGrid::SetRows(const std::vector<std::vector<GridCell>>& rows, const std::vector<std::string>& names) {
  // A cell being edited keeps its editor; the edit's end shows the rows again.
  if (IsCellEditControlShown()) return;
  filling_ = true;
  BeginBatch();
  const int count = static_cast<int>(rows.size());
  if (GetNumberRows() > count) DeleteRows(count, GetNumberRows() - count);
  if (GetNumberRows() < count) AppendRows(count - GetNumberRows());
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  for (int r = 0; r < count; ++r) {
    const std::size_t ru = static_cast<std::size_t>(r);
    SetRowLabelValue(r, ru < names.size() ? ToWx(names[ru]) : wxString::Format("%d", r + 1));
    for (int c = 0; c < GetNumberCols(); ++c) {
      const std::size_t cu = static_cast<std::size_t>(c);
      const GridCell cell = cu < rows[ru].size() ? rows[ru][cu] : GridCell{"", false, {}};
      SetCellValue(r, c, ToWx(cell.text));
      SetReadOnly(r, c, !cell.editable);
      SetCellTextColour(r, c, cell.editable ? text : grey);
      if (!cell.choices.empty()) {
        wxArrayString items;
        for (const std::string& item : cell.choices) items.Add(ToWx(item));
        SetCellEditor(r, c, new wxGridCellChoiceEditor(items));
      } else {
        SetCellEditor(r, c, new wxGridCellTextEditor);
      }
    }
  }
  // Row labels as wide as the widest name.
  wxClientDC dc(GetGridRowLabelWindow());
  dc.SetFont(GetLabelFont());
  int widest = dc.GetTextExtent("99").x;
  for (int r = 0; r < count; ++r) widest = std::max(widest, dc.GetTextExtent(GetRowLabelValue(r)).x);
  SetRowLabelSize(widest + kLabelMargin);
  FitColumns();
  EndBatch();
  filling_ = false;
}

void CellGrid::FitColumns() {
  wxClientDC labels(GetGridColLabelWindow());
  labels.SetFont(GetLabelFont());
  wxClientDC cells(GetGridWindow());
  cells.SetFont(GetDefaultCellFont());
  for (int c = 0; c < GetNumberCols(); ++c) {
    int width = labels.GetTextExtent(GetColLabelValue(c)).x + kLabelMargin;
    // The label's words in the cells' font too: a check of the column measures with that.
    width = std::max(width, cells.GetTextExtent(GetColLabelValue(c)).x + kLabelMargin);
    for (int r = 0; r < GetNumberRows(); ++r) {
      wxGridCellEditor* editor = GetCellEditor(r, c);
      const bool choice = dynamic_cast<wxGridCellChoiceEditor*>(editor) != nullptr;
      editor->DecRef();
      width = std::max(width, cells.GetTextExtent(GetCellValue(r, c)).x + (choice ? kChoiceMargin : kCellMargin));
    }
    SetColSize(c, width);
    SetColMinimalWidth(c, width);
  }
  InvalidateBestSize();
}

int CellGrid::CurrentRow() const {
  const int row = GetGridCursorRow();
  return row >= 0 && row < GetNumberRows() ? row : -1;
}

void CellGrid::SetCurrentRow(int row) {
  // A move would end the edit in progress.
  if (row < 0 || row >= GetNumberRows() || row == GetGridCursorRow() || IsCellEditControlShown()) return;
  filling_ = true;
  SetGridCursor(row, std::max(0, GetGridCursorCol()));
  filling_ = false;
}

void CellGrid::Changing(wxGridEvent& event) {
  if (!accept_) return;
  const std::optional<std::string> words = accept_(event.GetRow(), event.GetCol(), FromWx(event.GetString()));
  if (!words) return;
  event.Veto();
  // A message box while the editor ends would take its focus in the middle of it.
  if (refused_ && !words->empty()) CallAfter([this, text = *words] { refused_(text); });
}

}  // namespace gui
