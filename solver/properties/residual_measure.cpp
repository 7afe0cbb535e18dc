#include "properties/residual_measure.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <limits>
#include <vector>

#include "core/offset_vector.hpp"
#include "core/run_module.hpp"
#include "elements/medium_density.hpp"
#include "elements/regions.hpp"
#include "marking/marking_data.hpp"
#include "media/medium_properties.hpp"
#include "numkit/team_regions.hpp"
#include "state/control_table.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

struct ResidualScale {
  double kMax = 1.0;
  std::array<double, 5> pressure_floor{};  // by equation 0..4, at the model-wide stage-1 peak
};
RunModule<ResidualScale> scale_state;

// The reference length of the model: the diagonal of block 1, without its y extent in a 2-D
// model.
double reference_length() {
  const GridBlock& g = grid();
  const BlockMetrics& m = g.metrics[1];
  const double lx = m.x[g.Ni[1]] - m.x[0], ly = m.y[g.Nj[1]] - m.y[0], lz = m.z[g.Nk[1]] - m.z[0];
  return task().ThreeDim ? std::sqrt(lx * lx + ly * ly + lz * lz) : std::sqrt(lx * lx + lz * lz);
}

// Density of region r's medium at the reference temperature, or the reference density (r = 0).
double region_density(std::int32_t r) {
  const TaskParams& t = task();
  if (r == 0) return t.Rho_ref;
  const double T = std::max(t.MinAllowT, t.T_ref);
  return Region_Density(r, grid().CurBlock, 0.0, T, T);
}

struct Peak {
  double amax = -std::numeric_limits<double>::infinity();
  int i = 0, j = 0, k = 0;
  bool nan = false;
};

// A pool value's magnitude as an unsigned word: for magnitudes that are numbers the words
// order as the values do, and a word names one magnitude (the sign bit cleared, -0 is +0).
using PoolWord = std::conditional_t<sizeof(PoolReal) == 4, std::uint32_t, std::uint64_t>;
constexpr PoolWord kMagnitude = ~(PoolWord{1} << (8 * sizeof(PoolWord) - 1));

// The largest magnitude and its first cell in storage order over positions first .. last - 1
// (a multiple of kChunk apart but at the field's end): a chunk's largest is found first, as a
// maximum over the magnitudes in vector lanes (a NaN is passed over, so a chunk of NaNs alone has
// none); only the first chunk that holds the range's largest is read again, once at the end, for
// its first cell, so the cell is the one a scan taking each strictly larger value finds.
constexpr std::int64_t kChunk = 256;
struct RangePeak {
  double amax = -std::numeric_limits<double>::infinity();
  std::int64_t at = -1;
  bool nan = false;
};
RangePeak range_peak(const PoolReal* values, std::int64_t first, std::int64_t last) {
  RangePeak p;
  PoolReal best_max = PoolReal{0};
  for (std::int64_t start = first; start < last; start += kChunk) {
    const std::int64_t end = std::min(last, start + kChunk);
    PoolReal chunk_max = PoolReal{-1};
    int chunk_nan = 0;
#pragma omp simd reduction(max : chunk_max) reduction(| : chunk_nan)
    for (std::int64_t n = start; n < end; ++n) {
      const PoolReal m = std::fabs(values[n]);
      chunk_nan |= std::isnan(m) ? 1 : 0;
      // A NaN compares false and keeps the maximum: one vector max, no select of -1.
      chunk_max = m > chunk_max ? m : chunk_max;
    }
    if (chunk_nan != 0) p.nan = true;
    if (chunk_max < PoolReal{0}) continue;
    const double amax = static_cast<double>(chunk_max);
    if (!(amax > p.amax)) continue;
    p.at = start;
    p.amax = amax;
    best_max = chunk_max;
  }
  // Read once, here: a rising field made a new largest in chunk after chunk.
  if (p.at >= 0) {
    const PoolWord largest = std::bit_cast<PoolWord>(best_max);
    while ((std::bit_cast<PoolWord>(values[p.at]) & kMagnitude) != largest) ++p.at;
  }
  return p;
}

