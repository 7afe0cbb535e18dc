#include "modeller/ui/dialogs/studies/opt_entries_grid.hpp"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <string>

#include "common/ui/probe_tip.hpp"
#include "modeller/forms/settings/settings_sheet_form.hpp"
#include "modeller/forms/studies/opt_entries_page_form.hpp"
#include "modeller/model/tree/node_obj.hpp"
#include "modeller/ui/dialogs/studies/iconed_status_line.hpp"
#include "modeller/ui/dialogs/studies/object_cell_renderer.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

using OptCellEditor = COptCenterEntriesPageForm::CellEditor;

namespace opt_entries_grid {

constexpr int kRowHeight = 22;
constexpr int kCallButtonWidth = 20;
constexpr int kUnitsWidth = 60;
constexpr int kHoverMs = 400;
constexpr int kTipBelow = 20;  // the tip's distance below the pointer
constexpr int kStatusLine = 10926;


// The columns share the grid's width: Parameterization a third each for the property and the
// parameter, the others a quarter each; the constraints' "Units" 60 pixels off the top; the
// object column takes what is left over.
std::vector<int> ColumnWidths(int columns, int width) {
  std::vector<int> widths(static_cast<std::size_t>(columns), 0);
  if (columns < 2) return widths;
  const bool units = columns == 5;
  const int shared = std::max(0, units ? width - kUnitsWidth : width);
  const int share = columns == 3 ? 3 : 4;
  int used = 0;
  for (int c = 1; c < (units ? 4 : columns); ++c) used += widths[static_cast<std::size_t>(c)] = shared / share;
  if (units) widths[4] = kUnitsWidth;
  widths[0] = shared - used;
  return widths;
}

}  // namespace opt_entries_grid

COptEntriesGrid::COptEntriesGrid(wxWindow* parent, CSettingsSheetForm& sheet, COptCenterEntriesPageForm& page,
                                 int panel, OptSingleObjectChooser choose, std::function<void()> changed)
    : objectCell_(new CObjectCellRenderer(icons_.Icons(), [this](int row) { return ObjectIconOf(row); })),
      sheet_(sheet),
      page_(page),
      panel_(panel),
      choose_(std::move(choose)),
      changed_(std::move(changed)),
      grid_(new common::CMyUG(parent, page.ControlIds().grid, wxDefaultPosition, wxSize(520, 200))),
      status_(new CIconedStatusLineWnd(parent, opt_entries_grid::kStatusLine)),
      tip_(new common::CMonitorProbeTip(parent, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK))) {
  const int columns = static_cast<int>(page_.Headings().size());
  grid_->CreateGrid(0, columns);
  grid_->SetRowLabelSize(0);
  grid_->SetDefaultRowSize(opt_entries_grid::kRowHeight, true);
  grid_->SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  grid_->DisableDragRowSize();
  for (int c = 0; c < columns; ++c) grid_->SetColLabelValue(c, gui::ToWx(page_.Headings()[static_cast<std::size_t>(c)]));
  grid_->SetHelper(this);
  // The object cell is edited through its button only.
  button_ = new wxButton(grid_->GetGridWindow(), wxID_ANY, "...", wxDefaultPosition,
                         wxSize(opt_entries_grid::kCallButtonWidth, opt_entries_grid::kRowHeight), wxBU_EXACTFIT);
  button_->Hide();
  button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ObjectChosen(); });
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& e) {
    const int row = e.GetRow(), column = e.GetCol();
    // The grid is filled again once its editor has gone.
    grid_->CallAfter([this, row, column] { CellEdited(row, column); });
  });
  grid_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    SizeColumns();
  });
  // The path tip: the pointer's rest on a row starts it, a move or a key hides it.
  grid_->GetGridWindow()->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    e.Skip();
    HidePathTip();
    pointer_ = grid_->GetGridWindow()->ClientToScreen(e.GetPosition());
    hover_.StartOnce(opt_entries_grid::kHoverMs);
  });
  grid_->GetGridWindow()->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    e.Skip();
    HidePathTip();
  });
  hover_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { ShowPathTip(); });
  // Remove and Delete take the selected rows: the form hears of each change of the selection,
  // once the grid has moved its cursor (a choice of the row forgets the old selection).
  grid_->Bind(wxEVT_GRID_RANGE_SELECTED, [this](wxGridRangeSelectEvent& e) {
    e.Skip();
    grid_->CallAfter([this] { HandOverSelection(); });
  });
  Fill();
}

COptEntriesGrid::~COptEntriesGrid() {
  hover_.Stop();
  grid_->SetHelper(nullptr);
  delete grid_;
  objectCell_->DecRef();
  delete status_;
  delete tip_;
}

void COptEntriesGrid::HidePathTip() {
  hover_.Stop();
  tip_->Hide();
}

