// The small tip window beside a hovered name (a probe's, an object's): its text centred in black
// on the owner's background, sized to the text plus 10 by 5 pixels with its top-left corner at a
// screen point. Created hidden; the owner sets the text and the point and shows it.
#pragma once

#include <wx/dc.h>
#include <wx/window.h>

namespace common {

class CMonitorProbeTip : public wxWindow {
 public:
  CMonitorProbeTip(wxWindow* parent, const wxColour& background);
  void SetText(const wxString& text) { text_ = text; }
  const wxString& text() const { return text_; }
  // The row of the owner's list the tip belongs to; -1 for none.
  void SetRow(int row) { row_ = row; }
  int Row() const { return row_; }
  // Screen position of the top-left corner.
  void SetTopLeft(const wxPoint& p) { top_left_ = p; }
  const wxPoint& TopLeft() const { return top_left_; }
  // Size to the text (+10, +5) at the position, then paints.
  void Draw(wxDC& dc);

 private:
  void OnPaint(wxPaintEvent& event);
  wxColour background_;
  wxString text_;
  int row_ = -1;
  wxPoint top_left_{0, 0};
};

}  // namespace common
