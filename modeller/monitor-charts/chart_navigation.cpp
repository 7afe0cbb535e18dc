#include "modeller/monitor-charts/chart_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace modeller {

namespace {

// A span that every mapping divides by: never zero, never upside down, never NaN.
ValueRange Widened(ValueRange r, double by) {
  if (!std::isfinite(r.lo)) r.lo = 0;
  if (!std::isfinite(r.hi) || !(r.hi > r.lo)) r.hi = r.lo + by;
  return r;
}

int Truncated(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

}  // namespace

void ChartNavigation::Follow(ValueRange full_x, ValueRange full_y, double reset_y_lo) {
  fullX_ = Widened(full_x, 1);
  fullY_ = Widened(full_y, 1);
  if (!resetPending_) return;
  visX_ = fullX_;
  // A reset level at or above the top (every residual below the precision) shows the full range.
  visY_ = {std::clamp(reset_y_lo, fullY_.lo, fullY_.hi), fullY_.hi};
  if (!(visY_.hi > visY_.lo)) visY_ = fullY_;
  thumb_ = plot_;
  ThumbFromVisible();
  prevPlot_ = plot_;
}

double ChartNavigation::FullXAt(int px) const {
  const int w = plot_.Width();
  if (w <= 0) return fullX_.lo;
  if (wholeX_) {
    const auto lo = static_cast<std::int64_t>(fullX_.lo), hi = static_cast<std::int64_t>(fullX_.hi);
    return static_cast<double>(lo + (hi - lo) * (px - plot_.left) / w);
  }
  return fullX_.lo + fullX_.Span() * (px - plot_.left) / w;
}

double ChartNavigation::FullYAt(int py) const {
  const int h = plot_.Height();
  if (h <= 0) return fullY_.lo;
  return fullY_.lo + fullY_.Span() * (plot_.bottom - py) / h;
}

int ChartNavigation::XPixel(double v) const {
  return plot_.left + Truncated(plot_.Width() * (v - visX_.lo) / visX_.Span());
}

int ChartNavigation::YPixel(double v) const {
  return plot_.bottom - Truncated(plot_.Height() * (v - visY_.lo) / visY_.Span());
}

void ChartNavigation::ClampThumb() {
  thumb_.left = std::clamp(thumb_.left, plot_.left, plot_.right);
  thumb_.right = std::clamp(thumb_.right, plot_.left, plot_.right);
  thumb_.top = std::clamp(thumb_.top, plot_.top, plot_.bottom);
  thumb_.bottom = std::clamp(thumb_.bottom, plot_.top, plot_.bottom);
}

void ChartNavigation::ThumbFromVisible() {
  const double w = plot_.Width(), h = plot_.Height();
  thumb_.top = plot_.bottom - Truncated((visY_.hi - fullY_.lo) / fullY_.Span() * h);
  thumb_.bottom = plot_.bottom - Truncated((visY_.lo - fullY_.lo) / fullY_.Span() * h);
  thumb_.left = plot_.left + Truncated((visX_.lo - fullX_.lo) / fullX_.Span() * w);
  thumb_.right = plot_.left + Truncated((visX_.hi - fullX_.lo) / fullX_.Span() * w);
  ClampThumb();
}

void ChartNavigation::VisibleFromThumb() {
  visX_ = {FullXAt(thumb_.left), FullXAt(thumb_.right)};
  visY_ = {FullYAt(thumb_.bottom), FullYAt(thumb_.top)};
  visX_ = Widened(visX_, 1);
  visY_ = Widened(visY_, fullY_.Span() / 100);
}

void ChartNavigation::UpdateScrollBars() {
  if (resized_) {
    if (thumb_ == prevPlot_) {
      thumb_ = plot_;
    } else if (prevPlot_.Width() > 0 && prevPlot_.Height() > 0) {
      const double sx = static_cast<double>(plot_.Width()) / prevPlot_.Width();
      const double sy = static_cast<double>(plot_.Height()) / prevPlot_.Height();
      const int left = plot_.left + Truncated((thumb_.left - prevPlot_.left) * sx);
      const int top = plot_.top + Truncated((thumb_.top - prevPlot_.top) * sy);
      const int width = std::max(1, Truncated(thumb_.Width() * sx));
      const int height = std::max(1, Truncated(thumb_.Height() * sy));
      thumb_ = {left, top, left + width, top + height};
      ClampThumb();
    }
    resized_ = false;
  }
}

ScrollBarState ChartNavigation::Horizontal() const {
  const int range = std::max(0, plot_.Width());
  const int page = thumb_.Width();
  return {range, page, thumb_.left - plot_.left, page < range};
}

ScrollBarState ChartNavigation::Vertical() const {
  const int range = std::max(0, plot_.Height());
  const int page = thumb_.Height();
  return {range, page, thumb_.top - plot_.top, page < range};
}

void ChartNavigation::Scroll(bool vertical, ChartScrollCode code, int position) {
  resetPending_ = false;
  // Along the bar's axis: the thumb's near and far edges and the plot's.
  int& near_edge = vertical ? thumb_.top : thumb_.left;
  int& far_edge = vertical ? thumb_.bottom : thumb_.right;
  const int plot_near = vertical ? plot_.top : plot_.left;
  const int plot_far = vertical ? plot_.bottom : plot_.right;
  const int size = far_edge - near_edge;
  int move = 0;
  switch (code) {
    case ChartScrollCode::kLineUp:
      if (near_edge > plot_near) move = -1;
      break;
    case ChartScrollCode::kLineDown:
      if (far_edge < plot_far) move = 1;
      break;
    case ChartScrollCode::kPageUp:
      if (size < near_edge - plot_near) move = -size;
      break;
    case ChartScrollCode::kPageDown:
      if (size < plot_far - far_edge) move = size;
      break;
    case ChartScrollCode::kThumb:
      // The scroll box's very last position does not move the thumb.
      if (position < (plot_far - plot_near) - size) move = plot_near + position - near_edge;
      break;
  }
  if (move == 0) return;
  near_edge += move;
  far_edge += move;
  VisibleFromThumb();
}

void ChartNavigation::TakeAnchor(int x, int y) {
  anchorX_ = x, anchorY_ = y;
  const int w = plot_.Width(), h = plot_.Height();
  anchorFx_ = w > 0 ? static_cast<double>(x - plot_.left) / w : 0;
  anchorFy_ = h > 0 ? static_cast<double>(y - plot_.top) / h : 0;
  if (wholeX_) {
    const auto lo = static_cast<std::int64_t>(visX_.lo), hi = static_cast<std::int64_t>(visX_.hi);
    std::int64_t a = w > 0 ? lo + (x - plot_.left) * (hi - lo) / w : lo;
    anchorValueX_ = static_cast<double>(a == 0 ? 1 : a);
  } else {
    anchorValueX_ = visX_.lo + anchorFx_ * visX_.Span();
  }
  anchorValueY_ = visY_.lo + (1 - anchorFy_) * visY_.Span();
  pressX_ = visX_, pressY_ = visY_;
}

bool ChartNavigation::Press(int x, int y) {
  if (dragging_ || !plot_.Contains(x, y)) return false;
  TakeAnchor(x, y);
  dragging_ = true;
  return true;
}

void ChartNavigation::Drag(int x, int y) {
  if (!dragging_ || disabled) return;
  resetPending_ = false;
  if (pan_)
    PanStep(x, y);
  else
    ZoomStep(x, y, false);
}

bool ChartNavigation::Wheel(int x, int y, int delta, bool inside_client) {
  if (dragging_ || disabled || !inside_client) return false;
  TakeAnchor(x, y);
  const int d = reverseWheel ? -delta : delta;
  const int w = plot_.Width(), h = plot_.Height();
  int tx, ty;
  if (wholeX_) {
    tx = x + d * (w * 2 / 100) / 120;
    ty = y + d * ((plot_.top - plot_.bottom) * 2 / 100) / 120;
  } else {
    tx = x + Truncated(w * 0.02 * d / 120);
    ty = y + Truncated(-h * 0.02 * d / 120);
  }
  resetPending_ = false;
  ZoomStep(tx, ty, true);
  return true;
}

void ChartNavigation::ZoomStep(int x, int y, bool) {
  ZoomY(y - anchorY_);
  ZoomX(x - anchorX_);
  UpdateScrollBars();
}

void ChartNavigation::ZoomY(int dy) {
  const bool zoom_in = dy < 0;
  if (zoom_in && thumb_.Height() <= 1) return;
  const ValueRange was = visY_;
  const PlotRect thumb_was = thumb_;
  const double f = std::exp(dy / 50.0), a = anchorValueY_;
  visY_ = {std::max(fullY_.lo, a - (a - pressY_.lo) * f), std::min(fullY_.hi, a + (pressY_.hi - a) * f)};
  ThumbFromVisible();
  if (!zoom_in) return;
  const double span = visY_.Span(), least = fullY_.Span() / 100;
  const bool too_small = wholeX_ ? span < least : span <= least;
  if (thumb_.top >= thumb_.bottom || visY_.hi <= visY_.lo || too_small) visY_ = was, thumb_ = thumb_was;
}

void ChartNavigation::ZoomX(int dx) {
  const bool zoom_in = dx > 0;
  if (zoom_in && thumb_.Width() < 2) return;
  const ValueRange was = visX_;
  const PlotRect thumb_was = thumb_;
  const double g = std::exp(-dx / 50.0), a = anchorValueX_;
  bool rejected = false;
  if (wholeX_) {
    ValueRange next = pressX_;
    if (!zoom_in && visX_.Span() == 1) {
      if (visX_.hi < fullX_.hi)
        next = {visX_.lo, visX_.hi + 1};
      else
        next = {visX_.lo - 1, visX_.hi};
    } else if (anchorFx_ < 0.5) {
      const auto u = static_cast<std::int64_t>(g * (pressX_.hi - a));
      const double hi = a + static_cast<double>(u);
      next = {hi - static_cast<double>(static_cast<std::int64_t>(static_cast<double>(u) / (1 - anchorFx_))), hi};
    } else if (anchorFx_ > 0.5) {
      const auto s = static_cast<std::int64_t>(g * (a - pressX_.lo));
      const double lo = a - static_cast<double>(s);
      next = {lo, lo + static_cast<double>(static_cast<std::int64_t>(static_cast<double>(s) / anchorFx_))};
    }
    visX_ = {std::max(fullX_.lo, next.lo), std::min(fullX_.hi, next.hi)};
    ThumbFromVisible();
    rejected = visX_.Span() < 2 || visX_.lo >= visX_.hi || (zoom_in && thumb_.left >= thumb_.right);
  } else {
    visX_ = {std::max(fullX_.lo, a - (a - pressX_.lo) * g), std::min(fullX_.hi, a + (pressX_.hi - a) * g)};
    ThumbFromVisible();
    rejected = (zoom_in && thumb_.left >= thumb_.right) || visX_.hi <= visX_.lo || visX_.Span() <= minXSpan;
  }
  if (rejected) visX_ = was, thumb_ = thumb_was;
}

void ChartNavigation::PanStep(int x, int y) {
  const int dx = x - anchorX_, dy = y - anchorY_;
  const int w = plot_.Width(), h = plot_.Height();
  if (w <= 0 || h <= 0) return;
  bool moved = false;
  const int tv = h / (thumb_.Height() + 1) + 1;
  // The mouse going up moves the thumb down, to lower values: the content follows the mouse.
  if (std::abs(dy) >= tv && ((dy < 0 && thumb_.bottom < plot_.bottom) || (dy > 0 && thumb_.top > plot_.top))) {
    const int shift = thumb_.Height() >= 50 ? Truncated(static_cast<double>(dy) * thumb_.Height() / h) : dy / tv;
    const int height = thumb_.Height();
    thumb_.top = std::clamp(thumb_.top - shift, plot_.top, plot_.bottom - height);
    thumb_.bottom = thumb_.top + height;
    moved = true;
  }
  const int th = Truncated(w * xUnit / visX_.Span()) + 1;
  if (std::abs(dx) >= th && ((dx > 0 && thumb_.left > plot_.left) || (dx < 0 && thumb_.right < plot_.right))) {
    const int shift = thumb_.Width() >= 50 ? Truncated(static_cast<double>(dx) * thumb_.Width() / w) : dx / th;
    const int width = thumb_.Width();
    thumb_.left = std::clamp(thumb_.left - shift, plot_.left, plot_.right - width);
    thumb_.right = thumb_.left + width;
    moved = true;
  }
  if (!moved) return;  // below the thresholds the movement accumulates
  VisibleFromThumb();
  anchorX_ = x, anchorY_ = y;
  UpdateScrollBars();
}

}  // namespace modeller
