// Tick maths of rulers and graph axes: a round step for a value range, and where the ticks of
// that step fall in values and pixels, with every n-th tick a major one.
#pragma once

namespace common {

// The first of p/5, p/4, p/2, p (p the power of ten not below the raw step |end - start| x
// min_pixels / span_pixels) that is larger than the raw step. 0 (no ticks) when the range,
// the span or the spacing leaves no finite positive raw step.
double NiceTickStep(double start_value, double end_value, double span_pixels, double min_pixels);

struct TickLayout {
  double first_value = 0;  // value of the first tick
  double value_step = 0;   // signed: negative along a decreasing axis
  double first_pixel = 0;
  double pixel_step = 0;
  long count = 0;          // 0: no ticks
  int phase = 0;           // counter at the first tick; a tick is major when it reaches major_every
  int major_every = 1;
};

// Larger counts than this give no ticks rather than a ruler drawn forever.
inline constexpr long kMaxTicks = 100000;

// Ticks at the multiples of `step` between the two values. A zero value range, a zero or
// non-finite step, or more than kMaxTicks ticks give no ticks; major_every below 1 means 1.
TickLayout ComputeTicks(double start_pixel, double end_pixel, double start_value, double end_value, double step,
                        int major_every);

// Whether tick k of the layout is major (the counter starts at the phase, reaches n on a major).
bool IsMajorTick(const TickLayout& ticks, long k);

}  // namespace common
