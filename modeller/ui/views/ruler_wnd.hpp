// A ruler along one edge of a 2D view: the values of the view's window range (in the current
// length unit) with round ticks, every fifth labelled, and one marker line at the cursor.
#pragma once

#include <wx/window.h>

namespace modeller::ui {

class CRulerWnd : public wxWindow {
 public:
  static constexpr int kThickness = 21;  // as wide as the view's label in the corner

  CRulerWnd(wxWindow* parent, wxWindowID id, bool horizontal);
  // The values at the ruler's first and last pixel (low to high along the view's axis).
  void SetRange(double start, double end);
  // The marker at a pixel along the ruler; -1 hides it.
  void SetMarker(int pixel);
  double RangeStart() const { return start_; }
  double RangeEnd() const { return end_; }
  int Marker() const { return marker_; }

 private:
  void OnPaint(wxPaintEvent& event);
  bool horizontal_;
  double start_ = 0, end_ = 1;
  int marker_ = -1;
};

}  // namespace modeller::ui
