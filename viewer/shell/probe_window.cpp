#include "shell/probe_window.hpp"

#include "commands/probe_history.hpp"
#include "document/component_nodes.hpp"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include <cfloat>
#include <cstdlib>

#include "document/plot_document.hpp"
#include "document/update_hints.hpp"
#include "fields/shown_units.hpp"
#include "sections/plot_section.hpp"

namespace viewer::shell {

namespace {

constexpr int kLengthCategory = 9;

// Replaced only when it differs: the fields do not flicker while the pointer moves.
void SetText(wxTextCtrl* field, const wxString& text) {
  if (field->GetValue() != text) field->ChangeValue(text);
}

wxString Number(double v) { return wxString::Format("%g", v); }

// " NAME (UNIT) ", the unit left out when values stay in SI.
wxString VariableLabel(const std::string& name, const std::string& unit) {
  return wxString::FromUTF8((" " + name + (unit.empty() ? std::string() : " (" + unit + ")") + " ").c_str());
}

}  // namespace

bool ReadPositionNumber(const std::string& text, double& value) {
  // The whole text: a long number (0.000...1 of 40 digits) read in part would be another one.
  std::string t = text;
  std::size_t first = t.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  t = t.substr(first);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return false;
  for (const char* c = end; *c != '\0'; ++c)
    if (*c != ' ' && *c != '\t') return false;
  if (v == 0 && t[0] != '0') return false;
  value = v;
  return true;
}

CProbeWnd::CProbeWnd(wxWindow* parent, const common::CUnitsTable& units)
    : wxDialog(parent, wxID_ANY, "Probe Bar", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT),
      units_(units),
      last_u_(DBL_MAX),
      last_v_(DBL_MAX) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* add = new wxButton(this, 1119, "Add", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* copy = new wxButton(this, 1116, "Copy", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  add->SetToolTip("Insert Probe");
  copy->SetToolTip("Copy values to clipboard");
  auto* copy_all = new wxButton(this, 1117, "Copy All", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  copy_all->SetToolTip("Copy values of all time steps to clipboard");
  buttons->Add(add, 0, wxRIGHT, 2);
  buttons->Add(copy, 0, wxRIGHT, 2);
  buttons->Add(copy_all, 0);
  top->Add(buttons, 0, wxALL, 3);
  // Wide enough for the longest number a field shows ("%g": sign, six digits, exponent).
  const int field_width = GetTextExtent("-8.88888e-888").x + 16;
  const auto triple = [&](std::array<wxTextCtrl*, 3>& fields, int first_id, long style) {
    auto* grid = new wxFlexGridSizer(2, 2, 2);
    grid->AddGrowableCol(1);
    const char* names[] = {" X : ", " Y : ", " Z : "};
    for (int i = 0; i < 3; ++i) {
      grid->Add(new wxStaticText(this, wxID_ANY, names[i]), 0, wxALIGN_CENTRE_VERTICAL | wxALIGN_RIGHT);
      fields[static_cast<std::size_t>(i)] = new wxTextCtrl(this, first_id + 2 * i, "", wxDefaultPosition, wxSize(field_width, -1), style);
      grid->Add(fields[static_cast<std::size_t>(i)], 1, wxEXPAND);
    }
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
  };
  position_label_ = new wxStaticText(this, 1120, " Position ");
  top->Add(position_label_, 0, wxALL, 3);
  triple(position_, 1121, wxTE_READONLY);
  scalar_label_ = new wxStaticText(this, 1127, " ");
  top->Add(scalar_label_, 0, wxALL, 3);
  scalar_ = new wxTextCtrl(this, 1128, "", wxDefaultPosition, wxSize(field_width, -1), wxTE_READONLY);
  top->Add(scalar_, 0, wxEXPAND | wxLEFT | wxRIGHT, 3);
  vector_label_ = new wxStaticText(this, 1129, " ");
  top->Add(vector_label_, 0, wxALL, 3);
  triple(vector_, 1130, wxTE_READONLY);
  SetSizerAndFit(top);
  ShowPosition();
  add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (on_add_probe) on_add_probe();
  });
  copy->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (on_copy) on_copy(CopyText());
  });
  copy_all->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (const std::string text = CopyAllText(); !text.empty() && on_copy) on_copy(text);
  });
  // Esc gives the position back and keeps the window; its close box hides it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_ESCAPE) return RestorePosition();
    if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) return ApplyPosition();
    e.Skip();
  });
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Hide(); });
}

void CProbeWnd::ForgetPoint() {
  last_section_ = nullptr;
  shown_section_ = nullptr;
  last_u_ = last_v_ = DBL_MAX;
}

void CProbeWnd::ValueAtSectionPoint(const CPlotSection* section, double u, double v) {
  // A probe shown keeps the window: the pointer does not move it.
  if (!IsShown() || section == nullptr || probe_ != nullptr) return;
  if (section == last_section_ && u == last_u_ && v == last_v_) return;
  last_section_ = section, last_u_ = u, last_v_ = v;
  double scalar = 0;
  Point3 vector;
  const bool valid = section->ProbeValue(u, v, scalar, vector) != nullptr;
  ShowValues(section->ToModelPoint(u, v), *section, scalar, vector, valid, valid);
}

void CProbeWnd::UnitsChanged() {
  // Labels and numbers again from the SI values last shown.
  if (probe_ != nullptr) return RefreshFromProbe();
  if (shown_section_ == nullptr) return ShowPosition();
  ShowValues(shown_, *shown_section_, shown_scalar_, shown_vector_, scalar_valid_, vector_valid_);
}

