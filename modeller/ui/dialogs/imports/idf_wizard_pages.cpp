#include "modeller/ui/dialogs/imports/idf_wizard_pages.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "common/files/file_ops.hpp"
#include "common/text/user_prompt.hpp"
#include "common/ui/unit_label.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/frame/refusal.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/boards/layered_board.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {

namespace ic = idf_wizard_controls;

namespace {

constexpr const char* kFilterTemplates[] = {"All", "Size smaller than (%s) :", "Ref.Des. starting with (case sensitive) :",
                                            "Part Number starting with (case sensitive) :"};

wxButton* AddButton(wxWindow* page, wxSizer* row, int id, const char* label, std::function<void()> does) {
  auto* button = new wxButton(page, id, label);
  button->Bind(wxEVT_BUTTON, [does = std::move(does)](wxCommandEvent&) { does(); });
  row->Add(button, 0, wxRIGHT, 4);
  return button;
}

wxCheckBox* AddBox(wxWindow* page, wxSizer* sizer, int id, const char* label) {
  auto* box = new wxCheckBox(page, id, label);
  sizer->Add(box, 0, wxTOP, 2);
  return box;
}

bool Checked(wxWindow* page, int id) {
  auto* box = dynamic_cast<wxCheckBox*>(page->FindWindow(id));
  return box != nullptr && box->GetValue();
}

}  // namespace

// ---- Input files --------------------------------------------------------------------------

CIdfFilesPage::CIdfFilesPage(wxWizard* wizard, const IdfWizardServices& services)
    : wxWizardPageSimple(wizard),
      services_(services),
      state_(services.remembered ? *services.remembered : std::vector<std::string>{},
             [](const std::string& path) { return common::FileExists(path); }) {
  SetId(ic::kFilesPage);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, "IDF &Board File:"));
  auto* board_row = new wxBoxSizer(wxHORIZONTAL);
  board_ = new wxTextCtrl(this, ic::kBoardFile, gui::ToWx(state_.boardPath));
  board_row->Add(board_, 1, wxRIGHT, 4);
  AddButton(this, board_row, ic::kBrowseBoard, "B&rowse...", [this] {
    if (!services_.prompt) return;
    common::OpenFileRequest request{"Select IDF Board File", "IDF Board Library files (*.*)|*.*|", "",
                                    gui::FromWx(board_->GetValue()), ""};
    if (const auto path = services_.prompt->ChooseOpenFile(request)) board_->SetValue(gui::ToWx(*path));
  });
  sizer->Add(board_row, 0, wxEXPAND | wxBOTTOM, 8);
  sizer->Add(new wxStaticText(this, wxID_ANY, "IDF &Components Library Files:"));
  libraries_ = new wxListBox(this, ic::kLibraries, wxDefaultPosition, wxSize(-1, 120), 0, nullptr, wxLB_HSCROLL);
  libraries_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Refill(libraries_->GetSelection()); });
  sizer->Add(libraries_, 1, wxEXPAND | wxBOTTOM, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  AddButton(this, buttons, ic::kAddLibrary, "&Add...", [this] {
    if (!services_.prompt) return;
    const common::OpenFileRequest request{"Select IDF Components Library File",
                                          "IDF Components Library files (*.*)|*.*|", "", "", ""};
    if (const auto path = services_.prompt->ChooseOpenFile(request)) Refill(state_.Add(*path));
  });
  AddButton(this, buttons, ic::kRemoveLibrary, "&Remove", [this] { Refill(state_.Remove(libraries_->GetSelection())); });
  AddButton(this, buttons, ic::kRemoveAll, "Remove A&ll", [this] {
    state_.RemoveAll();
    Refill(-1);
  });
  sizer->Add(buttons);
  SetSizer(sizer);
  Refill(-1);
}

