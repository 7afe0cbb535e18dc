#include "views/palette/range_track.hpp"

#include <algorithm>
#include <cmath>

namespace viewer {

void CRangeTrack::SetTrack(int top, int bottom) {
  top_ = top;
  bottom_ = std::max(bottom, top + 2);
  SetLimits(min_, max_);
}

void CRangeTrack::SetLimits(double min, double max) {
  min_ = min;
  max_ = max > min ? max : min;
  // No division by a zero-width range: the scale is then unused.
  scale_ = Flat() ? 0 : (bottom_ - top_ - 1) / (max_ - min_);
  SetValues(low_, high_);
}

int CRangeTrack::RowOf(double value) const {
  if (Flat()) return bottom_ - 1;
  const double clamped = std::clamp(value, min_, max_);
  return bottom_ - static_cast<int>(std::floor((clamped - min_) * scale_ + 0.5)) - 1;
}

double CRangeTrack::ValueOf(int row) const {
  if (Flat()) return min_;
  return std::clamp((bottom_ - row - 1) / scale_ + min_, min_, max_);
}

void CRangeTrack::SetValues(double low, double high) {
  if (Flat()) {
    low_ = high_ = min_;
    lower_y_ = bottom_ - 1, upper_y_ = top_;
    return;
  }
  if (!(low >= min_ && low < max_)) low = min_;
  if (!(high > min_ && high <= max_)) high = max_;
  low_ = low, high_ = high;
  lower_y_ = RowOf(low), upper_y_ = RowOf(high);
  if (upper_y_ >= lower_y_) {
    upper_y_ = lower_y_;
    if (upper_y_ <= top_) {
      upper_y_ = top_;
      lower_y_ = top_ + 1;
    } else {
      upper_y_ = lower_y_ - 1;
    }
    ValuesFromRows();
  }
}

void CRangeTrack::ValuesFromRows() {
  low_ = ValueOf(lower_y_);
  high_ = ValueOf(upper_y_);
}

int CRangeTrack::Zone(int y, int band_top, int band_bottom) const {
  if (y < band_top || y > band_bottom) return kNone;
  if (y > lower_y_) return kLower;
  if (y < upper_y_) return kUpper;
  return kBand;
}

void CRangeTrack::BeginDrag(int mode, int y) {
  mode_ = mode;
  press_y_ = y, press_lower_ = lower_y_, press_upper_ = upper_y_, press_low_ = low_, press_high_ = high_;
}

void CRangeTrack::DragTo(int y) {
  if (mode_ == kNone || Flat()) return;
  const int dy = y - press_y_;
  if (mode_ == kUpper) {
    upper_y_ = std::min(std::max(press_upper_ + dy, top_), lower_y_ - 1);
  } else if (mode_ == kLower) {
    lower_y_ = std::max(std::min(press_lower_ + dy, bottom_ - 1), upper_y_ + 1);
  } else {
    // The band keeps its height inside the track.
    const int height = press_lower_ - press_upper_;
    upper_y_ = std::clamp(press_upper_ + dy, top_, bottom_ - 1 - height);
    lower_y_ = upper_y_ + height;
  }
  ValuesFromRows();
}

void CRangeTrack::CancelDrag() {
  mode_ = kNone;
  SetValues(press_low_, press_high_);
}

void CRangeTrack::MoveBy(int mode, int dy) {
  if (mode_ != kNone || (mode != kUpper && mode != kLower && mode != kBand)) return;
  BeginDrag(mode, 0);
  DragTo(dy);
  mode_ = kNone;
}

}  // namespace viewer
