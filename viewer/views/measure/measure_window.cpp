#include "views/measure/measure_window.hpp"

#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

#include "common/ui/numeric_fields.hpp"

namespace viewer {

namespace {
constexpr int kTipTimer = 16673;
constexpr int kTipMilliseconds = 1500;
constexpr int kHoverTimer = 16674;
constexpr int kHoverMilliseconds = 400;
const char* const kNotSelected = "Not Selected";

wxString ObjectText(const std::string& name) {
  return wxString::Format("Object: %s", wxString::FromUTF8(name.empty() ? kNotSelected : name.c_str()));
}

// Values this close to zero are rounding of the vertex search, shown as 0.
double Snap(double v) { return std::fabs(v) <= 1e-7 ? 0.0 : v; }

// Into [lo, hi]; an empty box (no domain yet) leaves the value as typed.
double IntoRange(double v, double lo, double hi) { return lo <= hi ? std::clamp(v, lo, hi) : v; }
}  // namespace

CDistanceMeasureDlg::CDistanceMeasureDlg(wxWindow* parent, common::CUnitsTable& units, gui::Prompt& prompt)
    // Above the frames, as the palette and the objects manager are: the 3D frame it measures
    // in is another top-level window, which would otherwise cover it at the first click.
    : wxDialog(parent, wxID_ANY, "Measure", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      units_(units),
      prompt_(prompt),
      timer_(this, kTipTimer),
      hover_timer_(this, kHoverTimer) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* head = new wxBoxSizer(wxHORIZONTAL);
  base_label_ = new common::CUnitLabel(this, 1381, " Base Point Coordinates (%s)", units_, kLengthCategory, this);
  lock_ = new wxCheckBox(this, 1385, "Lock");
  head->Add(base_label_, 1, wxALIGN_CENTRE_VERTICAL);
  head->Add(lock_, 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(head, 0, wxEXPAND | wxALL, 4);
  auto* grid = new wxFlexGridSizer(2, 2, 4);
  grid->AddGrowableCol(1);
  const auto row = [&](const char* label, int id) {
    grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
    auto* f = new wxTextCtrl(this, id, "", wxDefaultPosition, wxDefaultSize, id >= 1388 ? wxTE_READONLY : 0);
    grid->Add(f, 1, wxEXPAND);
    return f;
  };
  fields_[0] = row("&X:   =", 1382);
  fields_[1] = row("&Y:   =", 1383);
  fields_[2] = row("&Z:   =", 1384);
  top->Add(grid, 0, wxEXPAND | wxALL, 4);
  distance_label_ = new common::CUnitLabel(this, 1386, " Distance to Vertex (%s)", units_, kLengthCategory, this);
  top->Add(distance_label_, 0, wxEXPAND | wxALL, 4);
  object_ = new wxTextCtrl(this, 1387, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  top->Add(object_, 0, wxEXPAND | wxALL, 4);
  auto* grid2 = new wxFlexGridSizer(2, 2, 4);
  grid2->AddGrowableCol(1);
  grid = grid2;
  fields_[3] = row("L:", 1388);
  fields_[4] = row("dX:", 1389);
  fields_[5] = row("dY:", 1390);
  fields_[6] = row("dZ:", 1391);
  top->Add(grid2, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(top);
  tip_ = new CMonitorProbeTip(this, kHoverTipBackground);

  lock_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { OnLock(e.IsChecked()); });
  Bind(wxEVT_TIMER, &CDistanceMeasureDlg::OnTimer, this, kTipTimer);
  // Enter applies and keeps the window; Esc hides it.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (e.GetKeyCode() == WXK_RETURN || e.GetKeyCode() == WXK_NUMPAD_ENTER) return ApplyBasePoint();
    if (e.GetKeyCode() == WXK_ESCAPE) return Close();
    e.Skip();
  });
  // The close box is Esc.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
    if (!e.CanVeto()) return e.Skip();
    e.Veto();
    Close();
  });
  // The mouse resting 400 ms on the object field asks for the tip.
  object_->Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
    hover_timer_.StartOnce(kHoverMilliseconds);
    e.Skip();
  });
  object_->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    hover_timer_.Stop();
    e.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { HoverAt(wxGetMousePosition()); }, kHoverTimer);
  ShowMeasure();
}