void CIdfFilesPage::Refill(int selection) {
  const std::vector<std::string> listed = state_.Listed();
  libraries_->Clear();
  for (const std::string& path : listed) libraries_->Append(gui::ToWx(path));
  if (selection >= 0 && selection < static_cast<int>(listed.size())) libraries_->SetSelection(selection);
  FindWindow(ic::kRemoveLibrary)->Enable(state_.CanRemove(libraries_->GetSelection()));
  FindWindow(ic::kRemoveAll)->Enable(state_.CanRemoveAll());
}

bool CIdfFilesPage::Leave() {
  state_.boardPath = gui::FromWx(board_->GetValue());
  std::vector<std::string> kept = services_.remembered ? *services_.remembered : std::vector<std::string>{};
  const std::string refusal = state_.Leave(kept);
  if (!refusal.empty()) {
    if (services_.prompt) common::ShowErrorMessage(*services_.prompt, refusal);
    return false;
  }
  if (services_.remembered) *services_.remembered = kept;
  return true;
}

// ---- In progress --------------------------------------------------------------------------

CIdfProgressPage::CIdfProgressPage(wxWizard* wizard, const IdfWizardServices& services, const CIdfFilesPage& files)
    : wxWizardPageSimple(wizard), services_(services), files_(files) {
  SetId(ic::kProgressPage);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, "Loading the IDF files:"));
  bar_ = new wxGauge(this, ic::kBar, 100);
  sizer->Add(bar_, 0, wxEXPAND | wxTOP | wxBOTTOM, 6);
  log_ = new wxTextCtrl(this, ic::kLog, "", wxDefaultPosition, wxSize(-1, 150),
                        wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
  sizer->Add(log_, 1, wxEXPAND);
  SetSizer(sizer);
}

void CIdfProgressPage::EnableNext(bool on) {
  if (wxWindow* next = GetParent()->FindWindow(wxID_FORWARD)) next->Enable(on);
}

void CIdfProgressPage::Entered() {
  if (state_.CanGoNext()) {
    EnableNext(true);
    return;
  }
  EnableNext(false);
  // The load runs once the page shows, as a command of its own.
  CallAfter([this] { Load(); });
}

void CIdfProgressPage::Load() {
  log_->Clear();
  Update();
  state_.Start(services_.makeLoader, files_.State(), this, this);
  // The log is "\r\n"-ended for the module's readers; the edit shows plain lines.
  std::string shown = state_.LogText();
  for (std::size_t at = shown.find("\r\n"); at != std::string::npos; at = shown.find("\r\n", at)) shown.erase(at, 1);
  log_->SetValue(gui::ToWx(shown));
  log_->ShowPosition(log_->GetLastPosition());
  EnableNext(state_.CanGoNext());
  if (!state_.AdvanceAutomatically()) return;
  if (auto* wizard = dynamic_cast<wxWizard*>(GetParent()); wizard && wizard->GetCurrentPage() == this) {
    // The automatic step presses Next, so the page change runs its usual checks.
    wxCommandEvent next(wxEVT_BUTTON, wxID_FORWARD);
    next.SetEventObject(wizard->FindWindow(wxID_FORWARD));
    wizard->GetEventHandler()->ProcessEvent(next);
  }
}

void CIdfProgressPage::SetPosition(int position) {
  bar_->SetValue(std::clamp(position, 0, 100));
}

bool CIdfProgressPage::YieldControl() {
  bar_->Update();
  return true;
}

// ---- Settings -----------------------------------------------------------------------------

