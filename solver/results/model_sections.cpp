// The model-parameter and volume data sections of a frame.
#include <algorithm>
#include <cmath>

#include "elements/element_store.hpp"
#include "errors/error_stop.hpp"
#include "marking/saved_fields.hpp"
#include "results/component_table.hpp"
#include "results/frame_parts.hpp"
#include "results/frame_results.hpp"
#include "results/node_common.hpp"
#include "results/plot_stream.hpp"
#include "results/result_names.hpp"
#include "state/control_table.hpp"
#include "state/run_state.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

double largest_residual(int e) {
  const auto& table = control().MaxRHS;
  double v = -kHuge;
  bool any = false;
  for (std::int32_t ib = 1; ib <= grid().NBlocks; ++ib)
    if (table.contains({e, 1, ib})) {
      v = std::max(v, table(e, 1, ib));
      any = true;
    }
  return any ? v : 0.0;
}

constexpr DoubleArray kVolumeArrays[11] = {DoubleArray::zero, DoubleArray::work_rb, DoubleArray::u, DoubleArray::v,
                                           DoubleArray::w,    DoubleArray::th,      DoubleArray::work_g,
                                           DoubleArray::work_z, DoubleArray::q_x,   DoubleArray::q_y,
                                           DoubleArray::q_z};

template <typename Value>
void block_values(PlotStream& out, std::int32_t ib, Value value) {
  const auto rx = Trimmed_NodeRange(ib, 0), ry = Trimmed_NodeRange(ib, 1), rz = Trimmed_NodeRange(ib, 2);
  for (int k = rz[0]; k <= rz[1]; ++k)
    for (int j = ry[0]; j <= ry[1]; ++j)
      for (int i = rx[0]; i <= rx[1]; ++i) out.put_real(value(i - 1, j - 1, k - 1));
}

// Residual r of block ib at array position (i, j, k): the stored slot, NaN where it has none.
double residual_at(std::int32_t ib, int r, int i, int j, int k) {
  const auto& slots = saved_fields().slots;
  if (!slots.contains(ib)) return No_Value();
  const ScratchSlot& s = slots[ib][static_cast<std::size_t>(r - 1)];
  if (!s.stored || i < s.i1 || i > s.i2 || j < s.j1 || j > s.j2 || k < s.k1 || k > s.k2) return No_Value();
  const long ni = s.i2 - s.i1 + 1, nj = s.j2 - s.j1 + 1;
  const std::size_t at = static_cast<std::size_t>((i - s.i1) + ni * ((j - s.j1) + nj * (k - s.k1)));
  return at < s.values.size() ? s.values[at] : No_Value();
}

// The node of block 1 nearest a cylinder grid point, within the cylinder's node box.
std::array<int, 3> nearest_node(const CylinderGrid& cyl, double x, double y, double z) {
  const BlockMetrics& m = grid().metrics[1];
  const TriElem* entry = nullptr;
  for (std::int32_t e = 1; e <= grid().N_TRIEL[1]; ++e)
    if (TriElemList(e, 1).elem == cyl.elem) entry = &TriElemList(e, 1);
  const int lo[3] = {entry ? entry->iBeg - 1 : 0, entry ? entry->jBeg - 1 : 0, entry ? entry->kBeg - 1 : 0};
  const int hi[3] = {entry ? entry->iEnd : grid().Ni[1], entry ? entry->jEnd : grid().Nj[1],
                     entry ? entry->kEnd : grid().Nk[1]};
  const OffsetVector<double>* f[3] = {&m.x, &m.y, &m.z};
  const double p[3] = {x, y, z};
  std::array<int, 3> best{};
  for (int a = 0; a < 3; ++a) {
    double d = kHuge;
    for (int n = lo[a]; n <= hi[a]; ++n)
      if (std::fabs((*f[a])[n] - p[a]) < d) {
        d = std::fabs((*f[a])[n] - p[a]);
        best[static_cast<std::size_t>(a)] = n;
      }
  }
  return best;
}

}  // namespace

