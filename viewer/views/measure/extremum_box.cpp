#include "views/measure/extremum_box.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace viewer {

namespace {
wxString ExtremumNumber(double v) { return wxString::Format("%g", v); }
}  // namespace

CExtremumInfoDlg::CExtremumInfoDlg(wxWindow* parent, common::CUnitsTable& units)
    : wxDialog(parent, wxID_ANY, ""), units_(units) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  value_label_ = new common::CUnitLabel(this, 1366, "Maximum Value (%s)", units_, -1, this);
  top->Add(value_label_, 0, wxEXPAND | wxALL, 4);
  value_ = new wxTextCtrl(this, 1056, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  top->Add(value_, 0, wxEXPAND | wxALL, 4);
  at_label_ = new common::CUnitLabel(this, 1365, "Located at (%s)", units_, kLengthCategory, this);
  top->Add(at_label_, 0, wxEXPAND | wxALL, 4);
  auto* grid = new wxFlexGridSizer(2, 2, 4);
  grid->AddGrowableCol(1);
  const char* names[3] = {"X:", "Y:", "Z:"};
  for (int i = 0; i < 3; ++i) {
    grid->Add(new wxStaticText(this, wxID_ANY, names[i]), 0, wxALIGN_CENTRE_VERTICAL);
    at_[static_cast<std::size_t>(i)] =
        new wxTextCtrl(this, 1053 + i, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    grid->Add(at_[static_cast<std::size_t>(i)], 1, wxEXPAND);
  }
  top->Add(grid, 0, wxEXPAND | wxALL, 4);
  top->Add(CreateButtonSizer(wxCLOSE), 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
  SetEscapeId(wxID_CLOSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
}

CExtremumInfoDlg::~CExtremumInfoDlg() = default;

int CExtremumInfoDlg::ShowFor(const CSVarDescriptor* variable, int mode) {
  if (variable == nullptr) return 3;
  Fill(variable, mode);
  return ShowModal();
}

void CExtremumInfoDlg::Fill(const CSVarDescriptor* variable, int mode) {
  variable_ = variable, mode_ = mode;
  if (variable_ == nullptr) return;
  SetTitle(wxString::FromUTF8(variable_->caption().c_str()));
  value_label_->SetText(mode_ == 0 ? "Minimum Value (%s)" : "Maximum Value (%s)");
  value_label_->SetCategory(variable_->unit_category());
  value_label_->UpdateUnit();
  at_label_->UpdateUnit();
  ShowValues();
}

void CExtremumInfoDlg::ShowValues() {
  if (variable_ == nullptr) return;
  const ValueRange& r = variable_->frame_range();
  const double v = mode_ == 0 ? r.min : r.max;
  const Point3& at = mode_ == 0 ? r.min_at : r.max_at;
  const int category = variable_->unit_category();
  value_->ChangeValue(ExtremumNumber(category >= 0 ? units_.FromSICurrent(category, v, false) : v));
  const double xyz[3] = {at.x, at.y, at.z};
  for (int i = 0; i < 3; ++i) {
    const double shown = units_.FromSICurrent(kLengthCategory, xyz[i], false);
    at_[static_cast<std::size_t>(i)]->ChangeValue(ExtremumNumber(shown));
  }
}

void CExtremumInfoDlg::OnUnitsChanged() {
  if (on_units_changed) on_units_changed();
  value_label_->UpdateUnit();
  at_label_->UpdateUnit();
  ShowValues();
}

}  // namespace viewer
