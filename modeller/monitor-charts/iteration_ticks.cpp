#include "modeller/monitor-charts/iteration_ticks.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace modeller {

namespace {

void Tick(const ChartNavigation& nav, std::int64_t iteration, int length, bool label, ChartPicture& pic) {
  const int x = nav.XPixel(static_cast<double>(iteration)), bottom = nav.Plot().bottom;
  if (x < nav.Plot().left) return;
  pic.axes.push_back({{x, bottom}, {x, bottom + length}});
  if (!label) return;
  char text[32];
  std::snprintf(text, sizeof text, "%3i", static_cast<int>(iteration));
  pic.labels.push_back({{x, bottom + length}, text});
}

}  // namespace

void AddIterationTicks(const ChartNavigation& nav, const ChartTextMetrics& metrics, ChartPicture& pic) {
  const auto lo = static_cast<std::int64_t>(nav.VisibleX().lo);
  const double hi = nav.VisibleX().hi;
  const auto d = static_cast<std::int64_t>(nav.VisibleX().hi - nav.VisibleX().lo);
  if (d <= 10) {
    for (std::int64_t i = lo; i <= hi; ++i) Tick(nav, i, 7, true, pic);
    return;
  }
  std::int64_t s = 0, big = 0;
  if (d <= 30) {
    s = 1, big = 5;
  } else if (d <= 100) {
    s = 2, big = 10;
  } else if (d <= 500) {
    s = 10, big = 50;
  } else if (d <= 1000) {
    s = 20, big = 100;
  } else {
    const int w = 2 * metrics.digitsHeight + 5;
    const int room = nav.Plot().Width() - w;
    if (room <= 0) return;  // a view too narrow for one label: none
    const std::int64_t k = std::llabs(d * w / room);
    big = 5000;
    for (std::int64_t step : {250, 500, 1000, 2500})
      if (step >= k) {
        big = step;
        break;
      }
    s = big / 5;
  }
  for (std::int64_t i = (lo / s + 1) * s; i <= hi; i += s) Tick(nav, i, 7, false, pic);
  for (std::int64_t i = (lo / big + 1) * big; i <= hi; i += big) Tick(nav, i, 14, true, pic);
}

}  // namespace modeller