void Output_ModelStat(PlotStream& out) {
  Set_Label("Output_ModelStat");
  const ModelStatistics& s = frame_results().stats;
  const TaskParams& t = task();
  const RunTrackers& tr = trackers();
  const double reals[29] = {0,          s.total,      s.conv,     s.cond,     s.rad,     s.mass,
                            s.volume,   s.avgT,       s.minGas,   s.maxGas,   s.avgGas,  s.avgP,
                            s.gasFraction, s.gasMass, 0,          largest_residual(5), largest_residual(1),
                            largest_residual(2), largest_residual(3), largest_residual(4), 0,
                            tr.minimum.value, tr.minimum.x, tr.minimum.y, tr.minimum.z, tr.maximum.value,
                            tr.maximum.x, tr.maximum.y, tr.maximum.z};
  out.put_int(30);
  for (int slot = 1; slot <= 31; ++slot) {
    if (slot == 29) continue;
    const ModelParamName& p = Model_ParamName(slot);
    out.put_text(p.name);
    out.put_text(p.quantity);
    out.put_int(p.kind);
    switch (p.kind) {
      case 0: out.put_real(reals[slot]); break;
      case 1: out.put_int(static_cast<std::int32_t>(static_cast<float>(run_state().IterCount))); break;
      case 2:
        for (double g : {t.g_x, t.g_y, t.g_z}) out.put_real(g);
        break;
      default: out.put_text(slot == 30 ? t.SaveFileName : t.SaveDateText); break;
    }
  }
}

void Output_VolumeData(PlotStream& out) {
  Set_Label("Output_VolumeData");
  const GridBlock& g = grid();
  const CylinderStore& cs = cylinders();
  out.put_int(plot_tables().NVolVars);
  std::int32_t scalar = 0;
  for (int m = 1; m <= 10; ++m) {
    if (!Plot_Flag(m)) continue;
    out.put_int(++scalar);
    out.put_int(g.NBlocks + cs.NCylinders);
    for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
      out.put_int(ib - 1);
      ConstPoolView A = Node_Array(kVolumeArrays[m], ib);
      block_values(out, ib, [&](int i, int j, int k) { return static_cast<double>(A(i, j, k)); });
    }
    for (std::int32_t c = 1; c <= cs.NCylinders; ++c) {
      const CylinderGrid& cyl = cs.CylinderGrids[static_cast<std::size_t>(c - 1)];
      const std::vector<double>& values = cyl.fields[static_cast<std::size_t>(m - 1)];
      out.put_int(g.NBlocks + c - 1);
      const std::size_t count = static_cast<std::size_t>(cyl.nx) * cyl.ny * cyl.nz;
      for (std::size_t n = 0; n < count; ++n) out.put_real(n < values.size() ? values[n] : 0.0);
    }
  }
  if (Plot_Flag(11)) ++scalar;
  if (Plot_Flag(13)) ++scalar;
  for (int r = 1; r <= 6; ++r) {
    if (!Plot_Residual(r)) continue;
    out.put_int(++scalar);
    // Every grid carries the residual (the viewer needs each grid once per variable).
    out.put_int(g.NBlocks + cs.NCylinders);
    for (std::int32_t ib = 1; ib <= g.NBlocks; ++ib) {
      out.put_int(ib - 1);
      block_values(out, ib, [&](int i, int j, int k) { return residual_at(ib, r, i, j, k); });
    }
    for (std::int32_t c = 1; c <= cs.NCylinders; ++c) {
      const CylinderGrid& cyl = cs.CylinderGrids[static_cast<std::size_t>(c - 1)];
      out.put_int(g.NBlocks + c - 1);
      for (int k = 0; k < cyl.nz; ++k)
        for (int j = 0; j < cyl.ny; ++j)
          for (int i = 0; i < cyl.nx; ++i) {
            const auto n = nearest_node(cyl, cyl.xs[static_cast<std::size_t>(i)], cyl.ys[static_cast<std::size_t>(j)],
                                        cyl.zs[static_cast<std::size_t>(k)]);
            out.put_real(residual_at(1, r, n[0], n[1], n[2]));
          }
    }
  }
}

}  // namespace solver
