#include "common/controls/selection_frame.hpp"

#include <algorithm>

namespace common {

bool CSelectionFrame::SetRect(const PixelRect& rect) {
  if (rect == rect_) return false;
  rect_ = rect;
  Layout();
  return true;
}

void CSelectionFrame::SetStyle(std::uint32_t flags, int band_width, int handle_size) {
  flags_ = flags;
  band_width_ = band_width;
  handle_size_ = handle_size;
  Layout();
}

void CSelectionFrame::Layout() {
  const int h = handle_size_;
  const bool outlined = (flags_ & kOutline) != 0;
  PixelRect around;
  if (flags_ & kInner) {
    outline_ = hit_area_ = rect_;
    band_ = outlined ? rect_.Grown(-1) : rect_;
    around = band_.Grown(-h);
  } else {
    outline_ = outlined ? rect_.Grown(1) : rect_;
    band_ = outline_.Grown(band_width_);
    hit_area_ = outline_.Grown(std::max(band_width_, h));
    around = outline_;
  }
  const int l = around.left, t = around.top, r = around.right, b = around.bottom;
  const int mx = (l + r - h) / 2, my = (t - h + b) / 2;
  handles_ = {PixelRect{l - h, t - h, l, t}, {r, t - h, r + h, t},     {r, b, r + h, b + h},  {l - h, b, l, b + h},
              {mx, t - h, mx + h, t},        {r, my, r + h, my + h}, {mx, b, mx + h, b + h}, {l - h, my, l, my + h}};
}

int CSelectionFrame::HitTest(int x, int y) const {
  if (!visible) return kNoHit;
  for (int i = 0; i < 8; ++i)
    if ((handle_mask >> i & 1u) && handles_[static_cast<std::size_t>(i)].Contains(x, y)) return i;
  if (flags_ & kInner) return (outline_.Contains(x, y) && (flags_ & kFrameDrag)) ? kFrameHit : kNoHit;
  if (rect_.Contains(x, y)) return (flags_ & kInteriorDrag) ? kInteriorHit : kNoHit;
  if (band_.Contains(x, y) && (flags_ & kFrameDrag)) return kFrameHit;
  return kNoHit;
}

FrameCursor CSelectionFrame::GetCursor(int hit) const {
  static constexpr FrameCursor kCursors[10] = {FrameCursor::SizeNWSE, FrameCursor::SizeNESW, FrameCursor::SizeNWSE,
                                               FrameCursor::SizeNESW, FrameCursor::SizeNS,   FrameCursor::SizeWE,
                                               FrameCursor::SizeNS,   FrameCursor::SizeWE,   FrameCursor::SizeAll,
                                               FrameCursor::SizeAll};
  return hit >= 0 && hit <= 9 ? kCursors[hit] : FrameCursor::None;
}

std::vector<PixelRect> CSelectionFrame::BandFills() const {
  const int b = band_width_;
  const PixelRect& r = band_;
  if (!(2 * b < r.Width() && 2 * b < r.Height())) return {r};
  return {{r.left, r.top, r.right, r.top + b},
          {r.left, r.bottom - b, r.right, r.bottom},
          {r.left, r.top + b, r.left + b, r.bottom - b},
          {r.right - b, r.top + b, r.right, r.bottom - b}};
}

}  // namespace common
