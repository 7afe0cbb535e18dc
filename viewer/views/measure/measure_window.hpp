// The "Measure" tool window (a base point, the picked vertex, their distance and the vertex's
// object) and the tip that shows the object's full path while the mouse rests on its field.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <array>
#include <functional>

#include "common/ui/probe_tip.hpp"
#include "common/ui/unit_label.hpp"
#include "platform/gui/prompt.hpp"
#include "views/measure/distance_measure.hpp"

class wxCheckBox;

namespace viewer {

using common::CMonitorProbeTip;

// The viewer's hover tips are pale yellow.
inline const wxColour kHoverTipBackground{255, 255, 225};

class CDistanceMeasureDlg : public wxDialog, public common::IUnitLabelListener {
 public:
  CDistanceMeasureDlg(wxWindow* parent, common::CUnitsTable& units, gui::Prompt& prompt);
  ~CDistanceMeasureDlg() override;

  // The measure shown (none: "Not Selected", the field disabled) and the domain box a typed
  // base point is clamped into.
  void SetMeasure(CDistanceMeasure* measure, const Point3& domain_min, const Point3& domain_max);
  void ShowMeasure();
  // Enter: reads X, Y, Z; a bad one (the first only) is told, focused, and all three shown
  // again; the point clamped into the domain; a changed point stored and told.
  void ApplyBasePoint();
  void OnLock(bool checked);
  // Esc: hidden, the measure told.
  void Close();
  // The mouse resting on the object field at a screen point: shows the tip for 1.5 s unless
  // one is shown or the point is that of the last tip.
  void HoverAt(const wxPoint& screen);
  void HideTip();

  // The measure changed (the views redraw, this window shows it again).
  std::function<void()> on_measure_changed;
  // Esc, before the window hides: the host stores where it stands.
  std::function<void()> on_closing;

  void OnUnitsChanging() override { ApplyBasePoint(); }
  void OnUnitsChanged() override;

  wxTextCtrl* field(int i) { return fields_[static_cast<std::size_t>(i)]; }  // X Y Z L dX dY dZ
  wxTextCtrl* object_field() { return object_; }
  wxCheckBox* lock_box() { return lock_; }
  CMonitorProbeTip* tip() { return tip_; }
  bool tip_timer_running() const { return timer_.IsRunning(); }

 private:
  void OnTimer(wxTimerEvent&);
  common::CUnitsTable& units_;
  gui::Prompt& prompt_;
  CDistanceMeasure* measure_ = nullptr;
  Point3 domain_min_, domain_max_;
  std::array<wxTextCtrl*, 7> fields_{};
  wxTextCtrl* object_ = nullptr;
  wxCheckBox* lock_ = nullptr;
  common::CUnitLabel* base_label_ = nullptr;
  common::CUnitLabel* distance_label_ = nullptr;
  CMonitorProbeTip* tip_ = nullptr;
  wxTimer timer_, hover_timer_;
  wxPoint last_tip_{-1, -1};
  Point3 base_;
  std::array<double, 4> difference_{0, 0, 0, 0};  // dX dY dZ L
};

}  // namespace viewer
