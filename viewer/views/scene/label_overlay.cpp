#include "views/scene/label_overlay.hpp"

#include <algorithm>

namespace viewer {

LabelBox MeasureLabelBox(const CObjManLabel& label, int width, int height, int text_width, int text_height) {
  const int ax = static_cast<int>(label.x1 * width), ay = static_cast<int>(label.y1 * height);
  if (label.kind == 0) return {ax, ay, ax + text_width, ay + text_height};
  const int bx = static_cast<int>(label.x2 * width), by = static_cast<int>(label.y2 * height);
  return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

LabelBox LabelHandleBox(const CObjManLabel& label, const LabelBox& box, int which, int width, int height) {
  const int x = static_cast<int>((which == 0 ? label.x1 : label.x2) * width);
  const int y = static_cast<int>((which == 0 ? label.y1 : label.y2) * height);
  const int left = x == box.left ? x : x - 5, top = y == box.top ? y : y - 5;
  return {left, top, left + 5, top + 5};
}

int HitTestLabel(const CObjManLabel& label, const LabelBox& box, int x, int y, int width, int height) {
  // A level or upright line spans an empty box: thin boxes are taken 6 pixels across, or the
  // line could never be taken.
  LabelBox area = box;
  if (area.right - area.left < 6) area.left = (box.left + box.right) / 2 - 3, area.right = area.left + 6;
  if (area.bottom - area.top < 6) area.top = (box.top + box.bottom) / 2 - 3, area.bottom = area.top + 6;
  if (!area.Contains(x, y)) return -1;
  for (int which = 0; which < 2; ++which) {
    LabelBox h = LabelHandleBox(label, box, which, width, height);
    h.left -= 1, h.top -= 1, h.right += 1, h.bottom += 1;
    if (h.Contains(x, y)) return which;
  }
  return 2;
}

bool CLabelDrag::Begin(CObjManLabel& label, const LabelBox& box, int x, int y, int width, int height) {
  const int hit = HitTestLabel(label, box, x, y, width, height);
  if (hit < 0) return false;
  label_ = &label, handle_ = hit, start_x_ = x, start_y_ = y;
  width_ = std::max(width, 1), height_ = std::max(height, 1);
  x1_ = label.x1, y1_ = label.y1, x2_ = label.x2, y2_ = label.y2;
  return true;
}

void CLabelDrag::DragTo(int x, int y) {
  if (label_ == nullptr) return;
  const double dx = static_cast<double>(x - start_x_) / width_, dy = static_cast<double>(y - start_y_) / height_;
  if (handle_ == 0 || handle_ == 2) label_->x1 = x1_ + dx, label_->y1 = y1_ + dy;
  if (handle_ == 1 || handle_ == 2) label_->x2 = x2_ + dx, label_->y2 = y2_ + dy;
}

}  // namespace viewer
