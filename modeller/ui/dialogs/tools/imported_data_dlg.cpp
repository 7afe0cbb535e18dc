#include "modeller/ui/dialogs/tools/imported_data_dlg.hpp"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "platform/gui/wx_text.hpp"

namespace modeller {

CImportedDataDlg::CImportedDataDlg(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, {{form_buttons::kOk}, {form_buttons::kCancel}}, 0, prompt) {
  const auto& cells = static_cast<const CImportedDataForm&>(*form).Cells();
  grid_ = new wxGrid(this, imported_data_controls::kGrid, wxDefaultPosition, wxSize(400, 200));
  grid_->CreateGrid(static_cast<int>(cells.size()), 2);
  grid_->SetRowLabelSize(0);
  grid_->SetColLabelSize(0);
  grid_->EnableEditing(false);
  for (int row = 0; row < static_cast<int>(cells.size()); ++row) {
    const ImportedDataCell& cell = cells[static_cast<std::size_t>(row)];
    grid_->SetCellValue(row, 0, gui::ToWx(cell.name));
    grid_->SetCellValue(row, 1, gui::ToWx(cell.power));
    if (cell.unmatched) grid_->SetCellTextColour(row, 0, *wxRED);
    if (cell.table) grid_->SetCellTextColour(row, 1, *wxBLUE);
  }
  // The name takes four fifths of the width.
  const int width = grid_->GetClientSize().GetWidth() - 2;
  grid_->SetColSize(0, width * 4 / 5);
  grid_->SetColSize(1, width - width * 4 / 5);
  wxSizer* top = GetSizer();
  top->Insert(top->GetItemCount() > 0 ? top->GetItemCount() - 1 : 0, grid_, 1, wxEXPAND | wxALL, 8);
  SetMinSize(wxSize(400, 250));
  Fit();
}

}  // namespace modeller
