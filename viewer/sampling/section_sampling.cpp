#include "sampling/section_sampling.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace viewer {

int FindIntervalBinary(double x, int n, const double* c) {
  int lo = 0, hi = n - 1, mid = hi / 2;
  while (hi > lo + 1) {
    if (x >= c[mid])
      lo = mid;
    else
      hi = mid;
    mid = (lo + hi) / 2;
  }
  return lo;
}

int FindCoordinateInterval(double x, const AxisCoords& axis, double& w0, double& w1) {
  int lo = 0, hi = axis.n - 1;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (x >= axis[mid])
      lo = mid;
    else
      hi = mid;
  }
  const double d = axis[lo + 1] - axis[lo];
  // A nested block whose end node was moved onto its inner one has a cell of no width: its
  // lower node, as the grid's own weights take it (0 / 0 made every sample there NaN).
  w1 = d > 0 ? (x - axis[lo]) / d : 0.0;
  w0 = d > 0 ? (axis[lo + 1] - x) / d : 1.0;
  return lo;
}

void FindValueInterval(double x, const AxisCoords& axis, bool upper, int& index, double* weight) {
  // The first coordinate greater than x (upper) or not less than x.
  int lo = 0, hi = axis.n;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (upper ? axis[mid] <= x : axis[mid] < x)
      lo = mid + 1;
    else
      hi = mid;
  }
  // Values on the end nodes stay in the end intervals.
  index = std::clamp(lo - 1, 0, axis.n - 2);
  if (weight) *weight = (x - axis[index]) / (axis[index + 1] - axis[index]);
}

int FindIntervalFrom(double x, int hint, int n, const double* c) {
  if (x < c[hint]) {
    for (int i = hint - 1; i >= 0; --i)
      if (x >= c[i]) return i;
    return -1;
  }
  if (hint + 1 < n && x <= c[hint + 1]) return hint;
  for (int i = hint + 2; i < n; ++i)
    if (x <= c[i]) return i - 1;
  return n - 1;
}

double InterpolateBilinear(double p, double q, double r, double s, double w0, double w1, double z0, double z1) {
  return w0 * (z0 * p + z1 * r) + w1 * (z0 * q + z1 * s);
}

double InterpolateTrilinear(const double* corners, const double* w) {
  double sum = 0;
  for (int k = 0; k < 8; ++k) sum += corners[k] * w[k & 1] * w[2 + ((k >> 1) & 1)] * w[4 + ((k >> 2) & 1)];
  return sum;
}

int BuildSampleRuns(double a, double b, int n, const double* c, int N, std::vector<SampleRun>& runs) {
  runs.clear();
  if (n < 2 || N < 1 || (N >= 2 && a == b)) return 0;
  int i = 0;
  while (i < n - 2 && a > c[i + 1]) ++i;
  if (N < 2) {
    runs.push_back({i, 1, a - c[i]});
    return 1;
  }
  const double step = (b - a) / (N - 1);
  // A sample on a node (within rounding) counts to the interval below it.
  const double tol = std::fabs(b) * 0x1p-52;
  const auto count_to = [&](double from, int left) {
    const double m = std::floor((std::min(b, c[i + 1]) - from + tol) / step) + 1;
    return static_cast<int>(std::clamp(m, 1.0, static_cast<double>(left)));
  };
  int placed = count_to(a, N);
  runs.push_back({i, placed, a - c[i]});
  while (placed < N) {
    const double f = placed * step + a;
    if (i == n - 2) {
      runs.back().count += N - placed;
      break;
    }
    ++i;
    while (i < n - 2 && c[i + 1] < f) ++i;
    const int m = count_to(f, N - placed);
    runs.push_back({i, m, f - c[i]});
    placed += m;
  }
  return static_cast<int>(runs.size());
}

