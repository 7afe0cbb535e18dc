#include "radiation/rect_exchange.hpp"

#include <cmath>
#include <numbers>

#include "core/numeric_constants.hpp"

namespace solver {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Parallel rectangles a distance t apart; x along the second in-plane axis, y along the first.
double parallel_pair(const RadRect& s, const RadRect& r) {
  const double t = std::abs(s.plane() - r.plane());
  if (t <= TinyReal) return 0.0;
  const int ax = s.second(), ay = s.first();
  const double x1[2] = {s.lo[ax], s.hi[ax]}, x2[2] = {r.lo[ax], r.hi[ax]};
  const double y1[2] = {s.lo[ay], s.hi[ay]}, y2[2] = {r.lo[ay], r.hi[ay]};
  // Terms of one difference only, computed once per difference.
  double X[4], sx[4], xatx[4], Y[4], sy[4], y2lny[4], sign_x[4], sign_y[4];
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const int n = 2 * i + j;
      const double sign = (i + j) % 2 == 0 ? 1.0 : -1.0;
      X[n] = std::abs(x2[j] - x1[i]) / t;
      sx[n] = std::sqrt(1.0 + X[n] * X[n]);
      xatx[n] = X[n] * std::atan(X[n]);
      sign_x[n] = sign;
      Y[n] = std::abs(y2[j] - y1[i]) / t;
      sy[n] = std::sqrt(1.0 + Y[n] * Y[n]);
      y2lny[n] = Y[n] > TinyReal ? Y[n] * Y[n] * std::log(Y[n]) : 0.0;
      sign_y[n] = sign;
    }
  double sum = 0.0;
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b) {
      double g = 0.0;
      const double x = X[a], y = Y[b];
      if (y > TinyReal)
        g += y * sx[a] * std::atan(y / sx[a]) - y2lny[b] + 0.5 * std::log((1.0 + x * x) / (1.0 + x * x + y * y));
      if (x > TinyReal) g += x * sy[b] * std::atan(x / sy[b]) - xatx[a];
      sum += sign_x[a] * sign_y[b] * g;
    }
  return t * t * sum / kTwoPi;
}

double H(double L, double M) {
  if (L <= TinyReal && M <= TinyReal) return 0.0;
  double h = -0.25 * (L * L - M * M) * std::log(L * L + M * M);
  if (L > TinyReal) h += L * (M * std::atan(M / L) + 0.5 * L * std::log(L));
  if (M > TinyReal) h += M * M * (0.25 - std::log(M));
  return h;
}

// Perpendicular rectangles: source normal p, target normal q, common axis r.
double perpendicular_pair(const RadRect& s, const RadRect& t) {
  const int p = s.axis, q = t.axis, r = 3 - p - q;
  const double u[2] = {s.lo[q] - t.plane(), s.hi[q] - t.plane()};
  const double v[2] = {t.lo[p] - s.plane(), t.hi[p] - s.plane()};
  const double w[2] = {s.lo[r], s.hi[r]}, w2[2] = {t.lo[r], t.hi[r]};
  double sum = 0.0;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const double L = std::sqrt(u[i] * u[i] + v[j] * v[j]);
      for (int k = 0; k < 2; ++k)
        for (int l = 0; l < 2; ++l) {
          const double sign = (i + j + k + l) % 2 == 0 ? 1.0 : -1.0;
          sum += sign * H(L, std::abs(w[k] - w2[l]));
        }
    }
  return sum / kTwoPi;
}

}  // namespace

double Rect_ExchangeArea(const RadRect& source, const RadRect& target) {
  return source.axis == target.axis ? parallel_pair(source, target) : perpendicular_pair(source, target);
}

}  // namespace solver
