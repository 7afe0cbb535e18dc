// Sketches of a part's lengths drawn in code: the outlines, its openings, dimension lines with
// the names the dialog's fields carry and flow arrows, in a box of 100 x 100 units scaled to the
// picture. The property dialogs show them beside the fields they explain.
#pragma once

#include <wx/colour.h>
#include <wx/window.h>

#include <vector>

class wxDC;

namespace common {

struct SketchMark {
  enum class Kind { kOutline, kCircle, kOpening, kDimension, kArrow, kLabel };
  Kind kind;
  double x0, y0, x1, y1;  // a box (outline, circle, opening), a line's ends, or a label's place
  const char* text = "";  // a dimension's or a label's text
};
using Sketch = std::vector<SketchMark>;

inline const wxColour kSketchBackground(255, 255, 255), kSketchOutline(0, 0, 0);
inline const wxColour kSketchOpening(160, 208, 240), kSketchDimension(192, 0, 0);

// The sketch over `size` pixels of `dc`, its background cleared first.
void PaintSketch(wxDC& dc, const Sketch& sketch, const wxSize& size);

class CSketchPicture : public wxWindow {
 public:
  CSketchPicture(wxWindow* parent, int id, Sketch sketch, const wxSize& size);

 private:
  void OnPaint();
  Sketch sketch_;
};

}  // namespace common
