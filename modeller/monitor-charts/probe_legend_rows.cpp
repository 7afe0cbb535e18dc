#include "modeller/monitor-charts/probe_legend_rows.hpp"

#include <algorithm>

namespace modeller {

using namespace probe_legend;

void ProbeLegendRows::Reset(int count) {
  count_ = std::max(count, 0);
  first_ = 0;
  last_ = std::min(count_, kRowsShown) - 1;
}

bool ProbeLegendRows::MoveTo(int first) {
  if (first == first_) return false;
  first_ = first;
  last_ = first + kRowsShown - 1;
  return true;
}

bool ProbeLegendRows::LineUp() { return first_ > 0 && MoveTo(first_ - 1); }

bool ProbeLegendRows::LineDown() { return last_ + 1 < count_ && MoveTo(first_ + 1); }

bool ProbeLegendRows::PageUp() { return first_ >= kRowsShown && MoveTo(first_ - kRowsShown); }

bool ProbeLegendRows::PageDown() { return last_ + kRowsShown <= count_ - 1 && MoveTo(first_ + kRowsShown); }

bool ProbeLegendRows::Thumb(int position) {
  // A full page from the thumb's row: the thumb at the bottom shows the last five rows.
  return position >= 0 && position + kRowsShown - 1 <= count_ - 1 && MoveTo(position);
}

ProbeLegendHit ProbeLegendRows::HitAt(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0) return {};
  if (y <= kFoldedHeight) return {ProbeLegendPart::kHeader, -1};
  if (y < kRowsTop || y >= kUnfoldedHeight) return {};
  const int row = (y - kRowsTop) / kRowHeight + first_;
  if (row > count_ - 1 || row > last_) return {};
  return {x <= kEyeRight ? ProbeLegendPart::kEye : ProbeLegendPart::kName, row};
}

int ProbeLegendRows::TipRowAt(int x, int y) const {
  if (y < kRowsTop || y > kUnfoldedHeight - 1 || x < kEyeRight + 1 || x > kNameRight) return -1;
  const int row = first_ + (y - kRowsTop) / kRowHeight;
  return row <= last_ ? row : -1;
}

}  // namespace modeller