// The field's peak, its chunks shared among the step's team on a block that takes teams (the
// flow and turbulence steps measure five fields a pass; on the fan box of 42,875 cells the scan
// ran on the calling thread while the team waited). The shares' peaks are taken in order, each
// only where strictly larger, so the cell is the one scan's for any team.
Peak find_peak(ConstPoolView field) {
  const PoolReal* const values = field.data();
  const std::int64_t size = field.size();
  const bool team = linear::block_takes_teams(field.ni(), field.nj(), field.nk());
  constexpr int kMostShares = 64;  // a team larger than this leaves its other threads idle
  const int parts = team ? std::min(linear::region_team(), kMostShares) : 1;
  std::array<RangePeak, kMostShares> shares;
  const std::int64_t chunks = (size + kChunk - 1) / kChunk;
  linear::parallel_for(team, 0, parts - 1, [&, values](int part) {
    const std::int64_t first = chunks * part / parts * kChunk, last = std::min(size, chunks * (part + 1) / parts * kChunk);
    shares[static_cast<std::size_t>(part)] = range_peak(values, first, last);
  });
  Peak p;
  std::int64_t at = -1;
  for (int part = 0; part < parts; ++part) {
    const RangePeak& r = shares[static_cast<std::size_t>(part)];
    if (r.nan) p.nan = true;
    if (!(r.amax > p.amax)) continue;
    p.amax = r.amax;
    at = r.at;
  }
  if (at >= 0) {
    p.k = static_cast<int>(at / field.plane_stride());
    const std::int64_t in_plane = at % field.plane_stride();
    p.j = static_cast<int>(in_plane / field.row_stride());
    p.i = static_cast<int>(in_plane % field.row_stride());
  }
  if (!(p.amax >= 0.0)) p.amax = 0.0;
  return p;
}

// Region mean of method 1 (before the normalisation).
double region_mean(ConstPoolView field, std::int32_t equation) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const BlockMetrics& m = g.metrics[ib];
  const std::int32_t nreg = g.N_REGION[ib];
  // Kept from call to call (they only grow), so the passes after the first allocate nothing.
  static thread_local std::vector<double> sum, weight;
  sum.assign(static_cast<std::size_t>(nreg + 1), 0.0);
  weight.assign(static_cast<std::size_t>(nreg + 1), 0.0);
  int i0 = 1, i1 = g.cNi, j0 = 1, j1 = g.cNj, k0 = 1, k1 = g.cNk;
  if (equation == 2) i0 = 0;
  if (equation == 3) j0 = 0;
  if (equation == 4) k0 = 0;
  if (equation == 1 && ib >= 2) {
    const SideFlags& o = marking().BlkSideOverlap[ib];
    i0 += o[kXLow], i1 -= o[kXHigh], j0 += o[kYLow], j1 -= o[kYHigh], k0 += o[kZLow], k1 -= o[kZHigh];
  }
  // The widths each axis weighs a node by: the centre distance along the component's own axis.
  auto widths = [](const OffsetVector<double>& v) { return v.data() - v.lower(); };
  const double* const X = widths(equation == 2 ? m.dxc : m.dx);
  const double* const Y = widths(equation == 3 ? m.dyc : m.dy);
  const double* const Z = widths(equation == 4 ? m.dzc : m.dz);
  if (nreg == 0) {
    // One region, the sums in registers: the same products and sums in the same order.
    double s = 0.0, w_sum = 0.0;
    for (int k = k0; k <= k1; ++k)
      for (int j = j0; j <= j1; ++j) {
        const PoolReal* row = field.row(j, k);
        const double y = Y[j], z = Z[k];
        for (int i = i0; i <= i1; ++i) {
          const double w = X[i] * y * z;
          s += w * std::fabs(static_cast<double>(row[i]));
          w_sum += w;
        }
      }
    sum[0] = s;
    weight[0] = w_sum;
  } else {
    for (int k = k0; k <= k1; ++k)
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          const std::int32_t r = Find_Region(i, j, k);
          const double w = X[i] * Y[j] * Z[k];
          sum[static_cast<std::size_t>(r)] += w * std::fabs(static_cast<double>(field(i, j, k)));
          weight[static_cast<std::size_t>(r)] += w;
        }
  }
  double measure = 0.0;
  for (std::int32_t r = 0; r <= nreg; ++r) {
    const double w = weight[static_cast<std::size_t>(r)];
    if (!(w > 0.0)) continue;
    measure += sum[static_cast<std::size_t>(r)] / w / (equation == 1 ? region_density(r) : 1.0);
  }
  return measure;
}

