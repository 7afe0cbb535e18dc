#include "modeller/ui/dialogs/checks/close_spacing_page.hpp"

#include "modeller/ui/dialogs/checks/list_columns.hpp"
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "common/text/user_prompt.hpp"
#include "common/ui/sorted_header.hpp"
#include "common/ui/unit_label.hpp"
#include "common/units/number_text.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/ui/dialogs/checks/anchor_tol_update_dlg.hpp"
#include "modeller/ui/dialogs/checks/list_columns.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

namespace close_spacing_page_parts {
constexpr int kCloseLengthUnits = 9;
constexpr const char* kPanelFormats[] = {"Mi&n Line %s: %.10g", "Ma&x Line %s: %.10g"};
constexpr int kPanelIds[] = {10642, 10637};
constexpr const char* kColumns[] = {"Grid Zone", "Axis", "Min Line", "Max Line", "Distance", ""};
constexpr int kWidths[] = {120, 50, 80, 80, 80, 0};
}  // namespace close_spacing_page_parts

using namespace close_spacing_page_parts;

CModelErrorsCSpcPage::CModelErrorsCSpcPage(wxWindow* parent, ModelErrorsPageHost& host) : CModelErrorsBasePage(parent, host) {
  showFixDialog = [](CAnchorTolUpdateDlg& d) { return d.ShowModal(); };
  auto* outer = new wxStaticBoxSizer(wxVERTICAL, this, "Closely Spaced Grids");
  wxWindow* box = outer->GetStaticBox();
  list_label_ = new common::CUnitLabel(box, 10635, "&List (%s)", host.units, kCloseLengthUnits);
  outer->Add(list_label_, 0, wxALL, 4);
  list_ = new wxListCtrl(box, 10696, wxDefaultPosition, wxSize(-1, 120), wxLC_REPORT | wxLC_SINGLE_SEL);
  for (int c = 0; c < 6; ++c) list_->InsertColumn(c, kColumns[c], wxLIST_FORMAT_LEFT, kWidths[c]);
  header_ = std::make_unique<common::CSortedHeaderCtrl>(*list_);
  outer->Add(list_, 1, wxEXPAND | wxALL, 4);
  auto* lines = new wxBoxSizer(wxHORIZONTAL);
  for (std::size_t p = 0; p < 2; ++p) {
    PanelControls& panel = panels_[p];
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    panel.format = kPanelFormats[p];
    panel.title = new wxStaticText(box, wxID_ANY, "");
    panel.count = new wxStaticText(box, wxID_ANY, "0");
    top->Add(panel.title, 1, wxRIGHT, 4);
    top->Add(panel.count, 0);
    column->Add(top, 0, wxEXPAND | wxALL, 2);
    panel.lines = new wxListBox(box, kPanelIds[p], wxDefaultPosition, wxSize(-1, 60), 0, nullptr, wxLB_SINGLE | wxLB_HSCROLL);
    column->Add(panel.lines, 1, wxEXPAND | wxALL, 2);
    lines->Add(column, 1, wxEXPAND);
    panel.lines->Bind(wxEVT_LISTBOX_DCLICK, [this, p](wxCommandEvent&) {
      OpenLine(static_cast<int>(p), panels_[p].lines->GetSelection());
    });
  }
  outer->Add(lines, 1, wxEXPAND);
  auto* fix = new wxBoxSizer(wxHORIZONTAL);
  fix->Add(new wxStaticText(box, wxID_ANY, "Fix:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  all_ = new wxButton(box, 10784, "&All");
  selected_ = new wxButton(box, 11403, "&Selected");
  editable_ = new wxButton(box, 11404, "&Editable Lines");
  for (wxButton* b : {all_, selected_, editable_}) fix->Add(b, 0, wxALL, 2);
  fix->AddStretchSpacer();
  fix->Add(new wxStaticText(box, 10641, "&Threshold:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  threshold_ = new wxTextCtrl(box, 10640);
  fix->Add(threshold_, 0, wxALL, 2);
  outer->Add(fix, 0, wxEXPAND);
  SetSizer(outer);
  if (const CProjectSettings* project = host.doc.GetProjectSettings())
    threshold_->ChangeValue(gui::ToWx(common::FormatDouble(project->closeSpacingThreshold)));

  list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { ShowDetails(); });
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ShowDetails(); });
  list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortBy(e.GetColumn()); });
  all_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FixAll(); });
  selected_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FixSelected(); });
  editable_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { FixEditableLines(); });
  // While typing only valid values count; the others wait until the page applies its entries.
  threshold_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    double v = 0;
    if (common::ParseDouble(gui::FromWx(threshold_->GetValue()).c_str(), v) && ApplyCloseThreshold(host_.doc, v) &&
        host_.updateChecks)
      host_.updateChecks();
  });
}

CModelErrorsCSpcPage::~CModelErrorsCSpcPage() = default;

bool CModelErrorsCSpcPage::ApplyOptions() {
  double v = 0;
  const std::string typed = gui::FromWx(threshold_->GetValue());
  const std::string message = common::ParseDouble(typed.c_str(), v) ? ThresholdMessage(v) : "Please enter a number.";
  if (!message.empty()) {
    common::ShowWarningMessage(host_.doc.App().Prompt(), message);
    threshold_->SetFocus();
    return false;
  }
  ApplyCloseThreshold(host_.doc, v);
  return true;
}

void CModelErrorsCSpcPage::RefreshUnitLabels() {
  list_label_->UpdateUnit();
  RefreshRows();
}