void COptEntriesGrid::ShowPathTip() {
  if (grid_->IsCellEditControlShown() || !grid_->IsShownOnScreen()) return;
  const wxPoint at = grid_->CalcUnscrolledPosition(grid_->GetGridWindow()->ScreenToClient(pointer_));
  const std::string path = page_.PathOf(grid_->YToRow(at.y));
  if (path.empty()) return;
  tip_->SetTopLeft(pointer_ + wxPoint(0, opt_entries_grid::kTipBelow));
  tip_->SetText(gui::ToWx(path));
  // A child window: shown over the others without taking the focus from the grid.
  tip_->Show();
  tip_->Raise();
  tip_->Refresh();
}

int COptEntriesGrid::ObjectIconOf(int row) const {
  return row >= 0 && row < static_cast<int>(rowIcons_.size()) ? rowIcons_[static_cast<std::size_t>(row)] : -1;
}

int COptEntriesGrid::CurrentRow() const {
  const FormControl* grid = sheet_.Controls().FindIn(page_.ControlIds().grid, panel_);
  return grid != nullptr ? grid->value : -1;
}

void COptEntriesGrid::HandOverSelection() {
  std::vector<int> rows;
  for (const wxGridBlockCoords& block : grid_->GetSelectedBlocks())
    for (int r = block.GetTopRow(); r <= block.GetBottomRow(); ++r) rows.push_back(r);
  page_.SelectRows(std::move(rows));
}

void COptEntriesGrid::SizeColumns() {
  const int width = grid_->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, grid_);
  const std::vector<int> widths = opt_entries_grid::ColumnWidths(grid_->GetNumberCols(), width);
  for (int c = 0; c < grid_->GetNumberCols(); ++c) grid_->SetColSize(c, widths[static_cast<std::size_t>(c)]);
}

void COptEntriesGrid::Fill() {
  // A cell being edited keeps its text; its end fills the grid.
  if (grid_->IsCellEditControlShown()) return;
  filling_ = true;
  button_->Hide();
  const std::vector<std::vector<std::string>>& rows = page_.Rows();
  const int count = static_cast<int>(rows.size());
  // Rows gone: the selection the form took went with them.
  if (grid_->GetNumberRows() != count) grid_->ClearSelection();
  if (grid_->GetNumberRows() > count) grid_->DeleteRows(count, grid_->GetNumberRows() - count);
  if (grid_->GetNumberRows() < count) grid_->AppendRows(count - grid_->GetNumberRows());
  const wxColour black(0, 0, 0), red(255, 0, 0), blue(0, 0, 255);
  rowIcons_.assign(static_cast<std::size_t>(count), -1);
  for (int r = 0; r < count; ++r) {
    // The object's kind icon as the objects tree draws it (hidden objects with its overlay).
    if (const CNodeObj* object = page_.ObjectAt(r))
      rowIcons_[static_cast<std::size_t>(r)] = icons_.Icon(object->GetImageIndex(), 0, object->HasFlags(1) ? 1 : 0);
    objectCell_->IncRef();
    grid_->SetCellRenderer(r, 0, objectCell_);
    const bool invalid = page_.Invalid()[static_cast<std::size_t>(r)];
    for (int c = 0; c < grid_->GetNumberCols(); ++c) {
      const std::vector<std::string>& cells = rows[static_cast<std::size_t>(r)];
      grid_->SetCellValue(r, c, c < static_cast<int>(cells.size()) ? gui::ToWx(cells[static_cast<std::size_t>(c)]) : wxString());
      grid_->SetCellTextColour(r, c, c == 4 ? blue : invalid ? red : black);
      grid_->SetReadOnly(r, c, true);
    }
  }
  const int current = CurrentRow();
  if (current >= 0 && current < count) {
    SetRowEditors(current);
    if (grid_->GetGridCursorRow() != current) grid_->SetGridCursor(current, std::max(0, grid_->GetGridCursorCol()));
  }
  const FormControl* grid = sheet_.Controls().FindIn(page_.ControlIds().grid, panel_);
  grid_->Enable(grid == nullptr || grid->enabled);
  const FormControl* status = sheet_.Controls().FindIn(opt_entries_grid::kStatusLine, panel_);
  status_->SetText(status != nullptr ? status->text : std::string());
  grid_->ForceRefresh();
  filling_ = false;
}

void COptEntriesGrid::SetRowEditors(int row) {
  const COptCenterEntriesPageForm::Ids& ids = page_.ControlIds();
  for (int c = 0; c < grid_->GetNumberCols(); ++c) {
    const OptCellEditor editor = page_.EditorOf(row, c);
    if (editor != OptCellEditor::kList1 && editor != OptCellEditor::kList2 && editor != OptCellEditor::kText) continue;
    grid_->SetReadOnly(row, c, false);
    if (editor == OptCellEditor::kText) {
      grid_->SetCellEditor(row, c, new wxGridCellTextEditor);
      continue;
    }
    const FormControl* list = sheet_.Controls().FindIn(editor == OptCellEditor::kList1 ? ids.column1 : ids.column2, panel_);
    wxArrayString choices;
    if (list != nullptr)
      for (const std::string& item : list->items) choices.Add(gui::ToWx(item));
    grid_->SetCellEditor(row, c, new wxGridCellChoiceEditor(choices));
  }
}

