// Surface values of a frame: per SURFACE element and selected variable one value at each vertex
// of each of its triangles, from the cells around the vertex, the surface's own component or an
// interpolation of the block's fields; then the section that carries them.
#include <cmath>
#include <vector>

#include "core/run_module.hpp"
#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "fields/grid_interpolation.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/frame_results.hpp"
#include "results/node_common.hpp"
#include "results/plot_stream.hpp"
#include "results/result_names.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

struct SurfaceValueTable {
  // values[s - 1][flag][p]
  std::vector<std::array<std::vector<double>, 14>> values;
};
RunModule<SurfaceValueTable> table;

// The cell holding p along an axis; a point on or beyond a block face takes the boundary cell.
int containing_cell(const OffsetVector<double>& f, int n, double p) {
  if (p < f[1]) return 1;
  for (int c = 1; c <= n; ++c)
    if (p < f[c]) return c;
  return n;
}

double distance(double x, double y, double z, double a, double b, double c) {
  return std::sqrt((x - a) * (x - a) + (y - b) * (y - b) + (z - c) * (z - c));
}

}  // namespace

void Calc_SurfaceValues() {
  SurfaceStore& ss = surfaces();
  auto& values = table.values;
  values.assign(ss.records.size(), {});
  GridBlock& g = grid();
  const std::int32_t current = g.CurBlock;
  const double Tl = task().T_ref;
  for (std::size_t s = 1; s <= ss.records.size(); ++s) {
    const SurfaceRecord& r = ss(static_cast<std::int32_t>(s));
    const std::int32_t ib = std::clamp(r.block_SURFACE, 1, g.NBlocks);
    g.CurBlock = ib;
    Select_Block(ib);
    const BlockMetrics& m = Current_Metrics();
    const BlockSize n = BlockSize::current();
    const BlockCodes code = BlockCodes::current();
    const BlockGridAxes axes{n.ni, n.nj, n.nk, {&m.x[0], static_cast<std::size_t>(n.ni + 1)},
                             {&m.y[0], static_cast<std::size_t>(n.nj + 1)}, {&m.z[0], static_cast<std::size_t>(n.nk + 1)}};
    ConstPoolView p = Field(DoubleArray::p), delta = Field(DoubleArray::delta);
    auto& rows = values[s - 1];
    const std::size_t points = 3 * r.Triangles_SURFACE.size();
    for (int flag : kRecordFlags)
      if (Plot_Flag(flag)) rows[static_cast<std::size_t>(flag)].assign(points, 0.0);
    const auto& solid_results = frame_results().solid;
    for (std::size_t t = 0; t < r.Triangles_SURFACE.size(); ++t) {
      const SurfaceTriangle& tri = r.Triangles_SURFACE[t];
      const double P[3][3] = {{tri.CoordX1, tri.CoordY1, tri.CoordZ1},
                              {tri.CoordX2, tri.CoordY2, tri.CoordZ2},
                              {tri.CoordX3, tri.CoordY3, tri.CoordZ3}};
      for (int v = 0; v < 3; ++v) {
        const double x = P[v][0], y = P[v][1], z = P[v][2];
        const int ci = containing_cell(m.x, n.ni, x), cj = containing_cell(m.y, n.nj, y), ck = containing_cell(m.z, n.nk, z);
        const int lo[3] = {std::max(1, ci - 1), std::max(1, cj - 1), std::max(1, ck - 1)};
        const int hi[3] = {std::min(ci + 2, n.ni), std::min(cj + 2, n.nj), std::min(ck + 2, n.nk)};
        const std::size_t at = 3 * t + static_cast<std::size_t>(v);
        for (int flag : kRecordFlags) {
          if (!Plot_Flag(flag)) continue;
          double value = 0.0;
          if (flag == 1) {
            double sum = 0;
            int count = 0;
            for (int k = lo[2]; k <= hi[2]; ++k)
              for (int j = lo[1]; j <= hi[1]; ++j)
                for (int i = lo[0]; i <= hi[0]; ++i)
                  if (Code_Kind(code.cell(i, j, k)) == kCellFluid) {
                    sum += p(i, j, k);
                    ++count;
                  }
            value = count ? sum / count : 0.0;
          } else if (flag == 5) {
            double D = kHuge;
            bool found = false;
            for (int k = lo[2]; k <= hi[2]; ++k)
              for (int j = lo[1]; j <= hi[1]; ++j)
                for (int i = lo[0]; i <= hi[0]; ++i) {
                  const std::int32_t w = code.cell(i, j, k), kind = Code_Kind(w), e = Code_Index(w);
                  if (e < 1) continue;
                  const std::int32_t id = kind == kCellSolid ? solids().linkId(e, ib)
                                          : kind == 4       ? tricells().linkId(e, ib)
                                                            : -2;
                  if (id != r.linkId || (kind != kCellSolid && kind != 4)) continue;
                  const double d = distance(x, y, z, m.xc[i], m.yc[j], m.zc[k]);
                  if (d < D) {
                    D = d;
                    value = delta(i, j, k) + Tl;
                    found = true;
                  }
                }
            if (!found) {
              double best = kHuge;
              for (std::int32_t e = 2; e <= g.N_VOLEL[ib]; ++e) {
                const VolElem& w = VolElemList(e, ib);
                if (w.kind != kVolSolid || w.elem < 1 || solids().linkId(w.elem, ib) != r.linkId) continue;
                const double d = distance(x, y, z, 0.5 * (m.xc[w.iBeg] + m.xc[w.iEnd]),
                                          0.5 * (m.yc[w.jBeg] + m.yc[w.jEnd]), 0.5 * (m.zc[w.kBeg] + m.zc[w.kEnd]));
                if (d < best) {
                  best = d;
                  const bool known = solid_results.contains(ib) &&
                                     static_cast<std::size_t>(w.elem) < solid_results[ib].size();
                  value = known ? solid_results[ib][static_cast<std::size_t>(w.elem)].TempAvg : 0.0;
                  found = true;
                }
              }
            }
            if (!found) {
              double best = kHuge;
              for (std::int32_t e = 1; e <= g.N_TRIEL[ib]; ++e) {
                const TriElem& w = TriElemList(e, ib);
                if (w.elem < 1 || tricells().linkId(w.elem, ib) != r.linkId) continue;
                const double d = distance(x, y, z, 0.5 * (m.xc[w.iBeg] + m.xc[w.iEnd]),
                                          0.5 * (m.yc[w.jBeg] + m.yc[w.jEnd]), 0.5 * (m.zc[w.kBeg] + m.zc[w.kEnd]));
                if (d < best) {
                  best = d;
                  value = delta(w.iBeg, w.jBeg, w.kBeg) + Tl;
                  found = true;
                }
              }
            }
            if (!found) {
              const std::span<const PoolReal> f(delta.data(), static_cast<std::size_t>(delta.size()));
              value = Interp_PointValue(f, kCellCentred, x, y, z, axes) + Tl;
            }
          } else if (flag >= 8) {
            const DoubleArray a = flag == 8    ? DoubleArray::q_x
                                  : flag == 9  ? DoubleArray::q_y
                                  : flag == 10 ? DoubleArray::q_z
                                  : flag == 11 ? DoubleArray::dd_u
                                               : DoubleArray::dd_w;
            const std::int32_t placement = flag == 8 ? kFaceX : flag == 9 ? kFaceY : flag == 10 ? kFaceZ : kCellCentred;
            ConstPoolView A = Node_Array(a);
            const std::span<const PoolReal> f(A.data(), static_cast<std::size_t>(A.size()));
            value = Interp_PointValue(f, placement, x, y, z, axes);
          }
          rows[static_cast<std::size_t>(flag)][at] = value;
        }
      }
    }
  }
  if (current >= 1 && current <= g.NBlocks) Select_Block(current);
  g.CurBlock = current;
}

const std::vector<double>& Surface_Values(std::int32_t s, int flag) {
  return table.values.at(static_cast<std::size_t>(s - 1))[static_cast<std::size_t>(flag)];
}

void Output_SurfaceValues(PlotStream& out) {
  Set_Label("Output_SurfaceValues");
  for (const Component& c : component_table().list) {
    if (c.source != CompSource::Surface) continue;
    const auto& rows = table.values[static_cast<std::size_t>(c.elem - 1)];
    const std::size_t points = 3 * surfaces()(c.elem).Triangles_SURFACE.size();
    std::int32_t var = 0;
    for (int flag : kRecordFlags) {
      if (!Plot_Flag(flag)) continue;
      out.put_int(++var);
      const auto& row = rows[static_cast<std::size_t>(flag)];
      for (std::size_t p = 0; p < points; ++p) out.put_real(p < row.size() ? row[p] : 0.0);
    }
  }
}

}  // namespace solver
