// The frame that the 2D views draw around the selected object: a band and an outline around a
// rectangle and eight sizing handles. This is its geometry: the layout, the parts to fill, and
// which part (and cursor) lies under the mouse. Coordinates are pixels; rectangles include
// their left and top edges and exclude their right and bottom edges.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace common {

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  PixelRect Grown(int d) const { return {left - d, top - d, right + d, bottom + d}; }
};

enum class FrameCursor { None, SizeNWSE, SizeNESW, SizeNS, SizeWE, SizeAll };

class CSelectionFrame {
 public:
  static constexpr std::uint32_t kBand = 0x01, kOutline = 0x02, kInner = 0x04, kInteriorDrag = 0x08,
                                 kFrameDrag = 0x10;
  static constexpr int kFrameHit = 8, kInteriorHit = 9, kNoHit = -1;

  CSelectionFrame() { Layout(); }
  virtual ~CSelectionFrame() = default;

  // Lays out again only when the rectangle changes; answers whether it did.
  bool SetRect(const PixelRect& rect);
  void SetStyle(std::uint32_t flags, int band_width, int handle_size);
  void EnableFrameDrag(bool on) { flags_ = on ? (flags_ | kFrameDrag) : (flags_ & ~kFrameDrag); }
  void EnableInteriorDrag(bool on) { flags_ = on ? (flags_ | kInteriorDrag) : (flags_ & ~kInteriorDrag); }
  void Layout();

  // The hit code: handle 0..7 (corners from the top left clockwise, then the edge middles from
  // the top clockwise), 8 the band, 9 the interior, -1 nothing.
  int HitTest(int x, int y) const;
  virtual FrameCursor GetCursor(int hit) const;
  // The rectangles the band is filled with: four strips, or the whole band rectangle when the
  // band would cover it anyway.
  std::vector<PixelRect> BandFills() const;

  std::uint32_t handle_mask = 0xFF;
  bool visible = true;
  const PixelRect& rect() const { return rect_; }
  const PixelRect& outline() const { return outline_; }
  const PixelRect& band() const { return band_; }
  const PixelRect& hitArea() const { return hit_area_; }
  const PixelRect& handle(int i) const { return handles_[static_cast<std::size_t>(i)]; }

 private:
  PixelRect rect_{0, 0, 100, 100};
  std::uint32_t flags_ = kBand | kFrameDrag;
  int band_width_ = 5;
  int handle_size_ = 6;
  PixelRect outline_, band_, hit_area_;
  std::array<PixelRect, 8> handles_{};
};

}  // namespace common
