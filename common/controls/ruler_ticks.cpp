#include "common/controls/ruler_ticks.hpp"

#include <cmath>
#include <initializer_list>

namespace common {

double NiceTickStep(double start_value, double end_value, double span_pixels, double min_pixels) {
  const double raw = std::fabs(end_value - start_value) * min_pixels / span_pixels;
  if (!(raw > 0) || !std::isfinite(raw)) return 0;
  const double p = std::pow(10.0, std::ceil(std::log10(raw)));
  for (const double candidate : {p / 5, p / 4, p / 2})
    if (candidate > raw) return candidate;
  return p;
}

TickLayout ComputeTicks(double start_pixel, double end_pixel, double start_value, double end_value, double step,
                        int major_every) {
  TickLayout out;
  out.major_every = major_every < 1 ? 1 : major_every;
  const int n = out.major_every;
  const double range = end_value - start_value;
  if (range == 0 || step == 0 || !std::isfinite(step) || !std::isfinite(range)) return out;
  const double size = std::fabs(step);
  double first_index, count;
  long phase;
  if (range > 0) {
    first_index = std::ceil(start_value / size);
    count = std::floor(end_value / size) - first_index + 1;
    out.value_step = size;
  } else {
    first_index = std::floor(start_value / size);
    count = first_index - std::ceil(end_value / size) + 1;
    out.value_step = -size;
  }
  if (!(count >= 1) || count > static_cast<double>(kMaxTicks) || std::fabs(first_index) > 1e15) return out;
  const long r = static_cast<long>(std::fmod(first_index, n)) % n;  // in -(n-1)..n-1
  const long mod = r < 0 ? r + n : r;                               // in 0..n-1
  phase = range > 0 ? (mod == 0 ? n : mod) : n - mod;
  const double scale = (end_pixel - start_pixel) / range;
  out.first_value = first_index * size;
  out.first_pixel = start_pixel + (out.first_value - start_value) * scale;
  out.pixel_step = out.value_step * scale;
  out.count = static_cast<long>(count);
  out.phase = static_cast<int>(phase);
  return out;
}

bool IsMajorTick(const TickLayout& ticks, long k) {
  // The counter is phase + k, reset to 0 after each major: majors are where it reaches n.
  const long n = ticks.major_every;
  const long since = ticks.phase + k;
  return since >= n && (since - n) % n == 0;
}

}  // namespace common