namespace {

double Step(double a, double b, int N) { return N < 2 ? 0.0 : (b - a) / (N - 1); }

// Second-axis line values of one sample row at every first-axis node.
void FillLine(const AxisCoords& c1, const AxisCoords& c2, const StridedView<const double>& src, int component, int j,
              double t, std::vector<double>& line) {
  const double D2 = c2[j + 1] - c2[j];
  const double u = t / D2, l = 1 - u;
  for (int k = 0; k < c1.n; ++k)
    line[static_cast<std::size_t>(k)] = l * src.At(k, j, component) + u * src.At(k, j + 1, component);
}

void SampleRuns(const AxisCoords& c1, const AxisCoords& c2, const StridedView<const double>& src, int src_component,
                double step1, double step2, const std::vector<SampleRun>& runs1, const std::vector<SampleRun>& runs2,
                std::vector<double>& line, const StridedView<float>& out, int out_component) {
  int row = 0;
  for (const SampleRun& r2 : runs2) {
    double t = r2.offset;
    for (int m = 0; m < r2.count; ++m, ++row, t += step2) {
      FillLine(c1, c2, src, src_component, r2.interval, t, line);
      int col = 0;
      for (const SampleRun& r1 : runs1) {
        const int i = r1.interval;
        const double D1 = c1[i + 1] - c1[i];
        const double Li = line[static_cast<std::size_t>(i)], Lj = line[static_cast<std::size_t>(i + 1)];
        const double h = ((D1 - r1.offset) * Li + r1.offset * Lj) / D1;
        const double d = (Lj - Li) * step1 / D1;
        for (int e = 0; e < r1.count; ++e, ++col) out.At(col, row, out_component) = static_cast<float>(h + e * d);
      }
    }
  }
}

}  // namespace

void SectionSampler::SampleBlockComponents(const AxisCoords& c1, const AxisCoords& c2,
                                           const StridedView<const double>& source, double a1, double b1, double a2,
                                           double b2, const int* list, const StridedView<float>& out) {
  std::vector<SampleRun> runs1, runs2;
  const int N1 = out.count1, N2 = out.count2;
  if (BuildSampleRuns(a1, b1, c1.n, c1.c, N1, runs1) == 0 || BuildSampleRuns(a2, b2, c2.n, c2.c, N2, runs2) == 0)
    return;
  std::vector<double> line(static_cast<std::size_t>(c1.n));
  for (int k = 0; k < out.components; ++k)
    SampleRuns(c1, c2, source, list ? list[k] : k, Step(a1, b1, N1), Step(a2, b2, N2), runs1, runs2, line, out, k);
}

void SectionSampler::SampleBlockArray(const AxisCoords& c1, const AxisCoords& c2,
                                      const StridedView<const double>& source, double a1, double b1, double a2,
                                      double b2, const StridedView<float>& out) {
  StridedView<float> one = out;
  one.components = 1;
  SampleBlockComponents(c1, c2, source, a1, b1, a2, b2, nullptr, one);
}

namespace {

struct FixedPoint {
  double vmin, scale;
  std::int64_t Of(double v) const {
    const double x = (v - vmin) * scale;
    if (!(x == x)) return 0;
    // Far outside the range saturates anyway; keep the conversion defined.
    return static_cast<std::int64_t>(std::clamp(x, -0x1p60, 0x1p60));
  }
  std::int64_t Step(double slope_times_step) const { return Of(vmin + slope_times_step); }
  // Inlined even in an unoptimised build: it runs once a sample.
  [[gnu::always_inline]] static std::uint8_t Byte(std::int64_t f) {
    const std::int64_t b = f >> 32;
    return static_cast<std::uint8_t>(b < 0 ? 0 : b > 255 ? 255 : b);
  }
};

}  // namespace

