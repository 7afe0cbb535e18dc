#include "modeller/ui/dialogs/studies/parametrization_dlg.hpp"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/grid.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/study_script.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/studies/param_property_table.hpp"
#include "modeller/studies/study_hooks.hpp"
#include "modeller/ui/dialogs/studies/select_object_dlg.hpp"
#include "common/ui/clipboard.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller {

namespace parametrization_dlg {

namespace pz = parametrization_controls;

constexpr int kRowHeight = 22;
constexpr int kMinValueColumns = 10;

std::vector<FrameItem> Layout() {
  return {
      {pz::kAddObject, kDialogItself, "&Add Object..."},
      {pz::kRemoveRow, kDialogItself, "&Remove Row"},
      {pz::kRemoveAll, kDialogItself, "Remove A&ll"},
      {pz::kRemoveData, kDialogItself, "Remove &Data"},
      {.id = pz::kCopy, .caption = "Copy the Rows", .picture = "copy-table"},
      {.id = pz::kPaste, .caption = "Paste Rows", .picture = "paste-table"},
      {.id = pz::kUndo, .caption = "Undo", .picture = "undo"},
      {.id = pz::kRedo, .caption = "Redo", .picture = "redo"},
      {pz::kCreateMap, kDialogItself, "&Create Map"},
      {pz::kClearMap, kDialogItself, "Clear &Map"},
      {pz::kSaveFiles, kDialogItself, "&Save Files"},
      {form_buttons::kCancel, kDialogItself, "Close"},
  };
}

// A case's state icon: a filled square for an included case, an empty frame for one left out.
wxBitmap StateIcon(bool included) {
  wxBitmap bitmap(11, 11);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(included ? wxBrush(wxColour(0, 160, 0)) : *wxWHITE_BRUSH);
  dc.DrawRectangle(1, 1, 9, 9);
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// The display's pixels per twip (its vertical pixels per inch over 1440).
double PixelsPerTwip() {
  const wxSize ppi = wxScreenDC().GetPPI();
  return (ppi.GetHeight() > 0 ? ppi.GetHeight() : 96) / 1440.0;
}

}  // namespace parametrization_dlg

CParametrizationDlg::CParametrizationDlg(wxWindow* parent, std::shared_ptr<CParametrizationDlgForm> form,
                                         common::IUserPrompt& prompt)
    : CPropertyPanel(parent, form, parametrization_dlg::Layout(), 0, prompt), form_(*form) {
  namespace pz = parametrization_controls;
  grid_ = new wxGrid(this, pz::kRows, wxDefaultPosition, wxSize(640, 200));
  grid_->CreateGrid(0, 2 + parametrization_dlg::kMinValueColumns);
  grid_->SetDefaultRowSize(parametrization_dlg::kRowHeight);
  const std::vector<int> widths = form->ColumnWidths(grid_->GetNumberCols() + 1, parametrization_dlg::PixelsPerTwip());
  grid_->SetRowLabelSize(widths[0]);
  for (int c = 0; c < grid_->GetNumberCols(); ++c) grid_->SetColSize(c, widths[static_cast<std::size_t>(c) + 1]);
  grid_->SetColLabelValue(0, "Kelvia Object");
  grid_->SetColLabelValue(1, "Property");
  grid_->Bind(wxEVT_GRID_CELL_CHANGED, &CParametrizationDlg::OnCellChanged, this);
  // Copy and Paste take the selected block, or the current cell, in value columns.
  const auto select = [this](wxEvent& e) {
    e.Skip();
    CallAfter([this] {
      int top = grid_->GetGridCursorRow(), left = grid_->GetGridCursorCol(), bottom = top, right = left;
      const wxGridCellCoordsArray tops = grid_->GetSelectionBlockTopLeft();
      const wxGridCellCoordsArray bottoms = grid_->GetSelectionBlockBottomRight();
      if (!tops.empty() && !bottoms.empty()) {
        top = tops[0].GetRow(), left = tops[0].GetCol();
        bottom = bottoms[0].GetRow(), right = bottoms[0].GetCol();
      }
      form_.SetSelection(top, bottom, left - 2, right - 2);
    });
  };
  grid_->Bind(wxEVT_GRID_SELECT_CELL, select);
  grid_->Bind(wxEVT_GRID_RANGE_SELECTED, select);
  cases_ = new wxListCtrl(this, pz::kCases, wxDefaultPosition, wxSize(640, 180), wxLC_REPORT | wxLC_EDIT_LABELS);
  icons_ = std::make_unique<wxImageList>(11, 11, false, 2);
  icons_->Add(parametrization_dlg::StateIcon(false));
  icons_->Add(parametrization_dlg::StateIcon(true));
  cases_->SetImageList(icons_.get(), wxIMAGE_LIST_SMALL);
  cases_->Bind(wxEVT_LEFT_DOWN, &CParametrizationDlg::OnCaseClick, this);
  cases_->Bind(wxEVT_LIST_END_LABEL_EDIT, [this](wxListEvent& e) {
    if (e.IsEditCancelled()) return;
    form_.RenameCase(static_cast<int>(e.GetIndex()), gui::FromWx(e.GetLabel()));
    e.Veto();  // the form's name is shown instead of the typed text
    CallAfter([this] { FillCases(); });
  });
  cases_->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& e) {
    if (e.GetKeyCode() == WXK_F2 && e.GetIndex() >= 0) cases_->EditLabel(e.GetIndex());
  });
  wxSizer* top = GetSizer();
  top->Insert(0, grid_, 0, wxEXPAND | wxALL, 8);
  top->Insert(1, cases_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  SetMinSize(wxSize(700, 500));
  Fit();
  AfterShowForm();
}

