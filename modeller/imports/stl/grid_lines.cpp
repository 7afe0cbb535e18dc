#include "modeller/imports/stl/grid_lines.hpp"

#include <algorithm>
#include <cmath>

namespace modeller {

bool GridLineList::Insert(double coordinate, bool soft, std::optional<double> tolerance) {
  const double tol = tolerance.value_or(tolerance_);
  auto below = [](const StlGridLine& l, double v) { return l.coordinate < v; };
  auto above = [](double v, const StlGridLine& l) { return v < l.coordinate; };
  // The walk from the start stops at the first line within the tolerance. The list is sorted,
  // so that line lies near the coordinate; the window is twice as wide so that rounding in
  // coordinate -/+ tolerance cannot leave it out.
  if (tol >= 0) {
    const auto first = std::lower_bound(lines_.begin(), lines_.end(), coordinate - 2 * tol, below);
    const auto last = std::upper_bound(first, lines_.end(), coordinate + 2 * tol, above);
    for (auto it = first; it != last; ++it)
      if (std::fabs(it->coordinate - coordinate) <= tol) {
        it->soft = (it->soft != 0 && soft) ? 1 : 0;
        return false;
      }
  }
  lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), coordinate, above), StlGridLine{coordinate, soft ? 1 : 0});
  return true;
}

void GridLineList::Subdivide() {
  if (lines_.size() < 2) return;
  const double n = static_cast<double>(lines_.size());
  const double s = step_;
  double c = lines_[0].coordinate;
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    const double e = lines_[i].coordinate;
    const double g = e - c;
    const double range = lines_.back().coordinate - lines_.front().coordinate;
    if (g - s > 1e-6 && range > 0) {
      // Both counts as doubles first: g / s may pass any integer with a tiny step.
      double k = std::floor(g / range * 10.0 * n);
      const double m = std::floor(g / s);
      double spacing = s;
      if (m > k) {
        spacing = g / k;
      } else {
        k = m;
      }
      for (double q = 1; q <= k; ++q) Insert(c + q * spacing, true);
    }
    c = e;
  }
}

void GridLineList::MergeClose() {
  if (lines_.empty()) return;
  const double threshold = step_ - 1e-6;
  std::vector<StlGridLine> kept;
  kept.reserve(lines_.size());
  kept.push_back(lines_[0]);
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    const StlGridLine& q = lines_[i];
    StlGridLine& r = kept.back();
    if (std::fabs(q.coordinate - r.coordinate) <= threshold) {
      if (q.soft) continue;
      if (r.soft) {
        r = q;
        continue;
      }
    }
    kept.push_back(q);
  }
  lines_ = std::move(kept);
}

std::vector<double> GridLineList::Coordinates() const {
  std::vector<double> out;
  out.reserve(lines_.size());
  for (const StlGridLine& l : lines_) out.push_back(l.coordinate);
  return out;
}

}  // namespace modeller