void COptEntriesGrid::StartEdit() {
  HidePathTip();
  const int row = grid_->GetGridCursorRow(), column = grid_->GetGridCursorCol();
  if (row < 0 || row >= grid_->GetNumberRows()) return;
  switch (page_.EditorOf(row, column)) {
    case OptCellEditor::kObject: ShowCallButton(row); break;
    case OptCellEditor::kList1:
    case OptCellEditor::kList2:
    case OptCellEditor::kText:
      if (grid_->CanEnableCellControl()) grid_->EnableCellEditControl();
      break;
    case OptCellEditor::kUnits: ShowUnitsMenu(row); break;
    case OptCellEditor::kNone: break;
  }
}

void COptEntriesGrid::OnDoubleClicked(int col, int row) {
  if (row < 0 || col < 0) return;
  if (grid_->GetGridCursorRow() != row || grid_->GetGridCursorCol() != col) grid_->SetGridCursor(row, col);
  StartEdit();
}

void COptEntriesGrid::OnKeyDown(int* key, bool /*processed*/) {
  HidePathTip();
  if (*key == WXK_INSERT || *key == WXK_NUMPAD_INSERT) {
    page_.InsertKey(sheet_);
  } else if (*key == WXK_DELETE || *key == WXK_NUMPAD_DELETE) {
    page_.DeleteKey(sheet_);
  } else if (*key == WXK_F2) {
    StartEdit();
    *key = WXK_NONE;
    return;
  } else {
    return;
  }
  *key = WXK_NONE;
  changed_();
}

void COptEntriesGrid::OnCellChanged(int /*old_col*/, int /*new_col*/, int old_row, int new_row) {
  button_->Hide();
  if (filling_ || new_row == old_row || new_row < 0) return;
  // The form's current row first, so that the new row's lists are its own when editing starts.
  (void)sheet_.Choose(page_.ControlIds().grid, new_row);
  SetRowEditors(new_row);
  grid_->CallAfter([this] { changed_(); });
}

void COptEntriesGrid::CellEdited(int row, int column) {
  if (row < 0 || row >= grid_->GetNumberRows()) return;
  const COptCenterEntriesPageForm::Ids& ids = page_.ControlIds();
  if (CurrentRow() != row) (void)sheet_.Choose(ids.grid, row);
  const std::string text = gui::FromWx(grid_->GetCellValue(row, column));
  const OptCellEditor editor = page_.EditorOf(row, column);
  if (editor == OptCellEditor::kText) {
    (void)sheet_.SetText(ids.value, text);
  } else if (editor == OptCellEditor::kList1 || editor == OptCellEditor::kList2) {
    const int id = editor == OptCellEditor::kList1 ? ids.column1 : ids.column2;
    const FormControl* list = sheet_.Controls().FindIn(id, panel_);
    if (list != nullptr) {
      const auto at = std::find(list->items.begin(), list->items.end(), text);
      if (at != list->items.end()) (void)sheet_.Choose(id, static_cast<int>(at - list->items.begin()));
    }
  }
  changed_();
}

void COptEntriesGrid::ShowCallButton(int row) {
  const wxRect cell = grid_->CellToRect(row, 0);
  const wxPoint at = grid_->CalcScrolledPosition(cell.GetTopRight());
  button_->SetSize(at.x - opt_entries_grid::kCallButtonWidth, at.y, opt_entries_grid::kCallButtonWidth, cell.GetHeight());
  button_->Show();
  button_->Raise();
}

void COptEntriesGrid::ShowUnitsMenu(int row) {
  int current = -1;
  const std::vector<std::string> units = page_.UnitChoices(sheet_, row, current);
  if (units.empty()) return;
  wxMenu menu;
  for (std::size_t i = 0; i < units.size(); ++i)
    menu.AppendRadioItem(wxID_HIGHEST + 1 + static_cast<int>(i), gui::ToWx(units[i]))
        ->Check(static_cast<int>(i) == current);
  const wxRect cell = grid_->CellToRect(row, grid_->GetNumberCols() - 1);
  const int chosen = grid_->GetGridWindow()->GetPopupMenuSelectionFromUser(menu, grid_->CalcScrolledPosition(cell.GetBottomLeft()));
  if (chosen == wxID_NONE) return;
  page_.ChooseUnit(sheet_, row, chosen - wxID_HIGHEST - 1);
  changed_();
}

void COptEntriesGrid::ObjectChosen() {
  button_->Hide();
  const int row = CurrentRow();
  if (!choose_ || row < 0) return;
  const std::vector<CNodeObj*> chosen = choose_(page_.ObjectAt(row));
  if (chosen.empty()) return;
  page_.SetObjects(sheet_, chosen);
  changed_();
}

}  // namespace modeller
