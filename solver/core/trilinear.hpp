// Linear interpolation along one axis and its products over two and three axes: the one rule
// of every bilinear and trilinear interpolation of block fields (zonal exchange, restart onto a
// changed grid, passive blocks, wall faces, point values).
#pragma once

namespace solver {

// The two value indices along one axis with their unnormalised weights (w_lo + w_hi = span).
struct LinearWeights {
  int lo = 0, hi = 0;
  double w_lo = 1.0, w_hi = 0.0;
  double span = 1.0;
};

// Weights of position x between the value at index lo (position x_lo) and at index hi
// (position x_hi); beyond the two this extrapolates linearly. Equal indices or positions take
// the value at lo alone.
constexpr LinearWeights Linear_Weights(int lo, int hi, double x_lo, double x_hi, double x) {
  if (lo == hi || x_hi == x_lo) return {lo, lo, 1.0, 0.0, 1.0};
  return {lo, hi, x_hi - x, x - x_lo, x_hi - x_lo};
}

// sum over the corners of value(i, j) x weights / spans.
template <class Value>
double Bilinear(const LinearWeights& a, const LinearWeights& b, Value&& value) {
  double sum = 0.0;
  for (int p = 0; p < 2; ++p)
    for (int q = 0; q < 2; ++q) {
      const double w = (p ? a.w_hi : a.w_lo) * (q ? b.w_hi : b.w_lo);
      if (w != 0.0) sum += w * value(p ? a.hi : a.lo, q ? b.hi : b.lo);
    }
  return sum / (a.span * b.span);
}

template <class Value>
double Trilinear(const LinearWeights& a, const LinearWeights& b, const LinearWeights& c, Value&& value) {
  double sum = 0.0;
  for (int p = 0; p < 2; ++p)
    for (int q = 0; q < 2; ++q)
      for (int r = 0; r < 2; ++r) {
        const double w = (p ? a.w_hi : a.w_lo) * (q ? b.w_hi : b.w_lo) * (r ? c.w_hi : c.w_lo);
        if (w != 0.0) sum += w * value(p ? a.hi : a.lo, q ? b.hi : b.lo, r ? c.hi : c.lo);
      }
  return sum / (a.span * b.span * c.span);
}

}  // namespace solver
