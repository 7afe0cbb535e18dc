#include "modeller/ui/dialogs/imports/stl_info_page.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>

#include "common/ui/color_button.hpp"
#include "common/units/units_table.hpp"
#include "platform/gui/wx_text.hpp"

namespace modeller::ui {
namespace {

constexpr int kKindsId = 11082, kEditId = 11083, kColourId = 11080, kAutomaticId = 11532, kStepId = 11535;
constexpr const char* kAxisLabels[3] = {"dx (%s)", "dy (%s)", "dz (%s)"};

}  // namespace

CStlInfoPage::CStlInfoPage(wxWindow* parent, CStlInfoPageState& state, common::CUnitsTable& units)
    : wxPanel(parent, wxID_ANY), state_(state), units_(units) {
  auto* props = new wxStaticBoxSizer(wxVERTICAL, this, "Import Properties");
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(props->GetStaticBox(), wxID_ANY, "&Import to"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  kinds_ = new wxChoice(props->GetStaticBox(), kKindsId);
  for (int k = 0; k < kStlImportKindCount; ++k) kinds_->Append(gui::ToWx(GetImportKindName(k)));
  row->Add(kinds_, 1);
  props->Add(row, 0, wxEXPAND | wxALL, 2);
  auto* row2 = new wxBoxSizer(wxHORIZONTAL);
  row2->Add(new wxStaticText(props->GetStaticBox(), wxID_ANY, "Properties"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  edit_ = new wxButton(props->GetStaticBox(), kEditId, "&Edit...");
  row2->Add(edit_, 0, wxRIGHT, 8);
  row2->Add(new wxStaticText(props->GetStaticBox(), wxID_ANY, "&Color"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  colour_ = new common::CColorButton(props->GetStaticBox(), kColourId);
  row2->Add(colour_, 0);
  props->Add(row2, 0, wxALL, 2);
  auto* resolution = new wxStaticBoxSizer(wxHORIZONTAL, this, "Resolution");
  for (int a = 0; a < 3; ++a) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    labels_[a] = new wxStaticText(resolution->GetStaticBox(), kStepId + 3 + a, wxString());
    steps_[a] = new wxTextCtrl(resolution->GetStaticBox(), kStepId + a, wxString(), wxDefaultPosition, wxSize(70, -1));
    automatic_[a] = new wxCheckBox(resolution->GetStaticBox(), kAutomaticId + a, "Auto");
    column->Add(labels_[a]);
    column->Add(steps_[a], 0, wxEXPAND);
    column->Add(automatic_[a]);
    resolution->Add(column, 1, wxALL, 2);
    automatic_[a]->Bind(wxEVT_CHECKBOX, [this, a](wxCommandEvent&) {
      ReadControls();
      state_.SetAutomatic(a, automatic_[a]->GetValue());
      ShowState();
    });
  }
  kinds_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ReadControls();
    if (kinds_->GetSelection() != wxNOT_FOUND) state_.SetKind(kinds_->GetSelection());
    EnableControls();
  });
  edit_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ReadControls();
    if (edit) edit();
  });
  colour_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    state_.SetColour(colour_->GetColor());
    if (colourChanged) colourChanged();
  });
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(props, 0, wxEXPAND | wxALL, 2);
  top->Add(resolution, 0, wxEXPAND | wxALL, 2);
  SetSizer(top);
}

void CStlInfoPage::ShowState() {
  kinds_->SetSelection(state_.Kind());
  colour_->SetColor(state_.Colour());
  const common::CUnitsCategory& length = units_.Category(kStlLengthCategory);
  for (int a = 0; a < 3; ++a) {
    std::string label = kAxisLabels[a];
    label.replace(label.find("%s"), 2, length.CurrentUnit().name);
    labels_[a]->SetLabel(gui::ToWx(label));
    char text[32];
    std::snprintf(text, sizeof text, "%g", units_.FromSICurrent(kStlLengthCategory, state_.Step(a), true));
    steps_[a]->ChangeValue(text);
    automatic_[a]->SetValue(state_.Automatic(a));
  }
  EnableControls();
}

void CStlInfoPage::ReadControls() {
  if (kinds_->GetSelection() != wxNOT_FOUND) state_.SetKind(kinds_->GetSelection());
  state_.SetColour(colour_->GetColor());
  for (int a = 0; a < 3; ++a) {
    if (automatic_[a]->GetValue() || state_.Automatic(a)) continue;
    const std::string text = gui::FromWx(steps_[a]->GetValue());
    char* end = nullptr;
    const double shown = std::strtod(text.c_str(), &end);
    // A text that is no number is a step of 0, which the store refuses.
    const bool number = end != text.c_str() && *end == '\0';
    state_.SetStep(a, number ? units_.ToSICurrent(kStlLengthCategory, shown, true) : 0.0);
  }
}

void CStlInfoPage::EnableControls() {
  const bool editable = state_.EditEnabled() && (!kindHasDialog || kindHasDialog(state_.Kind()));
  edit_->Enable(editable);
  for (int a = 0; a < 3; ++a) {
    automatic_[a]->Enable(state_.ResolutionEnabled());
    labels_[a]->Enable(state_.ResolutionEnabled());
    steps_[a]->Enable(state_.StepEnabled(a));
  }
}

CStlDummyInfoPage::CStlDummyInfoPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
  text_ = new wxStaticText(box->GetStaticBox(), 11017, "No Selection", wxDefaultPosition, wxDefaultSize,
                           wxALIGN_CENTRE_HORIZONTAL);
  box->AddStretchSpacer();
  box->Add(text_, 0, wxEXPAND);
  box->AddStretchSpacer();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(box, 1, wxEXPAND | wxALL, 2);
  SetSizer(top);
}

void CStlDummyInfoPage::SetNoSelectionText(const std::string& text) {
  text_->SetLabel(gui::ToWx(text));
  Layout();
}

}  // namespace modeller::ui