// A unit in the last place of the pool's real at magnitude x.
double pool_ulp(double x) {
  const PoolReal a = static_cast<PoolReal>(std::fabs(x));
  return static_cast<double>(std::nextafter(a, std::numeric_limits<PoolReal>::infinity())) - static_cast<double>(a);
}

// The rounding floor (before normalisation) of the momentum of axis `a` at face (i, j, k), the
// face between that cell and the next along a.
double pressure_floor_at(int a, int i, int j, int k) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  const ConstPoolView p = Field(DoubleArray::p, ib), rho = Field(DoubleArray::rho, ib);
  const BlockMetrics& m = g.metrics[ib];
  const int n[3] = {g.cNi, g.cNj, g.cNk};
  const int at[3] = {i, j, k};
  for (int d = 0; d < 3; ++d)
    if (at[d] < 0 || at[d] > n[d] + 1) return 0.0;
  if (at[a] > n[a]) return 0.0;  // a face beyond the block's last one
  int next[3] = {i, j, k};
  next[a] += 1;
  const double hc = a == 0 ? m.dxc[i] : a == 1 ? m.dyc[j] : m.dzc[k];
  const double r = static_cast<double>(rho(i, j, k));
  if (!(hc > 0.0) || !(r > 0.0)) return 0.0;
  const double high = std::max(std::fabs(static_cast<double>(p(i, j, k))),
                               std::fabs(static_cast<double>(p(next[0], next[1], next[2]))));
  return pool_ulp(high) / (r * hc);
}

}  // namespace

double Residual_PressureRoundingFloor(std::int32_t equation) {
  if (equation < 2 || equation > 4) return 0.0;
  return scale_state.get().pressure_floor[static_cast<std::size_t>(equation)];
}

double& Residual_TurbulenceScale() { return scale_state.get().kMax; }

void Calc_MaxRHS(ConstPoolView field, std::int32_t equation, std::int32_t stage) {
  const TaskParams& t = task();
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  ControlTable& c = control();
  const Peak peak = find_peak(field);
  double measure = 0.0;
  int ci = 0, cj = 0, ck = 0;
  if (t.CheckMethod == 0) {
    ci = peak.i, cj = peak.j, ck = peak.k;
    measure = peak.amax;
    if (equation == 1) {
      const bool inside = peak.i >= 1 && peak.i <= g.cNi && peak.j >= 1 && peak.j <= g.cNj && peak.k >= 1 &&
                          peak.k <= g.cNk;
      const std::int32_t r = inside && g.N_REGION[ib] > 0 ? Find_Region(peak.i, peak.j, peak.k) : 0;
      measure /= region_density(r);
    }
  } else if (t.CheckMethod == 1) {
    measure = region_mean(field, equation);
  }
  const double V = t.V_scale;
  double a = V;
  if (equation == 1) a = t.Project ? 1.0 : V * V;
  if (equation == 6) a = scale_state.get().kMax;
  const double E = a * V / reference_length();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double stored = peak.nan ? nan : measure / E;
  const double F = peak.nan ? nan : peak.amax / E;
  c.MaxRHS(equation, stage, ib) = stored;
  c.MaxRHS_I(equation, stage, ib) = ci;
  c.MaxRHS_J(equation, stage, ib) = cj;
  c.MaxRHS_K(equation, stage, ib) = ck;
  if (stage == 1 && equation >= 2 && equation <= 4 && (ib == 1 || F > c.MaxRHS_Model[equation])) {
    const double floor = t.CheckMethod == 0 ? pressure_floor_at(equation - 2, peak.i, peak.j, peak.k) / E : 0.0;
    scale_state.get().pressure_floor[static_cast<std::size_t>(equation)] = floor;
  }
  if (ib == 1 || F > c.MaxRHS_Model[equation] || std::isnan(F)) {
    c.MaxRHS_Model[equation] = F;
    c.MaxRHS_Block[equation] = ib;
    c.MaxRHS_CellI[equation] = peak.i;
    c.MaxRHS_CellJ[equation] = peak.j;
    c.MaxRHS_CellK[equation] = peak.k;
  }
}

}  // namespace solver
