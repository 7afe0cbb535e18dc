#include "modeller/ui/dialogs/frame/linear_func_dlg.hpp"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <algorithm>

#include "common/text/user_prompt.hpp"
#include "common/ui/clipboard.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/table_source_controls.hpp"
#include "modeller/ui/look/button_pictures.hpp"
#include "platform/gui/button_pictures.hpp"
#include "platform/gui/dialog_fit.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace {
namespace lfc = linear_func_controls;
constexpr int kTableDlgGap = 4;
}  // namespace

CLinearFuncDlg::CLinearFuncDlg(wxWindow* parent, std::shared_ptr<CTableDlgForm> form, common::IUserPrompt& prompt)
    : wxDialog(parent, wxID_ANY, gui::ToWx(form->Caption()), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      form_(std::move(form)),
      prompt_(prompt) {
  SetEscapeId(form_buttons::kCancel);  // the form's Cancel, below
  grid_ = new common::CMyUG(this, lfc::kGrid, wxDefaultPosition, wxSize(260, 180));
  grid_->CreateGrid(1, 2);
  grid_->SetRowLabelSize(0);
  grid_->SetHelper(this);
  for (int col = 0; col < 2; ++col) {
    grid_->SetColLabelValue(col, gui::ToWx(Table().ColumnCaption(col)));
    grid_->SetColSize(col, 120);
  }
  grid_->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CLinearFuncDlg::OnCellEdited, this);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  const struct {
    int id;
    const char* text;
  } side[] = {{lfc::kAdd, "&Add"}, {lfc::kChange, "Chan&ge"}, {lfc::kRemove, "&Remove"}, {lfc::kRemoveAll, "Remove A&ll"}};
  for (const auto& b : side) buttons->Add(new wxButton(this, b.id, b.text), 0, wxEXPAND | wxBOTTOM, kTableDlgGap);
  auto* clipboard = new wxBoxSizer(wxHORIZONTAL);
  const wxSize picture(16, 16);
  const auto picture_of = [&](const char* name) { return gui::PictureAt(gui::SvgButtonPicture(ui::PictureSvg(name), picture), picture); };
  clipboard->Add(new wxBitmapButton(this, lfc::kCopy, picture_of("copy-table")), 0, wxRIGHT, kTableDlgGap);
  clipboard->Add(new wxBitmapButton(this, lfc::kPaste, picture_of("paste-table")), 0);
  buttons->Add(clipboard, 0);
  FindWindow(lfc::kCopy)->SetToolTip("Copy the table");
  FindWindow(lfc::kPaste)->SetToolTip("Paste a table");
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Copy(); }, lfc::kCopy);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Paste(); }, lfc::kPaste);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Add(); }, lfc::kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    grid_->SetFocus();
    if (grid_->CanEnableCellControl()) grid_->EnableCellEditControl();
  }, lfc::kChange);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Remove(); }, lfc::kRemove);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, lfc::kRemoveAll);

  graph_ = new CGraphEditorWnd(this, lfc::kGraph, wxSize(380, 240));
  const auto unit = [this](int col) {
    const int category = Table().Column(col).category;
    const common::CUnitsTable* units = form_->Host().units;
    return category >= 0 && units != nullptr ? units->Category(category).CurrentUnit().name : std::string();
  };
  graph_->SetAxisNames(Table().Column(0).name, Table().Column(1).name);
  graph_->SetAxisUnits(unit(0), unit(1));
  graph_->SetFunctions(this);

  auto* top = new wxBoxSizer(wxVERTICAL);
  source_ = std::make_unique<CTableSourceControls>(this, *form_, top, buttons, [this] { FollowAltitude(); });
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(grid_, 1, wxEXPAND | wxRIGHT, kTableDlgGap * 2);
  row->Add(buttons, 0);
  top->Add(row, 0, wxEXPAND | wxALL, kTableDlgGap * 2);
  top->Add(graph_, 1, wxEXPAND | wxLEFT | wxRIGHT, kTableDlgGap * 2);
  auto* closing = new wxBoxSizer(wxHORIZONTAL);
  closing->Add(new wxButton(this, form_buttons::kOk, "OK"), 0, wxLEFT, kTableDlgGap);
  closing->Add(new wxButton(this, form_buttons::kCancel, "Cancel"), 0, wxLEFT, kTableDlgGap);
  top->Add(closing, 0, wxALIGN_RIGHT | wxALL, kTableDlgGap * 2);
  SetSizerAndFit(top);
  gui::FitDialogToScreen(*this, nullptr);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Ok(); }, form_buttons::kOk);
  const auto cancel = [this] {
    form_->Press(form_buttons::kCancel);
    if (IsModal()) EndModal(wxID_CANCEL);
  };
  Bind(wxEVT_BUTTON, [cancel](wxCommandEvent&) { cancel(); }, form_buttons::kCancel);
  Bind(wxEVT_CLOSE_WINDOW, [cancel](wxCloseEvent&) { cancel(); });

  // An empty table opens with one empty row to type the first point into.
  pending_ = Table().GetPointCount() == 0;
  Reload(0);
  FollowAltitude();
}

