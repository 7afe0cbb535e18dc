// Mark-up labels over the 3D view: their boxes in the view's client pixels (their points are
// fractions of the client size), the handle squares of their two points, hit testing and the
// drags of a handle or of the whole label.
#pragma once

#include "document/plot_nodes.hpp"

namespace viewer {

struct LabelBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// A line's or ellipse's box spans its two points; a text's box starts at the first point and
// has the measured text size.
LabelBox MeasureLabelBox(const CObjManLabel& label, int width, int height, int text_width = 0, int text_height = 0);
// The 5-pixel square of point 0 or 1: left of (above) the point, or right of (below) it where
// the point lies on the box's left (top) edge.
LabelBox LabelHandleBox(const CObjManLabel& label, const LabelBox& box, int which, int width, int height);
// -1 outside the box, 0 or 1 on a handle (grown by a pixel), 2 on the body. A box thinner than
// 6 pixels (a level or upright line) counts as 6 across.
int HitTestLabel(const CObjManLabel& label, const LabelBox& box, int x, int y, int width, int height);

class CLabelDrag {
 public:
  // False (no drag) when the point misses the label.
  bool Begin(CObjManLabel& label, const LabelBox& box, int x, int y, int width, int height);
  // Moves point 0 (handle 0 or the body) and point 1 (handle 1 or the body) by the pointer's
  // move since the press, as fractions of the client size.
  void DragTo(int x, int y);
  void End() { label_ = nullptr; }
  CObjManLabel* label() const { return label_; }
  int handle() const { return handle_; }

 private:
  CObjManLabel* label_ = nullptr;
  int handle_ = -1, start_x_ = 0, start_y_ = 0, width_ = 1, height_ = 1;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace viewer
