#include "dialogs/variable_range_dialog.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/unit_label.hpp"
#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "platform/gui/prompt.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

namespace {

using forms::kRangeDomainMax;
using forms::kRangeDomainMin;
using forms::kRangePaletteMax;
using forms::kRangePaletteMin;

void RangeBox(wxWindow* parent, wxSizer* sizer, const char* title, int min_field, int min_reset, int max_field, int max_reset) {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, parent, title);
  for (const auto& [label, field, reset] : {std::tuple{"Min:", min_field, min_reset}, std::tuple{"Max:", max_field, max_reset}}) {
    box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    box->Add(new wxTextCtrl(box->GetStaticBox(), field, "", wxDefaultPosition, wxSize(100, -1)), 1, wxALIGN_CENTER_VERTICAL);
    box->Add(new wxButton(box->GetStaticBox(), reset, "R", wxDefaultPosition, wxSize(28, -1), wxBU_EXACTFIT), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
  }
  sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
}

}  // namespace

CVariableRangeDlg::CVariableRangeDlg(wxWindow* parent, CPlot3DDoc& doc, CSVarDescriptor& variable, common::CUnitsTable& units,
                                     gui::Prompt& prompt)
    : wxDialog(parent, wxID_ANY, "Variable Range"), doc_(doc), variable_(variable), units_(units), prompt_(prompt) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  label_ = new common::CUnitLabel(this, kRangeLabel, gui::ToWx(variable_.caption() + " (%s)"), units_, variable_.unit_category(), this);
  sizer->Add(label_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  RangeBox(this, sizer, "Domain Range", kRangeDomainMin, kRangeResetDomainMin, kRangeDomainMax, kRangeResetDomainMax);
  RangeBox(this, sizer, "Palette Range", kRangePaletteMin, kRangeResetPaletteMin, kRangePaletteMax, kRangeResetPaletteMax);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kRangeApply, "Apply"), 0, wxRIGHT, 4);
  buttons->Add(new wxButton(this, kRangeReset, "&Reset"));
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(sizer);
  ranges_ = start_ = forms::InitialVariableRanges(variable_);
  Load();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (Store()) ApplyRanges();
  }, kRangeApply);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (!Store()) return;
    ApplyRanges();
    EndModal(wxID_OK);
  }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Cancel(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Cancel(); });
  for (int button : {kRangeResetDomainMin, kRangeResetDomainMax, kRangeResetPaletteMin, kRangeResetPaletteMax})
    Bind(wxEVT_BUTTON, [this, button](wxCommandEvent&) {
      if (ResetField(button)) AfterReset();
    }, button);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ResetFields(); }, kRangeReset);
}

wxTextCtrl* CVariableRangeDlg::Field(int id) const { return static_cast<wxTextCtrl*>(FindWindow(id)); }

void CVariableRangeDlg::Load() {
  for (const auto& [id, value] : {std::pair{kRangeDomainMin, ranges_.domain_min}, std::pair{kRangeDomainMax, ranges_.domain_max},
                                  std::pair{kRangePaletteMin, ranges_.palette_min}, std::pair{kRangePaletteMax, ranges_.palette_max}})
    Field(id)->ChangeValue(gui::ToWx(forms::RangeText(value, variable_, &units_)));
}

void CVariableRangeDlg::Tell(const std::string& text, int focus) {
  gui::MessageRequest m;
  m.title = "Vistrane";
  m.text = text;
  m.buttons = gui::Buttons::ok;
  m.icon = gui::Icon::warning;
  m.owner = this;
  prompt_.Message(m);
  Field(focus)->SetFocus();
  Field(focus)->SelectAll();
}

bool CVariableRangeDlg::Store() {
  forms::VariableRanges typed;
  for (const auto& [id, value] : {std::pair{kRangeDomainMax, &typed.domain_max}, std::pair{kRangeDomainMin, &typed.domain_min},
                                  std::pair{kRangePaletteMax, &typed.palette_max}, std::pair{kRangePaletteMin, &typed.palette_min}})
    if (!forms::ReadRangeText(gui::FromWx(Field(id)->GetValue()), variable_, &units_, *value)) {
      Tell("Please enter a number.", id);
      return false;
    }
  if (const auto refusal = forms::CheckVariableRanges(typed, variable_, &units_)) {
    Tell(refusal->message, refusal->focus);
    return false;
  }
  ranges_ = typed;
  return true;
}

void CVariableRangeDlg::ApplyRanges() {
  forms::ApplyVariableRanges(doc_, variable_, ranges_);
  if (applied) applied();
}

bool CVariableRangeDlg::ResetField(int button) {
  switch (button) {
    case kRangeResetDomainMin:
      Field(kRangeDomainMin)->ChangeValue(gui::ToWx(forms::DomainMinResetText(variable_, &units_)));
      return true;
    case kRangeResetDomainMax:
      Field(kRangeDomainMax)->ChangeValue(gui::ToWx(forms::DomainMaxResetText(variable_, &units_)));
      return true;
    case kRangeResetPaletteMin:
    case kRangeResetPaletteMax: {
      const int from = button == kRangeResetPaletteMin ? kRangeDomainMin : kRangeDomainMax;
      const wxString text = Field(from)->GetValue();
      if (!forms::IsNumberText(gui::FromWx(text))) {
        Tell("Please enter a number.", from);
        return false;
      }
      Field(button == kRangeResetPaletteMin ? kRangePaletteMin : kRangePaletteMax)->ChangeValue(text);
      return true;
    }
    default:
      return false;
  }
}

void CVariableRangeDlg::ResetFields() {
  for (int button : {kRangeResetDomainMin, kRangeResetDomainMax, kRangeResetPaletteMin, kRangeResetPaletteMax})
    if (!ResetField(button)) return;
  AfterReset();
}

bool CVariableRangeDlg::AfterReset() {
  if (!Store()) return false;
  if (preview_) ApplyRanges();
  return true;
}

void CVariableRangeDlg::Cancel() {
  ranges_ = start_;
  ApplyRanges();
  if (IsModal()) EndModal(wxID_CANCEL);
}

void CVariableRangeDlg::OnUnitsChanging() {
  // The typed values are kept in SI over the change (a refused text keeps the last stored).
  forms::VariableRanges typed = ranges_;
  bool all = true;
  for (const auto& [id, value] : {std::pair{kRangeDomainMax, &typed.domain_max}, std::pair{kRangeDomainMin, &typed.domain_min},
                                  std::pair{kRangePaletteMax, &typed.palette_max}, std::pair{kRangePaletteMin, &typed.palette_min}})
    all = forms::ReadRangeText(gui::FromWx(Field(id)->GetValue()), variable_, &units_, *value) && all;
  if (all) ranges_ = typed;
}

void CVariableRangeDlg::OnUnitsChanged() {
  doc_.UpdateViews(hints::kUnits);
  label_->UpdateUnit();
  Load();
}

}  // namespace viewer::dialogs