void CModelErrorsCSpcPage::RefreshRows() {
  rows_ = CloseSpacingRows(Settings(), host_.units);
  if (header_->SortColumn() >= 0) SortCloseSpacingRows(rows_, header_->SortColumn(), header_->Ascending());
  bool on_grid = false;
  for (const CloseSpacingRow& r : rows_) on_grid = on_grid || r.finding->onSolverGrid;
  all_->Enable(!rows_.empty());
  editable_->Enable(on_grid);
  FillList();
}

void CModelErrorsCSpcPage::FillList() {
  const CCloseSpcWarning* kept = SelectedFinding();
  filling_ = true;
  list_->Freeze();
  list_->DeleteAllItems();
  long select = -1;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const long at = list_->InsertItem(static_cast<long>(i), gui::ToWx(rows_[i].columns[0]));
    for (int c = 1; c < 6; ++c) list_->SetItem(at, c, gui::ToWx(rows_[i].columns[static_cast<std::size_t>(c)]));
    list_->SetItemData(at, static_cast<long>(i));
    if (rows_[i].finding.get() == kept) select = at;
  }
  WidenColumnsToText(*list_);
  if (select >= 0) {
    list_->SetItemState(select, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    list_->EnsureVisible(select);
  }
  list_->Thaw();
  filling_ = false;
  ShowDetails();
}

const CCloseSpcWarning* CModelErrorsCSpcPage::SelectedFinding() const {
  const long at = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  if (at < 0) return nullptr;
  const auto index = static_cast<std::size_t>(list_->GetItemData(at));
  return index < rows_.size() ? rows_[index].finding.get() : nullptr;
}

void CModelErrorsCSpcPage::ShowDetails() {
  if (filling_) return;
  const CCloseSpcWarning* f = SelectedFinding();
  details_ = {};
  if (f && host_.grid) details_ = FindLineDetails(host_.doc, *host_.grid, *f, host_.units, {panels_[0].format, panels_[1].format});
  for (std::size_t p = 0; p < 2; ++p) {
    PanelControls& panel = panels_[p];
    const LinePanel& shown = details_.panels[p];
    panel.title->SetLabel(gui::ToWx(shown.title));
    panel.count->SetLabel(wxString::Format("%d", shown.count));
    panel.lines->Clear();
    for (const std::string& line : shown.lines) panel.lines->Append(gui::ToWx(line));
  }
  selected_->Enable(f != nullptr);
}

void CModelErrorsCSpcPage::OpenLine(int panel, int line) {
  if (panel < 0 || panel > 1 || line < 0) return;
  const LinePanel& shown = details_.panels[static_cast<std::size_t>(panel)];
  if (static_cast<std::size_t>(line) >= shown.lines.size()) return;
  const std::string& text = shown.lines[static_cast<std::size_t>(line)];
  if (shown.editableLine && static_cast<std::size_t>(line) + 1 == shown.lines.size()) {
    if (host_.selectGridLine) host_.selectGridLine(details_.zonePath, details_.axis, shown.coordinate);
    return;
  }
  host_.doc.SetCurrentObjectByName(text);
}

void CModelErrorsCSpcPage::SortBy(int column) {
  if (column < 0 || column > 4) return;
  header_->SetSortColumn(column, header_->NextOrderFor(column));
  SortCloseSpacingRows(rows_, column, header_->Ascending());
  FillList();
}

void CModelErrorsCSpcPage::Tell(const std::string& text) {
  host_.doc.App().Prompt().Ask(text, common::PromptButtons::Ok, common::PromptIcon::Information);
}

void CModelErrorsCSpcPage::FixEditableLines() {
  if (!host_.grid || rows_.empty()) return;
  std::vector<CloseSpacingPtr> findings;
  for (const CloseSpacingRow& r : rows_) findings.push_back(r.finding);
  wxBusyCursor wait;
  if (DeleteEditableLines(host_.doc, *host_.grid, findings) && host_.updateChecks) host_.updateChecks();
}

void CModelErrorsCSpcPage::FixAll() {
  if (!host_.grid) return;
  FixEditableLines();
  FixTolerances(AllZoneFixRecords(rows_), false);
}

void CModelErrorsCSpcPage::FixSelected() {
  const CCloseSpcWarning* f = SelectedFinding();
  if (!f || !host_.grid) return;
  for (const CloseSpacingRow& r : rows_)
    if (r.finding.get() == f && f->onSolverGrid) {
      if (DeleteEditableLines(host_.doc, *host_.grid, {r.finding}) && host_.updateChecks) host_.updateChecks();
      return;
    }
  const std::vector<ZoneFixRecord> record = SelectedZoneFixRecord(host_.doc, *f);
  if (!record.empty()) FixTolerances(record, true);
}

void CModelErrorsCSpcPage::FixTolerances(const std::vector<ZoneFixRecord>& records, bool selected_only) {
  const TolerancePlan plan = PlanToleranceFix(host_.doc, *host_.grid, records);
  const auto remaining = [this] { return CountErrors(Settings(), check_category::kCloselySpaced) > 0; };
  if (!plan.NeedsDialog()) {
    // Nothing for the zones' settings to do: what is left is for the user, if anything is.
    if (!selected_only && remaining()) Tell(RemainingWarningsMessage(true));
    return;
  }
  CAnchorTolUpdateDlg dialog(this, plan.zones, host_.units, plan.doNotJoin);
  if (host_.showHelp) dialog.showHelp = host_.showHelp;
  if (showFixDialog(dialog) != wxID_OK) return;
  const bool do_not_join = dialog.DoNotJoin();
  if (ApplyToleranceFix(host_.doc, *host_.grid, plan, do_not_join) && host_.updateChecks) host_.updateChecks();
  if (!selected_only && remaining()) Tell(RemainingWarningsMessage(do_not_join));
}

}  // namespace modeller::ui