void SectionSampler::RasterizeBlock(const AxisCoords& c1, const AxisCoords& c2, const StridedView<const double>& nodal,
                                    const StridedView<const double>* centres, const std::uint8_t* cell_mask, double a1,
                                    double b1, double a2, double b2, double vmin, double vmax, int N1, int N2,
                                    int row_gap, std::uint8_t* out, std::vector<SampleRun>& runs1,
                                    std::vector<SampleRun>& runs2, std::uint8_t* drawn) {
  if (BuildSampleRuns(a1, b1, c1.n, c1.c, N1, runs1) == 0 || BuildSampleRuns(a2, b2, c2.n, c2.c, N2, runs2) == 0)
    return;
  const double step1 = Step(a1, b1, N1), step2 = Step(a2, b2, N2);
  const bool flat = !(vmax > vmin);
  const FixedPoint fp{vmin, flat ? 0.0 : 255.0 * 0x1p32 / (vmax - vmin)};
  std::vector<double> line(static_cast<std::size_t>(c1.n));
  const int cells1 = c1.n - 1;
  // Writes samples [from, to) of a run along a linear piece v(x) = v0 + slope x.
  const auto write = [&](std::uint8_t* run_out, double s, int from, int to, double v0, double slope) {
    if (from >= to) return;
    if (flat) {
      std::fill(run_out + from, run_out + to, kMiddleIndex);
      return;
    }
    std::int64_t f = fp.Of(v0 + slope * (s + from * step1));
    const std::int64_t inc = fp.Step(slope * step1);
    // Kept within the start's bounds: a narrow range makes the step large enough to overflow.
    constexpr std::int64_t kBound = std::int64_t{1} << 60;
    for (int q = from; q < to; ++q) {
      run_out[q] = FixedPoint::Byte(f);
      f += inc;
      f = f < -kBound ? -kBound : kBound < f ? kBound : f;
    }
  };
  const auto samples_upto = [&](double x, double s, int e) {
    if (x < s) return 0;
    if (step1 <= 0) return e;
    return static_cast<int>(std::min<double>(e, std::floor((x - s) / step1) + 1));
  };
  std::uint8_t* row_out = out;
  for (const SampleRun& r2 : runs2) {
    const int j = r2.interval;
    const double D2 = c2[j + 1] - c2[j];
    double t = r2.offset;
    for (int m = 0; m < r2.count; ++m, t += step2, row_out += N1 + row_gap) {
      FillLine(c1, c2, nodal, 0, j, t, line);
      std::uint8_t* run_out = row_out;
      for (const SampleRun& r1 : runs1) {
        const int i = r1.interval, e = r1.count;
        const double s = r1.offset;
        std::uint8_t* here = run_out;
        run_out += e;
        if (cell_mask && cell_mask[i + static_cast<long>(cells1) * j] == 0) continue;
        // Every sample of the run is written below, whichever of its pieces it lies on.
        if (drawn != nullptr) std::fill_n(drawn + (here - out), e, std::uint8_t{1});
        const double D1 = c1[i + 1] - c1[i];
        const double C = centres ? centres->At(i, j) : -DBL_MAX;
        const double Li = line[static_cast<std::size_t>(i)], Lj = line[static_cast<std::size_t>(i + 1)];
        if (C == -DBL_MAX) {
          write(here, s, 0, e, Li, (Lj - Li) / D1);
          continue;
        }
        const double f00 = nodal.At(i, j), f10 = nodal.At(i + 1, j), f01 = nodal.At(i, j + 1),
                     f11 = nodal.At(i + 1, j + 1);
        const double d = std::min(t, D2 - t);
        const int k1 = samples_upto(d * D1 / D2, s, e);
        const int k2 = std::max(k1, samples_upto((D2 - d) * D1 / D2, s, e));
        const double u = t / D2;
        write(here, s, 0, k1, f00 + (f01 - f00) * u, (2 * C - f00 - f01) / D1);
        if (t < D2 / 2)
          write(here, s, k1, k2, f00 + (2 * C - f00 - f10) * u, (f10 - f00) / D1);
        else
          write(here, s, k1, k2, 2 * C - f11 + (f01 + f11 - 2 * C) * u, (f11 - f01) / D1);
        write(here, s, k2, e, 2 * C - f11 + (f11 - f10) * u, (f10 + f11 - 2 * C) / D1);
      }
    }
  }
}

}  // namespace viewer
