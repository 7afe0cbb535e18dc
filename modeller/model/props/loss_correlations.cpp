#include "modeller/model/props/loss_correlations.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace modeller {

namespace {
constexpr std::array<double, 12> kReColumns{25, 40, 60, 100, 200, 400, 1000, 2000, 4000, 10000, 20000, 100000};
constexpr std::array<double, 12> kEps{0.34, 0.36, 0.37, 0.4, 0.42, 0.46, 0.53, 0.59, 0.64, 0.74, 0.81, 0.94};
constexpr std::array<double, 11> kZetaRows{0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 1.0};
constexpr std::array<double, 11 * 12> kZeta{
    1.94, 1.38, 1.14, 0.89, 0.69, 0.64, 0.39, 0.3,  0.22, 0.15, 0.11, 0.04,  //
    1.78, 1.36, 1.05, 0.85, 0.67, 0.57, 0.36, 0.26, 0.2,  0.13, 0.09, 0.03,  //
    1.57, 1.16, 0.88, 0.75, 0.57, 0.43, 0.3,  0.22, 0.17, 0.1,  0.07, 0.02,  //
    1.35, 0.99, 0.79, 0.57, 0.4,  0.28, 0.19, 0.14, 0.1,  0.06, 0.04, 0.02,  //
    1.1,  0.75, 0.55, 0.34, 0.19, 0.12, 0.07, 0.05, 0.03, 0.02, 0.01, 0.01,  //
    0.85, 0.56, 0.3,  0.19, 0.1,  0.06, 0.03, 0.02, 0.01, 0.01, 0,    0,     //
    0.58, 0.37, 0.23, 0.11, 0.06, 0.03, 0.02, 0.01, 0,    0,    0,    0,     //
    0.4,  0.24, 0.13, 0.06, 0.03, 0.02, 0.01, 0,    0,    0,    0,    0,     //
    0.2,  0.13, 0.08, 0.03, 0.01, 0,    0,    0,    0,    0,    0,    0,     //
    0.03, 0.03, 0.02, 0,    0,    0,    0,    0,    0,    0,    0,    0,     //
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0};

constexpr std::array<double, 8> kTauArgs{0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.4, 2.0};
constexpr std::array<double, 8> kTau{1.35, 1.22, 1.1, 0.84, 0.42, 0.24, 0.1, 0.02};
constexpr std::array<double, 8> kAngleRows{0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85};
constexpr std::array<double, 10> kAngleCols{0, 5, 10, 15, 20, 25, 30, 40, 50, 60};
constexpr std::array<double, 8 * 10> kAngleFactor{
    1.0, 1.02, 1.06, 1.1,  1.15, 1.2,  1.26, 1.6,  1.71, 2.01,  //
    1.0, 1.03, 1.06, 1.09, 1.14, 1.2,  1.29, 1.53, 2.03, 2.57,  //
    1.0, 1.02, 1.05, 1.1,  1.15, 1.22, 1.33, 1.62, 2.22, 3.22,  //
    1.0, 1.05, 1.08, 1.12, 1.2,  1.32, 1.4,  1.77, 2.56, 4.25,  //
    1.0, 1.03, 1.09, 1.14, 1.22, 1.22, 1.5,  1.95, 2.95, 5.26,  //
    1.0, 1.03, 1.08, 1.17, 1.25, 1.25, 1.58, 2.17, 3.42, 6.5,   //
    1.0, 1.08, 1.22, 1.35, 1.49, 1.49, 2.03, 2.86, 4.73, 10.0,  //
    1.0, 1.04, 1.25, 1.5,  1.75, 1.75, 2.5,  3.67, 5.83, 14.6};

// Index i with a[i] <= x <= a[i+1]; the caller has checked the range.
std::size_t Bracket(std::span<const double> a, double x) {
  std::size_t i = std::upper_bound(a.begin(), a.end(), x) - a.begin();
  return std::min(i == 0 ? 0 : i - 1, a.size() - 2);
}

std::ptrdiff_t ExactIndex(std::span<const double> a, double x) {
  const auto it = std::find(a.begin(), a.end(), x);
  return it == a.end() ? -1 : it - a.begin();
}
}  // namespace

