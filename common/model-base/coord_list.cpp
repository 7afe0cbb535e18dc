#include "common/model-base/coord_list.hpp"

#include <algorithm>
#include <cmath>

namespace common {

namespace {

// Index of the coordinate nearest to t, walking from index `from` towards t one index at a
// time; of the last index reached and the one before it the nearer wins, a tie the one before.
int NearestIndexFrom(std::span<const double> c, int from, double t) {
  const int last = static_cast<int>(c.size()) - 1;
  int k = std::clamp(from, 0, last);
  const int start = k;
  if (t > c[k]) {
    while (k < last && c[k] < t) ++k;
    if (k == start) return k;
    return std::fabs(c[k] - t) < std::fabs(c[k - 1] - t) ? k : k - 1;
  }
  if (t < c[k]) {
    while (k > 0 && c[k] > t) --k;
    if (k == start) return k;
    return std::fabs(c[k] - t) < std::fabs(c[k + 1] - t) ? k : k + 1;
  }
  return k;
}

// Where a span's first index moves towards its neighbour's, it is shifted by one and halved.
void ShiftFirsts(std::vector<TCellSpan>& spans) {
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
    TCellSpan& p = spans[i];
    const TCellSpan& q = spans[i + 1];
    if (q.first < p.first) {
      p.first_shift = -1;
      p.first = p.first - (p.first - q.first) / 2;
    } else if (q.first > p.first) {
      p.first_shift = 1;
      p.last = p.last + (q.last - p.last) / 2;
      p.first = p.first + 1;
    }
  }
}

void ShiftLasts(std::vector<TCellSpan>& spans) {
  for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
    TCellSpan& p = spans[i];
    const TCellSpan& q = spans[i + 1];
    if (p.last < q.last) {
      p.last_shift = -1;
    } else if (p.last > q.last) {
      p.last_shift = 1;
      p.last = p.last - (p.last - q.last) / 2 - 1;
    }
  }
}

TCellSpan Span(int first, int last) {
  TCellSpan s;
  s.first = first;
  s.last = last;
  return s;
}

}  // namespace

bool TCoordList::SnapValue(double offset, double& value, double tol) const {
  const double target = value + offset;
  const double* best = nullptr;
  double best_distance = tol;
  for (const double& e : coords_) {
    const double d = std::fabs(target - e);
    if (d < best_distance) best = &e, best_distance = d;
  }
  if (!best) return false;
  value = *best - offset;
  return true;
}

bool TCoordList::SnapListToList(const TCoordList& other, double& shift, double tol) const {
  bool found = false;
  double best_distance = tol, best_shift = shift;
  for (const double c : other.coords_)
    for (const double e : coords_) {
      const double d = std::fabs(c + shift - e);
      if (d < best_distance) found = true, best_distance = d, best_shift = e - c;
    }
  if (found) shift = best_shift;
  return found;
}

void TCoordList::EllipseCellSpans(const TCoordList& ylist, std::vector<TCellSpan>& spans) const {
  spans.clear();
  const std::span<const double> x = coords_, y = ylist.coords_;
  const int n = static_cast<int>(x.size()), m = static_cast<int>(y.size());
  if (n < 2 || m < 1) return;
  if (n <= 3) {
    for (int i = 0; i < n - 1; ++i) spans.push_back(Span(0, m - 1));
    return;
  }
  const double cx = (x[0] + x[n - 1]) / 2, cy = (y[0] + y[m - 1]) / 2;
  const double a = (x[n - 1] - x[0]) / 2, b = (y[m - 1] - y[0]) / 2;
  int first = 0, last = m - 1;
  for (int i = 0; i < n; ++i) {
    const double dx = x[i] - cx;
    const double h = a > 0 ? (b / a) * std::sqrt(std::max(0.0, a * a - dx * dx)) : 0.0;
    first = NearestIndexFrom(y, first, cy - h - 1e-15);
    last = NearestIndexFrom(y, last, cy + h + 1e-15);
    spans.push_back(Span(first, last));
  }
  ShiftFirsts(spans);
  ShiftLasts(spans);
  spans.pop_back();
}

void TCoordList::DiagonalCellSpans(int s1, int s2, const TCoordList& ylist, std::vector<TCellSpan>& spans) const {
  spans.clear();
  const std::span<const double> x = coords_, y = ylist.coords_;
  const int n = static_cast<int>(x.size()), m = static_cast<int>(y.size());
  if (n < 2 || m < 1) return;
  const double xa = s2 >= 0 ? x[0] : x[n - 1], xb = s2 >= 0 ? x[n - 1] : x[0];
  const double ya = s1 <= 0 ? y[0] : y[m - 1], yb = s1 <= 0 ? y[m - 1] : y[0];
  int first = 0, last = m - 1;
  for (int i = 0; i < n; ++i) {
    const double height = xb != xa ? ya + (yb - ya) * (x[i] - xa) / (xb - xa) : ya;
    if (s2 >= 0) {
      last = NearestIndexFrom(y, last, height);
      spans.push_back(Span(0, last));
    } else {
      first = NearestIndexFrom(y, first, height);
      spans.push_back(Span(first, m - 1));
    }
  }
  if (s2 >= 0) ShiftLasts(spans);
  else ShiftFirsts(spans);
  spans.pop_back();
}

void SnapToGrid(double step, double ref1, double ref2, double& position) {
  if (!(step > 0) || !std::isfinite(step)) return;
  const double k1 = std::floor((position + ref1) / step + 0.5);
  const double k2 = std::floor((position + ref2) / step + 0.5);
  if (std::fabs(k2 * step - (position + ref2)) > std::fabs(k1 * step - (position + ref1)))
    position = k1 * step - ref1;
  else
    position = k2 * step - ref2;
}

}  // namespace common