CIdfSettingsPage::CIdfSettingsPage(wxWizard* wizard, const IdfWizardServices& services, const CIdfProgressPage& progress)
    : wxWizardPageSimple(wizard), services_(services), progress_(progress) {
  SetId(ic::kSettingsPage);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* name_row = new wxBoxSizer(wxHORIZONTAL);
  name_row->Add(new wxStaticText(this, wxID_ANY, "Board &Name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  name_ = new wxTextCtrl(this, ic::kBoardName, "");
  name_row->Add(name_, 1);
  sizer->Add(name_row, 0, wxEXPAND | wxBOTTOM, 4);

  list_ = new wxListCtrl(this, ic::kComponents, wxDefaultPosition, wxSize(420, 140), wxLC_REPORT);
  list_->EnableCheckBoxes(true);
  for (const char* heading : {"Ref. Des.", "Part Number", "Package Name"}) list_->AppendColumn(heading);
  for (int c = 0; c < 3; ++c) list_->SetColumnWidth(c, 130);
  sizer->Add(list_, 1, wxEXPAND | wxBOTTOM, 4);

  auto* filter_row = new wxBoxSizer(wxHORIZONTAL);
  filter_ = new wxChoice(this, ic::kFilterKind);
  filter_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    const auto [text, enabled] = state_.ChangeFilter(e.GetInt(), gui::FromWx(filter_text_->GetValue()));
    filter_text_->SetValue(gui::ToWx(text));
    filter_text_->Enable(enabled);
  });
  filter_row->Add(filter_, 0, wxRIGHT, 4);
  filter_text_ = new wxTextCtrl(this, ic::kFilterText, "");
  filter_text_->Enable(false);
  filter_row->Add(filter_text_, 1, wxRIGHT, 4);
  AddButton(this, filter_row, ic::kSelect, "&Select", [this] { Selection(1); });
  AddButton(this, filter_row, ic::kUnselect, "&Unselect", [this] { Selection(0); });
  sizer->Add(filter_row, 0, wxEXPAND | wxBOTTOM, 6);

  auto* options = new wxBoxSizer(wxVERTICAL);
  AddBox(this, options, ic::kConvert, "C&onvert to PCB Object")->SetValue(true);
  FindWindow(ic::kConvert)->Enable(false);  // the import always makes a layered board
  AddBox(this, options, ic::kPrecise, "P&recise Board Outline");
  AddBox(this, options, ic::kHoles, "Import &Drilled Holes");
  AddBox(this, options, ic::kCutouts, "Import Board &Cutouts");
  AddBox(this, options, ic::kVias, "Import &Vias");
  auto* values = new wxFlexGridSizer(2, 4, 4);
  common::CUnitsTable& units = *services_.units;
  precision_label_ = new common::CUnitLabel(this, ic::kPrecisionLabel, "Components &Precision (%s)", units,
                                            unit_categories::kLength, this);
  precision_ = new wxTextCtrl(this, ic::kPrecision, "");
  holes_label_ = new common::CUnitLabel(this, ic::kHolesPrecisionLabel, "&Holes Precision (%s)", units,
                                        unit_categories::kLength, this);
  holes_precision_ = new wxTextCtrl(this, ic::kHolesPrecision, "");
  for (wxWindow* w : std::initializer_list<wxWindow*>{precision_label_, precision_, holes_label_, holes_precision_})
    values->Add(w, 0, wxALIGN_CENTER_VERTICAL);
  auto* lower = new wxBoxSizer(wxHORIZONTAL);
  lower->Add(options, 1);
  lower->Add(values, 0);
  sizer->Add(lower, 0, wxEXPAND);
  SetSizer(sizer);
  UpdateUnitTexts();
  filter_->SetSelection(0);
}

CIdfSettingsPage::~CIdfSettingsPage() = default;

void CIdfSettingsPage::UpdateUnitTexts() {
  precision_label_->UpdateUnit();
  holes_label_->UpdateUnit();
  const std::string unit = services_.units->Category(unit_categories::kLength).CurrentUnit().name;
  const int kept = filter_->GetSelection();
  filter_->Clear();
  for (const char* format : kFilterTemplates) filter_->Append(gui::ToWx(common::FormatMessage(format, unit)));
  filter_->SetSelection(kept < 0 ? 0 : kept);
}

void CIdfSettingsPage::ShowPrecisions() {
  const auto shown = [this](double metres) {
    return gui::ToWx(common::FormatDouble(services_.units->FromSICurrent(unit_categories::kLength, metres, false)));
  };
  precision_->SetValue(shown(state_.componentsPrecision));
  holes_precision_->SetValue(shown(state_.holesPrecision));
}