void CProbeWnd::ShowPosition() {
  const std::string unit = ShownUnitName(&units_, kLengthCategory);
  position_label_->SetLabel(wxString::FromUTF8((" Position" + (unit.empty() ? std::string() : " (" + unit + ")") + " ").c_str()));
  for (int i = 0; i < 3; ++i) SetText(position_[static_cast<std::size_t>(i)], Number(viewer::ShownValue(&units_, kLengthCategory, shown_[i])));
}

CProbeWnd::~CProbeWnd() = default;

void CProbeWnd::RestorePosition() { ShowPosition(); }

void CProbeWnd::ShowValues(const Point3& at, const CPlotSection& section, double scalar, const Point3& vector,
                           bool scalar_valid, bool vector_valid) {
  shown_ = at;
  shown_section_ = &section;
  shown_scalar_ = scalar, shown_vector_ = vector;
  scalar_valid_ = scalar_valid, vector_valid_ = vector_valid;
  ShowPosition();
  if (const CSVarDescriptor* s = section.scalar_variable()) {
    scalar_label_->SetLabel(VariableLabel(s->name(), ShownUnitName(&units_, *s)));
    scalar_label_->Show();
    SetText(scalar_, scalar_valid ? Number(viewer::ShownValue(&units_, *s, scalar)) : wxString());
  } else {
    scalar_label_->Hide();
    SetText(scalar_, wxString());
  }
  const CVVarDescriptor* w = section.vector_variable();
  if (w != nullptr) {
    const std::string unit = ShownUnitName(&units_, w->unit_category());
    vector_label_->SetLabel(VariableLabel(w->name(), unit));
    vector_label_->Show();
  } else {
    vector_label_->Hide();
  }
  for (int i = 0; i < 3; ++i)
    SetText(vector_[static_cast<std::size_t>(i)],
            w != nullptr && vector_valid ? Number(viewer::ShownValue(&units_, w->unit_category(), vector[i])) : wxString());
  Layout();
}

CObjManProbe* CProbeWnd::TakeCurrentProbe(CPlot3DDoc* doc) {
  auto* probe = doc != nullptr ? dynamic_cast<CObjManProbe*>(doc->current_node) : nullptr;
  if (probe == nullptr || !probe->probe) return nullptr;
  if (doc->fields) probe->probe->Update(*doc->fields);
  return probe;
}

void CProbeWnd::ShowCurrentNode(CPlot3DDoc* doc) {
  doc_ = doc;
  gauge_.reset();
  probe_ = TakeCurrentProbe(doc);
  // A gauge shows through a probe of our own at its box's upper corner; typing cannot move it.
  const auto* gauge = doc != nullptr ? dynamic_cast<const CObjManComp*>(doc->current_node) : nullptr;
  Point3 lo, hi;
  if (gauge != nullptr && gauge->type_code == 50 && GetBounds(*gauge, *doc, lo, hi)) {
    gauge_ = std::make_unique<CObjManProbe>(hi);
    probe_ = gauge_->probe ? gauge_.get() : nullptr;
  }
  for (wxTextCtrl* f : position_) f->SetEditable(probe_ != nullptr && gauge_ == nullptr);
  if (probe_ == nullptr) return;
  if (gauge_ != nullptr && doc->fields) probe_->probe->Update(*doc->fields);
  RefreshFromProbe();
}

void CProbeWnd::RefreshFromProbe() {
  if (!IsShown() || probe_ == nullptr || doc_ == nullptr) return;
  const CPlotSection* section = doc_->GetCurrentSection();
  const CProbe& data = *probe_->probe;
  if (section == nullptr) {
    shown_ = data.position();
    ShowPosition();
    return;
  }
  // Each field empty where its own variable is undefined at the probe.
  double scalar = 0;
  const bool scalar_valid = section->scalar_variable() == nullptr || data.Value(section->scalar_variable(), scalar);
  Point3 vector;
  bool vector_valid = true;
  if (const CVVarDescriptor* w = section->vector_variable())
    for (int i = 0; i < 3; ++i) vector_valid = data.Value(w->components[static_cast<std::size_t>(i)], vector[i]) && vector_valid;
  ShowValues(data.position(), *section, scalar, vector, scalar_valid, vector_valid);
}

void CProbeWnd::ApplyPosition() {
  // The node may have gone since it was shown: only the document's current probe is moved.
  if (probe_ == nullptr || doc_ == nullptr || doc_->current_node != probe_ || !probe_->probe) return;
  Point3 at = shown_;
  for (int i = 0; i < 3; ++i) {
    double typed = 0;
    if (ReadPositionNumber(position_[static_cast<std::size_t>(i)]->GetValue().utf8_string(), typed))
      at[i] = SIOfShown(&units_, kLengthCategory, typed);
  }
  probe_->probe->SetPosition(at);
  if (doc_->fields) probe_->probe->Update(*doc_->fields);
  shown_ = at;
  RefreshFromProbe();
  ShowPosition();
  doc_->UpdateViews(hints::kProbes);
}

std::string CProbeWnd::CopyAllText() {
  ApplyPosition();
  const CPlotSection* section = doc_ != nullptr ? doc_->GetCurrentSection() : nullptr;
  if (section == nullptr) return {};
  return ProbeHistoryText(*doc_, shown_, section->scalar_variable(), section->vector_variable(), &units_);
}

std::string CProbeWnd::CopyText() const {
  std::string text;
  const wxTextCtrl* fields[] = {position_[0], position_[1], position_[2], scalar_, vector_[0], vector_[1], vector_[2]};
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    if (i != 0) text += '\t';
    text += fields[i]->GetValue().utf8_string();
  }
  return text;
}

}  // namespace viewer::shell