CDistanceMeasureDlg::~CDistanceMeasureDlg() {
  timer_.Stop();
  hover_timer_.Stop();
}

void CDistanceMeasureDlg::SetMeasure(CDistanceMeasure* measure, const Point3& domain_min, const Point3& domain_max) {
  measure_ = measure, domain_min_ = domain_min, domain_max_ = domain_max;
  ShowMeasure();
}

void CDistanceMeasureDlg::ShowMeasure() {
  wxString text = ObjectText("");
  if (measure_ != nullptr) {
    base_ = measure_->base;
    DistanceMeasure::Evaluate(*measure_, difference_[0], difference_[1], difference_[2], difference_[3]);
    text = ObjectText(measure_->ObjectName());
    tip_->SetText(wxString::FromUTF8(measure_->path.empty() ? kNotSelected : measure_->path.c_str()));
    object_->Enable(true);
  } else {
    tip_->SetText(text);
    object_->Enable(false);
  }
  const double values[7] = {base_.x, base_.y, base_.z, difference_[3], difference_[0], difference_[1], difference_[2]};
  for (int i = 0; i < 7; ++i)
    common::SetDlgItemDoubleUnit(fields_[static_cast<std::size_t>(i)], Snap(values[i]), units_, kLengthCategory);
  lock_->SetValue(measure_ != nullptr && measure_->lock != 0);
  object_->ChangeValue(text);
}

void CDistanceMeasureDlg::ApplyBasePoint() {
  if (measure_ == nullptr) return;
  const Point3 kept = measure_->base;
  double xyz[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    wxTextCtrl* f = fields_[static_cast<std::size_t>(i)];
    if (!ReadExpressionValue(f->GetValue().utf8_string(), units_, kLengthCategory, xyz[i])) {
      prompt_.Message({"Vistrane", "Please enter a valid expression.", gui::Buttons::ok, gui::Icon::warning, this});
      f->SetFocus();
      measure_->base = kept;
      ShowMeasure();
      return;
    }
  }
  const Point3 clamped{IntoRange(xyz[0], domain_min_.x, domain_max_.x), IntoRange(xyz[1], domain_min_.y, domain_max_.y),
                       IntoRange(xyz[2], domain_min_.z, domain_max_.z)};
  if (clamped == kept) return;
  measure_->base = clamped;
  if (on_measure_changed) on_measure_changed();
  ShowMeasure();
}

void CDistanceMeasureDlg::OnLock(bool checked) {
  if (measure_ == nullptr) return;
  measure_->lock = checked ? 1 : 0;
  ShowMeasure();
}

void CDistanceMeasureDlg::Close() {
  if (on_closing) on_closing();
  HideTip();
  Hide();
  if (on_measure_changed) on_measure_changed();
}

void CDistanceMeasureDlg::HoverAt(const wxPoint& screen) {
  if (timer_.IsRunning() || !object_->IsShownOnScreen() || screen == last_tip_) return;
  tip_->SetTopLeft({screen.x - 15, screen.y + 15});
  last_tip_ = screen;
  tip_->Show();
  tip_->Refresh();
  timer_.StartOnce(kTipMilliseconds);
}

void CDistanceMeasureDlg::HideTip() {
  tip_->Hide();
  timer_.Stop();
}

void CDistanceMeasureDlg::OnTimer(wxTimerEvent&) { HideTip(); }

void CDistanceMeasureDlg::OnUnitsChanged() {
  base_label_->UpdateUnit();
  distance_label_->UpdateUnit();
  ShowMeasure();
  if (on_measure_changed) on_measure_changed();
}

}  // namespace viewer