CLinearFuncDlg::~CLinearFuncDlg() = default;

wxWindow* CLinearFuncDlg::SourceControl(int id) const { return source_->Control(id); }

void CLinearFuncDlg::FollowAltitude() {
  const bool editable = Table().Editable();
  grid_->EnableEditing(editable);
  for (int id : {lfc::kAdd, lfc::kChange, lfc::kRemove, lfc::kRemoveAll, lfc::kPaste})
    if (wxWindow* button = FindWindow(id)) button->Enable(editable);
  Reload(grid_->GetGridCursorRow());
}

CLinearFuncDlgForm& CLinearFuncDlg::Table() const { return form_->Table(); }

std::int32_t CLinearFuncDlg::GetCount() const { return Table().GetPointCount(); }

void CLinearFuncDlg::GetPoint(std::int32_t index, double& x, double& y) const { Table().GetPoint(index, x, y); }

std::int32_t CLinearFuncDlg::GetSelected() const {
  const int row = grid_->GetGridCursorRow();
  return row >= 0 && row < GetCount() ? row : -1;
}

void CLinearFuncDlg::Select(std::int32_t index) {
  const int row = std::clamp(index, 0, std::max(grid_->GetNumberRows() - 1, 0));
  Table().SelectPoint(row);
  grid_->SetGridCursor(row, std::max(grid_->GetGridCursorCol(), 0));
  grid_->MakeCellVisible(row, 0);
  graph_->Refresh();
}

std::int32_t CLinearFuncDlg::MovePoint(std::int32_t index, double x, double y) {
  const std::int32_t at = Table().MovePoint(index, x, y);
  Reload(at);
  return at;
}

std::int32_t CLinearFuncDlg::InsertPoint(double x, double y) {
  const std::int32_t at = Table().AddPoint(x, y);
  if (at < 0) return at;
  pending_ = false;
  Reload(at);
  return at;
}

void CLinearFuncDlg::DeletePoint(std::int32_t index) {
  Select(index);
  Remove();
}

void CLinearFuncDlg::Reload(int current) {
  // A point being typed in keeps its texts at the end.
  wxString typed[2];
  if (pending_ && grid_->GetNumberRows() > 0)
    for (int col = 0; col < 2; ++col) typed[col] = grid_->GetCellValue(grid_->GetNumberRows() - 1, col);
  const int count = GetCount(), rows = count + (pending_ ? 1 : 0);
  if (grid_->GetNumberRows() < rows) grid_->AppendRows(rows - grid_->GetNumberRows());
  if (grid_->GetNumberRows() > rows) grid_->DeleteRows(rows, grid_->GetNumberRows() - rows);
  for (int row = 0; row < count; ++row) {
    double x = 0, y = 0;
    GetPoint(row, x, y);
    grid_->SetCellValue(row, 0, gui::ToWx(common::FormatDouble(x)));
    grid_->SetCellValue(row, 1, gui::ToWx(common::FormatDouble(y)));
  }
  if (pending_)
    for (int col = 0; col < 2; ++col) grid_->SetCellValue(count, col, typed[col]);
  if (rows > 0) Select(std::clamp(current, 0, rows - 1));
  graph_->Refresh();
}

void CLinearFuncDlg::OnCellEdited(wxGridEvent& event) {
  const int row = event.GetRow(), col = event.GetCol();
  if (pending_ && row == grid_->GetNumberRows() - 1) {
    CommitPendingRow(col);
    return;
  }
  double typed = 0;
  if (row >= GetCount() || !common::ParseDouble(gui::FromWx(grid_->GetCellValue(row, col)).c_str(), typed)) {
    event.Veto();  // not a number: the cell shows its old text again
    return;
  }
  double x = 0, y = 0;
  GetPoint(row, x, y);
  (col == 0 ? x : y) = typed;
  const TPlfPoint before = Table().Point(row);
  const std::int32_t at = Table().MovePoint(row, x, y);
  if (at == row && Table().Point(row) == before) {
    event.Veto();  // onto another point's key (or the same number again): the old text stays
    return;
  }
  Reload(at);
}

