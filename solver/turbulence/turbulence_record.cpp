#include "turbulence/turbulence_record.hpp"

#include <algorithm>
#include <cfloat>
#include <fstream>

#include "core/run_module.hpp"
#include "marking/saved_fields.hpp"
#include "numkit/fortran_format.hpp"
#include "properties/residual_measure.hpp"
#include "state/grid_block.hpp"
#include "state/run_state.hpp"
#include "stores/output_sections.hpp"

namespace solver {
namespace {
RunModule<TurbulenceRecord> record;

struct ResidualFile {
  std::ofstream out;
  void end_of_run() {
    if (out.is_open()) out.close();
  }
};
RunModule<ResidualFile> residual_file;
}  // namespace

TurbulenceRecord& turbulence_record() { return record; }

// The residual measure of equation 6 divides by the same value.
void Set_TurbulenceScale(double scale) {
  record.scale = scale;
  Residual_TurbulenceScale() = scale;
}

void NewValueRange::start() {
  low = FLT_MAX;
  high = -FLT_MAX;
  at_low = at_high = {0, 0, 0, 0};
}

void NewValueRange::offer(double value, int i, int j, int k, std::int32_t ib) {
  if (value < low) {
    low = static_cast<float>(value);
    at_low = {i, j, k, ib};
  }
  if (value > high) {
    high = static_cast<float>(value);
    at_high = {i, j, k, ib};
  }
}

void NewValueRange::finish(bool any) {
  if (!any) low = high = 0.0f;
  record.nt_min = low;
  record.nt_max = high;
  record.where_min = at_low;
  record.where_max = at_high;
}

std::string Turbulence_StatLine(double norm1, double norm2, std::int64_t negative, std::int64_t all) {
  const double share = all > 0 ? static_cast<double>(negative) / static_cast<double>(all) * 100.0 : 0.0;
  return textio::I(1, 5) + textio::E(norm1, 13, 5) + textio::E(norm2, 13, 5) + "  nNeg nAll %: " +
         textio::I(negative, 12) + textio::I(all, 12) + textio::F(share, 9, 3);
}

}  // namespace solver

namespace solver {

void Keep_TurbulenceRHS(const FieldView<PoolReal>& rhs, bool write_record) {
  if (!output_sections().PlotVars[20]) return;
  const GridBlock& g = grid();
  const int ni = g.cNi, nj = g.cNj, nk = g.cNk;
  SavedFields& saved = saved_fields();
  if (!saved.slots.contains(g.CurBlock)) saved.slots.assign(1, g.NBlocks, {});
  ScratchSlot& slot = saved.slots[g.CurBlock][5];
  slot.stored = true;
  slot.i1 = slot.j1 = slot.k1 = 0;
  slot.i2 = ni + 1, slot.j2 = nj + 1, slot.k2 = nk + 1;
  slot.values.resize(static_cast<std::size_t>(rhs.size()));
  std::copy_n(rhs.data(), rhs.size(), slot.values.begin());
  if (!write_record) return;
  double high = -DBL_MAX, low = DBL_MAX;
  int at_high[3] = {}, at_low[3] = {};
  for (int k = 1; k <= nk; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const double v = rhs(i, j, k);
        if (v > high) high = v, at_high[0] = i, at_high[1] = j, at_high[2] = k;
        if (v < low) low = v, at_low[0] = i, at_low[1] = j, at_low[2] = k;
      }
  std::ofstream& out = static_cast<ResidualFile&>(residual_file).out;
  if (!out.is_open()) out.open("turb_rhs.dat", std::ios::out | std::ios::trunc);
  if (!out) return;  // a diagnostic file that cannot be written is not worth a stop
  using textio::E;
  using textio::I;
  out << I(run_state().IterCount, 5) << '\n'
      << I(at_high[0], 5) << I(at_high[1], 5) << I(at_high[2], 5) << E(high, 13, 5) << '\n'
      << I(at_low[0], 5) << I(at_low[1], 5) << I(at_low[2], 5) << E(low, 13, 5) << '\n';
}

}  // namespace solver

namespace solver {
void turbulence_record_close() { static_cast<ResidualFile&>(residual_file).end_of_run(); }
}  // namespace solver
