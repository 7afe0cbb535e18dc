#include "modeller/ui/dialogs/datacentre/dc_rows_grid.hpp"

#include <wx/settings.h>

#include "platform/gui/wx_text.hpp"

namespace modeller {

CDCRowsGrid::CDCRowsGrid(wxWindow* parent, int id, DCRowsSource source, std::function<void()> changed)
    : grid_(new common::CMyUG(parent, id, wxDefaultPosition, wxSize(460, 180))),
      source_(std::move(source)),
      changed_(std::move(changed)) {
  const int columns = static_cast<int>(source_.headings().size());
  grid_->CreateGrid(0, columns);
  grid_->SetRowLabelSize(0);
  grid_->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    const int row = e.GetRow(), column = e.GetCol();
    // The grid is filled again once its editor has gone.
    grid_->CallAfter([this, row, column] { CellChanged(row, column); });
  });
  grid_->Bind(wxEVT_GRID_SELECT_CELL, [this](wxGridEvent& e) {
    if (!filling_) source_.setCurrent(e.GetRow());
    e.Skip();
  });
  Fill();
}

void CDCRowsGrid::Fill() {
  filling_ = true;
  const std::vector<std::string> headings = source_.headings();
  for (int c = 0; c < static_cast<int>(headings.size()) && c < grid_->GetNumberCols(); ++c)
    grid_->SetColLabelValue(c, gui::ToWx(headings[static_cast<std::size_t>(c)]));
  const int rows = source_.rows();
  if (grid_->GetNumberRows() > rows) grid_->DeleteRows(rows, grid_->GetNumberRows() - rows);
  if (grid_->GetNumberRows() < rows) grid_->AppendRows(rows - grid_->GetNumberRows());
  const wxColour normal = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < grid_->GetNumberCols(); ++c) {
      grid_->SetCellValue(r, c, gui::ToWx(source_.text(r, c)));
      grid_->SetReadOnly(r, c, !source_.editable(r, c));
      grid_->SetCellTextColour(r, c, source_.grey(r, c) ? grey : normal);
      const std::vector<std::string> items = source_.items(r, c);
      if (!items.empty()) {
        wxArrayString choices;
        for (const std::string& item : items) choices.Add(gui::ToWx(item));
        grid_->SetCellEditor(r, c, new wxGridCellChoiceEditor(choices));
      }
    }
  const int current = source_.current();
  if (current >= 0 && current < rows) grid_->SetGridCursor(current, 0);
  grid_->ForceRefresh();
  filling_ = false;
}

void CDCRowsGrid::CellChanged(int row, int column) {
  const std::string text = gui::FromWx(grid_->GetCellValue(row, column));
  int item = -1;
  const std::vector<std::string> items = source_.items(row, column);
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) item = static_cast<int>(i);
  source_.set(row, column, text, item);
  changed_();
}

}  // namespace modeller
