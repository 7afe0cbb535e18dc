#include "modeller/views/align_2d.hpp"

#include <algorithm>
#include <numeric>

namespace modeller {

namespace {
double Centre(const AlignExtent& e) { return (e.low + e.high) / 2; }

// The edge that the screen calls "low" (left or bottom) of an extent on an axis shown with sign s.
double ScreenLow(const AlignExtent& e, int s) { return s > 0 ? e.low : e.high; }
double ScreenHigh(const AlignExtent& e, int s) { return s > 0 ? e.high : e.low; }
}  // namespace

AlignResult AlignExtents(int kind, const ProjectionAxes& axes, const AlignExtent& reference,
                         const std::vector<AlignExtent>& objects) {
  AlignResult out;
  if (kind < kAlignLeft || kind > kAlignVerticalCentres) return out;
  const bool on_h = kind == kAlignLeft || kind == kAlignRight || kind == kAlignVerticalCentres;
  out.axis = on_h ? axes.h : axes.v;
  const int s = on_h ? axes.sh : axes.sv;
  out.shifts.assign(objects.size(), 0.0);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const AlignExtent& o = objects[i];
    if (o.refused) {
      ++out.refused;
      continue;
    }
    switch (kind) {
      case kAlignLeft:
      case kAlignBottom: out.shifts[i] = ScreenLow(reference, s) - ScreenLow(o, s); break;
      case kAlignRight:
      case kAlignTop: out.shifts[i] = ScreenHigh(reference, s) - ScreenHigh(o, s); break;
      default: out.shifts[i] = Centre(reference) - Centre(o); break;
    }
  }
  return out;
}

AlignResult EquispaceExtents(int kind, const ProjectionAxes& axes, const std::vector<AlignExtent>& objects) {
  AlignResult out;
  if (kind != kEquispaceHorizontally && kind != kEquispaceVertically) return out;
  out.axis = kind == kEquispaceHorizontally ? axes.h : axes.v;
  out.shifts.assign(objects.size(), 0.0);
  std::vector<std::size_t> order(objects.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return Centre(objects[a]) < Centre(objects[b]); });
  // Refused inner objects drop out of the spacing; the outer two stay fixed whatever they are.
  std::vector<std::size_t> kept;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const bool outer = k == 0 || k + 1 == order.size();
    if (!outer && objects[order[k]].refused) {
      ++out.refused;
      continue;
    }
    kept.push_back(order[k]);
  }
  const std::size_t n = kept.size();
  if (n <= 2) return out;
  const AlignExtent& first = objects[kept.front()];
  const AlignExtent& last = objects[kept.back()];
  const auto size = [](const AlignExtent& e) { return e.high - e.low; };
  double inner = 0;
  for (std::size_t k = 1; k + 1 < n; ++k) inner += size(objects[kept[k]]);
  const double gap = (Centre(last) - Centre(first) - inner - size(first) / 2 - size(last) / 2) / double(n - 1);
  double before = 0;
  for (std::size_t k = 1; k + 1 < n; ++k) {
    const AlignExtent& o = objects[kept[k]];
    const double centre = Centre(first) + size(first) / 2 + before + double(k) * gap + size(o) / 2;
    out.shifts[kept[k]] = centre - Centre(o);
    before += size(o);
  }
  return out;
}

}  // namespace modeller