void CLinearFuncDlg::CommitPendingRow(int column) {
  const int row = grid_->GetNumberRows() - 1;
  double cells[2] = {0, 0};
  for (int col = 0; col < 2; ++col) {
    if (common::ParseDouble(gui::FromWx(grid_->GetCellValue(row, col)).c_str(), cells[col])) continue;
    // Not a point yet: its first empty cell is the next to fill.
    grid_->SetGridCursor(row, col);
    return;
  }
  const std::int32_t at = Table().AddPoint(cells[0], cells[1]);
  if (at < 0) {
    // A point of that key exists: the cell just typed is cleared, the row stays pending.
    if (column >= 0) grid_->SetCellValue(row, column, wxString());
    grid_->SetGridCursor(row, column >= 0 ? column : 0);
    return;
  }
  pending_ = false;
  Reload(at);
}

void CLinearFuncDlg::Add() {
  if (grid_->IsCellEditControlEnabled()) {
    grid_->SaveEditControlValue();
    grid_->DisableCellEditControl();
  }
  if (pending_) {
    CommitPendingRow(-1);
  } else {
    pending_ = true;
    grid_->AppendRows(1);
    for (int col = 0; col < 2; ++col) grid_->SetCellValue(grid_->GetNumberRows() - 1, col, wxString());
    grid_->SetGridCursor(grid_->GetNumberRows() - 1, 0);
  }
  grid_->SetFocus();
}

void CLinearFuncDlg::Remove() {
  if (grid_->GetNumberRows() < 2) {
    RemoveAll();
    return;
  }
  const int row = grid_->GetGridCursorRow();
  if (pending_ && row == grid_->GetNumberRows() - 1) {
    pending_ = false;
    grid_->DeleteRows(row, 1);
  } else {
    Table().DeletePoint(row);
  }
  Reload(std::min(row, GetCount() + (pending_ ? 1 : 0) - 1));
  grid_->SetFocus();
}

void CLinearFuncDlg::RemoveAll() {
  form_->Press(lfc::kRemoveAll);
  pending_ = true;
  grid_->DeleteRows(0, grid_->GetNumberRows());
  grid_->AppendRows(1);
  Reload(0);
  grid_->SetFocus();
}

void CLinearFuncDlg::Copy() {
  std::string pending[2];
  if (pending_)
    for (int col = 0; col < 2; ++col) pending[col] = gui::FromWx(grid_->GetCellValue(grid_->GetNumberRows() - 1, col));
  common::CopyTextToClipboard(form_->CopyText(pending_ ? pending : nullptr));
}

void CLinearFuncDlg::Paste() {
  const std::optional<std::string> text = common::PasteTextFromClipboard();
  if (!text || !form_->PasteText(*text)) return;
  // The points read, then an empty row for the next one.
  pending_ = true;
  grid_->DeleteRows(0, grid_->GetNumberRows());
  Reload(0);
  grid_->SetFocus();
}

void CLinearFuncDlg::Ok() {
  if (grid_->IsCellEditControlEnabled()) {
    grid_->SaveEditControlValue();
    grid_->DisableCellEditControl();
  }
  const PressOutcome out = form_->Press(form_buttons::kOk);
  if (out.refusal) {
    common::ShowWarningMessage(prompt_, out.refusal->text);
    // A name or the constant T2: its control takes the focus.
    if (wxWindow* source = source_->Control(out.refusal->control)) {
      source->SetFocus();
      return;
    }
    Select(Table().GetSelectedPoint());
    grid_->SetGridCursor(Table().GetSelectedPoint(), 0);
    grid_->SetFocus();
    return;
  }
  if (out.closed && IsModal()) EndModal(wxID_OK);
}

void CLinearFuncDlg::OnKeyDown(int* key, bool /*processed*/) {
  if (grid_->IsCellEditControlShown()) return;
  if (*key == WXK_RETURN || *key == WXK_NUMPAD_ENTER) {
    *key = WXK_NONE;
    CallAfter([this] { Add(); });
  } else if (*key == WXK_DELETE) {
    *key = WXK_NONE;
    CallAfter([this] { Remove(); });
  } else if (*key == WXK_ESCAPE) {
    *key = WXK_NONE;
    CallAfter([this] {
      wxCommandEvent cancel(wxEVT_BUTTON, form_buttons::kCancel);
      ProcessEvent(cancel);
    });
  }
}

void CLinearFuncDlg::OnCellChanged(int /*old_col*/, int /*new_col*/, int /*old_row*/, int new_row) {
  if (new_row >= 0 && new_row < GetCount()) Table().SelectPoint(new_row);
  // The graph shows the new current point once the grid has moved its cursor.
  CallAfter([this] { graph_->Refresh(); });
}

}  // namespace modeller
