// How a monitor chart maps its data to pixels and how the user moves through it: the full data
// range, the visible range, the plot rectangle and the thumb (the visible range drawn as if the
// plot showed the full range), moved by the scroll bars, zoomed by drags and the wheel, panned by
// drags. Both charts hold one each; the residual chart counts x in whole iterations.
#pragma once

#include <cstdint>

namespace modeller {

struct PlotRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const PlotRect&) const = default;
};

struct ValueRange {
  double lo = 0, hi = 0;
  double Span() const { return hi - lo; }
  bool operator==(const ValueRange&) const = default;
};

// One scroll bar: positions 0 to range - 1, the page is the thumb's size.
struct ScrollBarState {
  int range = 0, page = 0, position = 0;
  bool enabled = false;  // off when the page covers the range
  bool operator==(const ScrollBarState&) const = default;
};

enum class ChartScrollCode { kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

class ChartNavigation {
 public:
  // whole_x: x in whole iterations, with the integer arithmetic of the residual chart.
  explicit ChartNavigation(bool whole_x) : wholeX_(whole_x) {}

  // At every paint: the plot rectangle, then the full ranges (a zero or upside-down span is
  // widened: x by one unit, y by a decade of the residual chart or one unit of a value). While a
  // reset is pending the visible range follows them, y starting at reset_y_lo.
  void SetPlot(const PlotRect& plot) { plot_ = plot; }
  void Follow(ValueRange full_x, ValueRange full_y, double reset_y_lo);
  // Brings the thumb to a resized plot and gives the bars' state.
  void UpdateScrollBars();
  ScrollBarState Horizontal() const;
  ScrollBarState Vertical() const;

  int XPixel(double v) const;
  int YPixel(double v) const;

  // The tool bar's modes; Reset returns to zoom mode and to following the data.
  void SetPan() { pan_ = true; }
  void SetZoom() { pan_ = false; }
  void Reset() { pan_ = false, resetPending_ = true; }
  bool PanMode() const { return pan_; }
  bool ResetPending() const { return resetPending_; }

  void Resized() { resized_ = true, prevPlot_ = plot_; }
  void Scroll(bool vertical, ChartScrollCode code, int position = 0);
  // A button press: starts a drag inside the plot; false (no drag) elsewhere or while dragging.
  bool Press(int x, int y);
  void Release() { dragging_ = false; }
  bool Dragging() const { return dragging_; }
  // The mouse moved with a button held.
  void Drag(int x, int y);
  // One wheel event of `delta` (120 a notch) at a client point; false when it does nothing.
  bool Wheel(int x, int y, int delta, bool inside_client);

  // While set, drags and the wheel do nothing (a chart with nothing to show).
  bool disabled = false;
  bool reverseWheel = false;
  // The x span a zoom-in keeps above, and the x unit of a pan step (iterations or model time).
  double minXSpan = 2, xUnit = 1;

  const ValueRange& FullX() const { return fullX_; }
  const ValueRange& FullY() const { return fullY_; }
  const ValueRange& VisibleX() const { return visX_; }
  const ValueRange& VisibleY() const { return visY_; }
  const PlotRect& Plot() const { return plot_; }
  const PlotRect& Thumb() const { return thumb_; }

 private:
  void TakeAnchor(int x, int y);
  void ZoomStep(int x, int y, bool wheel);
  void ZoomY(int dy);
  void ZoomX(int dx);
  void PanStep(int x, int y);
  void ThumbFromVisible();
  void VisibleFromThumb();
  double FullXAt(int px) const;
  double FullYAt(int py) const;
  void ClampThumb();

  bool wholeX_;
  bool pan_ = false, resetPending_ = true, resized_ = false, dragging_ = false;
  ValueRange fullX_, fullY_, visX_, visY_;
  PlotRect plot_, prevPlot_, thumb_;
  int anchorX_ = 0, anchorY_ = 0;
  double anchorFx_ = 0, anchorFy_ = 0, anchorValueX_ = 0, anchorValueY_ = 0;
  ValueRange pressX_, pressY_;
};

}  // namespace modeller
