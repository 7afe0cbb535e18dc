// The "Measure" tool window (a base point, the picked vertex, their distance and the vertex's
// object), the tip that shows the object's full path while the mouse rests on its field, and the
// minimum or maximum information box the scene opens on a double click on a marker.
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <string>

#include "common/ui/unit_label.hpp"
#include "common/units/units_table.hpp"
#include "fields/variables.hpp"
#include "platform/gui/prompt.hpp"

class wxCheckBox;

namespace viewer {

class CPlot3DViewScene;

// The document's distance measure: a base point and a picked vertex of the model.
struct CDistanceMeasure {
  Point3 base, vertex;
  std::string path;  // the vertex's object, "/"-separated
  int lock = 0;      // while set a new vertex keeps the base point
  // The path's last element after "/"; empty when the path has no "/".
  std::string ObjectName() const;
  // A picked vertex: the vertex and its object; unlocked, the previous vertex becomes the base.
  void PickVertex(const Point3& at, const std::string& object_path);
};

namespace DistanceMeasure {
// vertex - base, and the length of it.
void Evaluate(const CDistanceMeasure& m, double& dx, double& dy, double& dz, double& length);
}

// The field's text as an expression (pi, e, deg, sin ... mod) in the category's current unit,
// converted to SI; false, `value` untouched, for any expression error.
bool ReadExpressionValue(const std::string& text, const common::CUnitsTable& units, int category, double& value);

inline constexpr int kLengthCategory = 9;

// The small pale yellow window of a hover tip, drawn on a device context.
class CMonitorProbeTip : public wxWindow {
 public:
  explicit CMonitorProbeTip(wxWindow* parent);
  void SetText(const wxString& text) { text_ = text; }
  const wxString& text() const { return text_; }
  // Screen position of the top-left corner.
  void SetTopLeft(const wxPoint& p) { top_left_ = p; }
  // Size to the text (+10, +5) at the position, then paints.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  wxString text_;
  wxPoint top_left_{0, 0};
};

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
  wxTimer timer_;
  wxPoint last_tip_{-1, -1};
  Point3 base_;
  std::array<double, 4> difference_{0, 0, 0, 0};  // dX dY dZ L
};

class CExtremumInfoDlg : public wxDialog, public common::IUnitLabelListener {
 public:
  CExtremumInfoDlg(wxWindow* parent, common::CUnitsTable& units);
  ~CExtremumInfoDlg() override;
  // 3 without showing anything for a missing variable; else the modal result. Mode 0 is the
  // minimum, any other the maximum.
  int ShowFor(const CSVarDescriptor* variable, int mode);
  // Fills the title, labels and values (ShowFor does it before showing).
  void Fill(const CSVarDescriptor* variable, int mode);
  void ShowValues();
  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;

  std::function<void()> on_units_changed;
  wxTextCtrl* value() { return value_; }
  wxTextCtrl* coordinate(int axis) { return at_[static_cast<std::size_t>(axis)]; }
  common::CUnitLabel* value_label() { return value_label_; }

 private:
  common::CUnitsTable& units_;
  const CSVarDescriptor* variable_ = nullptr;
  int mode_ = 1;
  wxTextCtrl* value_ = nullptr;
  std::array<wxTextCtrl*, 3> at_{};
  common::CUnitLabel* value_label_ = nullptr;
  common::CUnitLabel* at_label_ = nullptr;
};

// Connects the scene to the two windows: while the measure window is shown a picked vertex (with
// the object of the item picked just before it, by `path_of_item`) becomes the measure's vertex;
// a double click on the minimum or maximum marker opens the box for `variable()`.
void ConnectMeasure(CPlot3DViewScene& scene, CDistanceMeasureDlg& dialog, CDistanceMeasure& measure,
                    std::function<std::string(int item)> path_of_item, CExtremumInfoDlg& extremum,
                    std::function<const CSVarDescriptor*()> variable);

}  // namespace viewer