CParametrizationDlg::~CParametrizationDlg() {
  // The widths stay with the study for the next opening: the row heading first.
  std::vector<int> widths{grid_->GetRowLabelSize()};
  for (int c = 0; c < grid_->GetNumberCols(); ++c) widths.push_back(grid_->GetColSize(c));
  form_.StoreColumnWidths(widths, parametrization_dlg::PixelsPerTwip());
  cases_->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

void CParametrizationDlg::AfterShowForm() {
  if (grid_ == nullptr || cases_ == nullptr) return;
  FillGrid();
  FillCases();
}

void CParametrizationDlg::FillGrid() {
  const std::vector<ParametrizationRowView> rows = form_.RowViews();
  std::size_t longest = 0;
  for (const ParametrizationRowView& r : rows) longest = std::max(longest, r.values.size());
  const int columns = 2 + std::max<int>(parametrization_dlg::kMinValueColumns, static_cast<int>(longest) + 1);
  grid_->BeginBatch();
  if (grid_->GetNumberRows() > 0) grid_->DeleteRows(0, grid_->GetNumberRows());
  // New value columns take the default width; the others keep what the user gave them.
  for (int c = grid_->GetNumberCols(); c < columns; ++c) {
    grid_->AppendCols(1);
    grid_->SetColSize(c, 50);
  }
  for (int c = 2; c < grid_->GetNumberCols(); ++c) grid_->SetColLabelValue(c, wxString::Format("%d", c - 1));
  grid_->AppendRows(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const ParametrizationRowView& view = rows[static_cast<std::size_t>(r)];
    grid_->SetCellValue(r, 0, gui::ToWx(view.object));
    grid_->SetReadOnly(r, 0);
    grid_->SetCellValue(r, 1, gui::ToWx(view.property));
    wxArrayString names;
    for (std::int32_t id : form_.PropertyChoices(r)) names.Add(gui::ToWx(GetParamPropertyName(id)));
    if (names.empty())
      grid_->SetReadOnly(r, 1);
    else
      grid_->SetCellEditor(r, 1, new wxGridCellChoiceEditor(names));
    const bool takes_values = !view.property.empty();
    for (int c = 2; c < grid_->GetNumberCols(); ++c) {
      const std::size_t v = static_cast<std::size_t>(c - 2);
      grid_->SetCellValue(r, c, v < view.values.size() ? gui::ToWx(view.values[v]) : wxString());
      // Up to one past the row's last value, on a row with a property.
      grid_->SetReadOnly(r, c, !takes_values || v > view.values.size());
    }
  }
  grid_->EndBatch();
}

void CParametrizationDlg::FillCases() {
  cases_->ClearAll();
  const std::vector<std::string> headers = form_.CaseHeaders();
  for (std::size_t c = 0; c < headers.size(); ++c) {
    // One line in the header: the caption's line break as a blank.
    std::string caption = headers[c];
    std::replace(caption.begin(), caption.end(), '\n', ' ');
    cases_->AppendColumn(gui::ToWx(caption), wxLIST_FORMAT_LEFT, c == 0 ? 150 : wxLIST_AUTOSIZE_USEHEADER);
  }
  for (int i = 0; i < form_.CaseCount(); ++i) {
    const std::vector<std::string> cells = form_.CaseCells(i);
    const long item = cases_->InsertItem(i, gui::ToWx(cells.front()), form_.CaseIncluded(i) ? 1 : 0);
    for (std::size_t c = 1; c < cells.size(); ++c) cases_->SetItem(item, static_cast<int>(c), gui::ToWx(cells[c]));
  }
}

void CParametrizationDlg::OnCellChanged(wxGridEvent& e) {
  const int row = e.GetRow(), column = e.GetCol();
  const std::string text = gui::FromWx(grid_->GetCellValue(row, column));
  if (column == 1) {
    for (std::int32_t id : form_.PropertyChoices(row))
      if (GetParamPropertyName(id) == text) form_.SetRowProperty(row, id);
  } else if (column >= 2) {
    form_.EditValue(row, column - 2, text);
  }
  // The grid is rebuilt once its editor has gone.
  CallAfter([this] { ShowForm(); });
}

void CParametrizationDlg::OnCaseClick(wxMouseEvent& e) {
  int flags = 0;
  const long item = cases_->HitTest(e.GetPosition(), flags);
  if (item >= 0 && (flags & wxLIST_HITTEST_ONITEMICON) != 0) {
    form_.ToggleCase(static_cast<int>(item));
    cases_->SetItemImage(item, form_.CaseIncluded(static_cast<int>(item)) ? 1 : 0);
    ShowForm();
    return;
  }
  e.Skip();
}

void RunParametrizationDialog(wxWindow* parent, CAppObj& app) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr) return;
  FormHost host;
  host.units = &app.Context().Units();
  host.prompt = &app.Context().Prompt();
  ParametrizationContext context;
  context.doc = doc;
  context.center = &GetParametrizationCenter(*doc);
  context.selectObjects = [doc, parent] {
    CNodeObj* root = doc->GetActiveContainer() != nullptr ? doc->GetActiveContainer() : doc->GetRoot();
    CSelectObjectDlg dialog(root, parent, true, doc->GetCurrentObject());
    if (dialog.ShowModal() != wxID_OK) return std::vector<CNodeObj*>{};
    return dialog.Chosen();
  };
  context.writeBatch = &WriteStudyBatch;
  context.clipboardText = [] { return common::PasteTextFromClipboard(); };
  context.setClipboardText = [](const std::string& text) { common::CopyTextToClipboard(text); };
  auto form = std::make_shared<CParametrizationDlgForm>(std::move(host), std::move(context));
  CParametrizationDlg dialog(parent, form, app.Context().Prompt());
  dialog.ShowModal();
}

}  // namespace modeller
