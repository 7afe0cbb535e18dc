// The palette frame's view: the palette strip of the shown variable with its ruler and marker
// (limits following the range control), the two-handle range control beside it, and the list
// of the result's scalar variables. A completed change of the range control becomes the shown
// variable's palette range in the document; one under way changes only the strip.
#pragma once

#include <wx/choice.h>
#include <wx/window.h>

#include <functional>

#include "common/ui/unit_label.hpp"
#include "document/plot_document.hpp"
#include "views/palette/palette.hpp"
#include "views/palette/palette_legend.hpp"
#include "views/palette/range_track.hpp"

namespace viewer {

// A vertical track with two handles over [min, max]: the upper one drags high, the lower one
// low, the band between them both; Escape or a lost capture cancels a drag; a double click
// moves the band to an end or widens it (by zone).
class CRangeControl : public wxWindow {
 public:
  static constexpr int kStripWidth = 20, kMargin = 10;
  // The scale's line, right of the handles.
  static constexpr int kRulerLeft = kStripWidth + 6;
  CRangeControl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  void SetLimits(double min, double max);
  void SetValues(double low, double high);
  double low() const { return track_.low(); }
  double high() const { return track_.high(); }
  const CRangeTrack& track() const { return track_; }
  // Paints the control (what its paint event shows) on any device context.
  void Draw(wxDC& dc);
  // Every change: completed (button up, double click, cancel) or under way (a drag).
  std::function<void(bool completed)> on_range_changed;

 private:
  void PlaceTrack();
  void OnSize(wxSizeEvent& event);
  void OnPaint(wxPaintEvent& event);
  void OnMouse(wxMouseEvent& event);
  void OnKey(wxKeyEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void Notify(bool completed) {
    Refresh(false);
    if (on_range_changed) on_range_changed(completed);
  }
  CRangeTrack track_;
};

// With the program's units attached, the range control, the strip and the marker show values in
// the current unit of the variable's category, named by a unit label (id 105) under the strip;
// the palette range stays in SI, and a unit changed through the label shows it again.
class CRangeView : public wxWindow, public common::IUnitLabelListener {
 public:
  CRangeView(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxSize(120, 300));
  void AttachDocument(CPlot3DDoc* doc) { doc_ = doc; }
  // Creates the unit label (once) over the table, which must outlive the view.
  void AttachUnits(common::CUnitsTable& units);
  common::CUnitLabel* unit_label() { return unit_label_; }
  void OnUnitsChanging() override {}
  void OnUnitsChanged() override;
  // None means the document's default scalar; a new one refreshes the range.
  void SetVariable(const CSVarDescriptor* variable);
  const CSVarDescriptor* variable() const { return shown_; }
  // The range control from the variable's data range (limits) and palette range (values), the
  // strip from the control.
  void RefreshRange();
  void FillVariableList();
  // The marker at an SI value of the shown variable.
  void SetMarkerValue(double value);

  // The application's current palette (not owned; it must outlive the view or be replaced).
  void SetPalette(const CPalette& palette) {
    palette_ = &palette;
    Refresh(false);
  }
  const CPalette& palette() const { return *palette_; }
  // Paints the view (what its paint event shows) on any device context.
  void Draw(wxDC& dc);
  CRangeControl* range_control() { return range_; }
  wxChoice* variable_list() { return list_; }
  // The legend's ticks as the view draws them now.
  std::vector<LegendTick> LegendTicks() const;
  double strip_min() const { return strip_min_; }
  double strip_max() const { return strip_max_; }
  // The strip's area in the view's client coordinates.
  wxRect StripArea() const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnChoice(wxCommandEvent& event);
  void Arrange();
  // The category shown (-1: none), a value in its current unit and back.
  int Category() const;
  double Shown(double si) const;
  double ToSI(double shown) const;
  const CPalette* palette_ = &CPalette::BuiltIn(0);
  common::CUnitsTable* units_ = nullptr;
  common::CUnitLabel* unit_label_ = nullptr;
  CPlot3DDoc* doc_ = nullptr;
  const CSVarDescriptor* shown_ = nullptr;
  CRangeControl* range_ = nullptr;
  wxChoice* list_ = nullptr;
  double strip_min_ = 0, strip_max_ = 1, marker_ = 0;
};

}  // namespace viewer