bool CIdfSettingsPage::ReadPrecisions() {
  for (auto [edit, value] : {std::pair{precision_, &state_.componentsPrecision},
                             std::pair{holes_precision_, &state_.holesPrecision}}) {
    double typed = 0.0;
    if (!common::ParseDouble(gui::FromWx(edit->GetValue()).c_str(), typed)) {
      if (services_.prompt) common::ShowErrorMessage(*services_.prompt, FormMessageText(form_messages::kNotANumber));
      edit->SetFocus();
      edit->SelectAll();
      return false;
    }
    *value = services_.units->ToSICurrent(unit_categories::kLength, typed, false);
  }
  return true;
}

void CIdfSettingsPage::OnUnitsChanging() { ReadPrecisions(); }

void CIdfSettingsPage::OnUnitsChanged() {
  if (services_.unitsChanged) services_.unitsChanged();
  UpdateUnitTexts();
  ShowPrecisions();
}

void CIdfSettingsPage::Entered() {
  if (needs_refresh_ && progress_.State().Files() != nullptr) {
    state_.Refresh(*progress_.State().Files());
    name_->SetValue(gui::ToWx(state_.BoardName()));
    ShowRows();
    ShowPrecisions();
    needs_refresh_ = false;
  }
}

void CIdfSettingsPage::ShowRows() {
  list_->Freeze();
  list_->DeleteAllItems();
  long at = 0;
  for (const IdfComponentRow& row : state_.Rows()) {
    const long item = list_->InsertItem(at++, gui::ToWx(row.refDesignator));
    list_->SetItem(item, 1, gui::ToWx(row.partNumber));
    list_->SetItem(item, 2, gui::ToWx(row.packageName));
  }
  RowsToChecks();
  list_->Thaw();
}

void CIdfSettingsPage::ChecksToRows() {
  std::vector<IdfComponentRow>& rows = state_.Rows();
  for (long i = 0; i < list_->GetItemCount() && i < static_cast<long>(rows.size()); ++i)
    rows[static_cast<std::size_t>(i)].isSelected = list_->IsItemChecked(i) ? 1 : 0;
}

void CIdfSettingsPage::RowsToChecks() {
  const std::vector<IdfComponentRow>& rows = state_.Rows();
  for (long i = 0; i < list_->GetItemCount() && i < static_cast<long>(rows.size()); ++i)
    list_->CheckItem(i, rows[static_cast<std::size_t>(i)].isSelected != 0);
}

void CIdfSettingsPage::Selection(std::uint8_t value) {
  ChecksToRows();
  const auto parse = [this](const std::string& text) -> std::optional<double> {
    double typed = 0.0;
    if (!common::ParseDouble(text.c_str(), typed)) return std::nullopt;
    return services_.units->ToSICurrent(unit_categories::kLength, typed, false);
  };
  if (!state_.ApplySelection(value, gui::FromWx(filter_text_->GetValue()), parse)) return;
  list_->Freeze();
  RowsToChecks();
  list_->Thaw();
}

common::Ref<CNewPcbObj> CIdfSettingsPage::Finish() {
  if (!ReadPrecisions()) return {};
  ChecksToRows();
  state_.preciseOutline = Checked(this, ic::kPrecise);
  state_.importHoles = Checked(this, ic::kHoles);
  state_.importCutouts = Checked(this, ic::kCutouts);
  state_.importVias = Checked(this, ic::kVias);
  const IdfLoadedFiles* files = progress_.State().Files();
  if (files == nullptr) return {};
  std::string message;
  common::Ref<CNewPcbObj> board = state_.Finish(*files, services_.folder, services_.convert, services_.document, message);
  if (!message.empty() && services_.prompt) common::ShowWarningMessage(*services_.prompt, message);
  if (board) board->SetName(gui::FromWx(name_->GetValue()));
  return board;
}

}  // namespace modeller::ui