double InterpolatePairs(std::span<const double> args, std::span<const double> values, double x) {
  if (x <= args.front()) return values.front();
  if (x >= args.back()) return values.back();
  const std::size_t i = Bracket(args, x);
  const double t = (x - args[i]) / (args[i + 1] - args[i]);
  return values[i] + t * (values[i + 1] - values[i]);
}

double LookupTable2(std::span<const double> rows, std::span<const double> cols, std::span<const double> table,
                    double row, double col) {
  if (!(row >= rows.front() && row <= rows.back() && col >= cols.front() && col <= cols.back())) return 0.0;
  const std::size_t nc = cols.size();
  auto at = [&](std::size_t r, std::size_t c) { return table[r * nc + c]; };
  const std::ptrdiff_t er = ExactIndex(rows, row), ec = ExactIndex(cols, col);
  if (er >= 0 && ec >= 0) return at(er, ec);
  if (er >= 0) {
    const std::size_t c = Bracket(cols, col);
    const double a = at(er, c), b = at(er, c + 1);
    if (a == 0 || b == 0) return 0.0;
    return a + (col - cols[c]) / (cols[c + 1] - cols[c]) * (b - a);
  }
  if (ec >= 0) {
    const std::size_t r = Bracket(rows, row);
    const double a = at(r, ec), b = at(r + 1, ec);
    if (a == 0 || b == 0) return 0.0;
    return a + (row - rows[r]) / (rows[r + 1] - rows[r]) * (b - a);
  }
  const std::size_t r = Bracket(rows, row), c = Bracket(cols, col);
  const double u = (row - rows[r]) / (rows[r + 1] - rows[r]);
  const double v = (col - cols[c]) / (cols[c + 1] - cols[c]);
  return (1 - u) * (1 - v) * at(r, c) + u * (1 - v) * at(r + 1, c) + (1 - u) * v * at(r, c + 1) + u * v * at(r + 1, c + 1);
}

double PerforatedPlateLoss(double f, double re, double delta) {
  const double w = 0.707 * std::sqrt(1 - f) + 1 - f;
  const double f2 = f * f;
  if (re >= 100000) return w * w / (f2 * delta);
  if (re >= 25) {
    const double eps = InterpolatePairs(kReColumns, kEps, re);
    const double zeta = LookupTable2(kZetaRows, kReColumns, kZeta, f, re);
    return (eps * w * w / f2 + zeta / f2) / delta;
  }
  if (re >= 10) return ((0.32 + 0.02 * (re - 10) / 15) * w * w / f2 + 33 / (re * f2)) / delta;
  return 33 / (re * f2 * delta);
}

double GrilleLoss(double pitch, double slat_thickness, double slat_angle, double thickness, double extent) {
  const double g = pitch - slat_thickness;
  const double dh = 2 * g * extent / (g + extent);
  const double r = thickness / dh;
  const double tau = r > 2 ? 0.0 : InterpolatePairs(kTauArgs, kTau, r);
  const double f = g / pitch;
  const double zeta0 = (0.5 + tau * std::sqrt(1 - f)) * (1 - f) + (1 - f) * (1 - f);
  double k = 1.0;
  if (slat_angle > 0) {
    const double degrees = slat_angle * 180 / std::numbers::pi;
    k = LookupTable2(kAngleRows, kAngleCols, kAngleFactor, std::clamp(f, kAngleRows.front(), kAngleRows.back()),
                     std::clamp(degrees, kAngleCols.front(), kAngleCols.back()));
  }
  return (r + zeta0) * 0.76 / (f * f) * k / thickness;
}

}  // namespace modeller
