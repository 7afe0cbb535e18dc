#include "state/grid_metrics.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/numeric_constants.hpp"
#include "state/grid_block.hpp"
#include "state/kind_allocator.hpp"

namespace solver {
namespace {

MetricsExtra extra;
CellStats stats;

// One axis of one block: faces f(-1..n+1) with f(0..n) given; centres c, widths d and their
// inverses rd over 0..n+1; centre spacings dc and inverses rdc over 0..n.
void fill_axis(long n, OffsetVector<double>& f, OffsetVector<double>& c, OffsetVector<double>& d,
               OffsetVector<double>& rd, OffsetVector<double>& dc, OffsetVector<double>& rdc) {
  if (n < 1) return;
  f[-1] = 2 * f[0] - f[1];
  f[n + 1] = 2 * f[n] - f[n - 1];
  for (long i = 0; i <= n + 1; ++i) {
    c[i] = (f[i - 1] + f[i]) / 2;
    d[i] = f[i] - f[i - 1];
    rd[i] = d[i] > TinyReal ? 1.0 / d[i] : 0.0;
  }
  for (long i = 0; i <= n; ++i) {
    dc[i] = c[i + 1] - c[i];
    rdc[i] = std::fabs(dc[i]) > TinyReal ? 1.0 / dc[i] : 0.0;
  }
}

}  // namespace

void Fill_BlockMetrics(std::int32_t ib) {
  const GridBlock& g = grid();
  BlockMetrics& m = grid().metrics[ib];
  fill_axis(g.Ni[ib], m.x, m.xc, m.dx, m.rdx, m.dxc, m.rdxc);
  fill_axis(g.Nj[ib], m.y, m.yc, m.dy, m.rdy, m.dyc, m.rdyc);
  fill_axis(g.Nk[ib], m.z, m.zc, m.dz, m.rdz, m.dzc, m.rdzc);
}

MetricsExtra& metrics_extra() { return extra; }
CellStats& cell_stats() { return stats; }

void AllocateMetrics() {
  Set_AllocatorLabel("Sbr AllocateMetrics");
  GridBlock& g = grid();
  const long blocks = g.NBlocks > 0 ? g.NBlocks : 0;
  long NX = 0, NY = 0, NZ = 0;
  for (long ib = 1; ib <= blocks; ++ib) {
    NX = std::max<long>(NX, g.Ni[ib]);
    NY = std::max<long>(NY, g.Nj[ib]);
    NZ = std::max<long>(NZ, g.Nk[ib]);
  }
  ++NX, ++NY, ++NZ;
  try {
    extra = MetricsExtra{};
    for (auto* f : {&extra.C2X1, &extra.C2X2, &extra.C2X3}) f->create({0L, 0L, 1L}, {NX + 1, 2L, blocks}, 0.0);
    for (auto* f : {&extra.C2Y1, &extra.C2Y2, &extra.C2Y3}) f->create({0L, 0L, 1L}, {NY + 1, 2L, blocks}, 0.0);
    for (auto* f : {&extra.C2Z1, &extra.C2Z2, &extra.C2Z3}) f->create({0L, 0L, 1L}, {NZ + 1, 2L, blocks}, 0.0);
    // Per-block metric vectors: 26 real arrays of about N + 2 values each per block.
    const auto bytes = Checked_ByteCount(std::array<long, 3>{(std::max({NX, NY, NZ}) + 3), 20L, blocks}, sizeof(double));
    if (!bytes) throw StoreAllocationFailure();
    Reserve_StoreMemory(*bytes);
    if (static_cast<long>(g.metrics.size()) != blocks) g.metrics.assign(1, blocks);
    for (long ib = 1; ib <= blocks; ++ib) {
      BlockMetrics& m = g.metrics[ib];
      m.x.assign(-1, NX);
      m.y.assign(-1, NY);
      m.z.assign(-1, NZ);
      for (auto* f : {&m.xc, &m.dxc, &m.dx, &m.rdxc, &m.rdx}) f->assign(0, NX);
      for (auto* f : {&m.yc, &m.dyc, &m.dy, &m.rdyc, &m.rdy}) f->assign(0, NY);
      for (auto* f : {&m.zc, &m.dzc, &m.dz, &m.rdzc, &m.rdz}) f->assign(0, NZ);
    }
    extra.SideOffGrid.create({6L, blocks}, 0);
    extra.SideOnGrid.create({6L, blocks}, Logical(false));
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  }
}

void Calc_ModelBox() {
  Calc_CellStats();
  const GridBlock& g = grid();
  constexpr double kLargest = std::numeric_limits<double>::max();
  std::array<double, 3> low{kLargest, kLargest, kLargest}, high{-kLargest, -kLargest, -kLargest};
  bool yMatters = false;
  for (long ib = 1; ib <= g.NBlocks; ++ib) {
    const BlockMetrics& m = g.metrics[ib];
    const std::array<const OffsetVector<double>*, 3> faces{&m.x, &m.y, &m.z};
    const std::array<long, 3> cells{g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    if (cells[1] > 1) yMatters = true;
    for (int a = 0; a < 3; ++a) {
      if (cells[a] < 1) continue;
      low[a] = std::min({low[a], (*faces[a])[0], (*faces[a])[cells[a]]});
      high[a] = std::max({high[a], (*faces[a])[0], (*faces[a])[cells[a]]});
    }
  }
  if (g.NBlocks < 1) low = high = {0, 0, 0};
  stats.xMinModel = low[0], stats.xMaxModel = high[0];
  stats.yMinModel = low[1], stats.yMaxModel = high[1];
  stats.zMinModel = low[2], stats.zMaxModel = high[2];
  const double sx = high[0] - low[0], sy = high[1] - low[1], sz = high[2] - low[2];
  stats.meanSide = yMatters ? (sx + sy + sz) / 3.0 : (sx + sz) / 2.0;
}

void Calc_CellStats() {
  const GridBlock& g = grid();
  constexpr double kLargest = std::numeric_limits<double>::max();
  std::array<double, 3> minimum{kLargest, kLargest, kLargest};
  std::array<double, 3> widthSum{0, 0, 0};
  std::array<double, 3> cellCount{0, 0, 0};
  bool yMatters = false;
  for (long ib = 1; ib <= g.NBlocks; ++ib) {
    const BlockMetrics& m = g.metrics[ib];
    const std::array<const OffsetVector<double>*, 3> widths{&m.dx, &m.dy, &m.dz};
    const std::array<long, 3> cells{g.Ni[ib], g.Nj[ib], g.Nk[ib]};
    if (cells[1] > 1) yMatters = true;
    for (int a = 0; a < 3; ++a)
      for (long i = 1; i <= cells[a]; ++i) {
        const double w = (*widths[a])[i];
        minimum[a] = std::min(minimum[a], w);
        widthSum[a] += w;
        cellCount[a] += 1;
      }
  }
  stats.dXmin = minimum[0];
  stats.dYmin = minimum[1];
  stats.dZmin = minimum[2];
  // Per-axis mean: the model's total width over its total number of cells on that axis.
  std::array<double, 3> mean{};
  for (int a = 0; a < 3; ++a) mean[a] = cellCount[a] > 0 ? widthSum[a] / cellCount[a] : 0.0;
  if (yMatters) {
    stats.dMin = std::min({minimum[0], minimum[1], minimum[2]});
    stats.dMean = (mean[0] + mean[1] + mean[2]) / 3.0;
  } else {
    stats.dMin = std::min(minimum[0], minimum[2]);
    stats.dMean = (mean[0] + mean[2]) / 2.0;
  }
}

}  // namespace solver
