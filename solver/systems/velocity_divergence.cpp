#include "systems/velocity_divergence.hpp"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>

#include "codes/code_word.hpp"
#include "numkit/team_regions.hpp"
#include "elements/mass_sources.hpp"
#include "marking/saved_fields.hpp"
#include "stores/hybrid_cells.hpp"
#include "systems/tri_face_tables.hpp"

namespace solver {
namespace {

// Entries at linear positions, bounds-checked in debug and sanitizer builds as the views'
// own accessors are.
template <typename T>
T entry(const FieldView<T>& a, std::int64_t n) {
  assert(a.valid() && n >= 0 && n < a.size());
  return a.data()[n];
}

// A face velocity read through the mass-source mask when the model has mass sources.
double face_velocity(bool msrc, const ConstPoolView& vel, const FieldView<const std::int32_t>& face, std::int64_t n,
                     std::int32_t side) {
  const double v = static_cast<double>(entry(vel, n));
  return msrc ? MSRC_FaceMask(v, entry(face, n), side) : v;
}

double tri_face(int side, std::int32_t code) {
  return TriFaceOpen[static_cast<std::size_t>(side)][static_cast<std::size_t>(code)];
}

// The whole cells' form below relies on an ordinary cell being open on every side.
static_assert(std::ranges::all_of(TriFaceOpen, [](const auto& side) { return side[0] == 1.0; }));

std::atomic<bool> divergence_rows{true};

// The cells per stretch of a row whose marks the row loop leaves for the one-by-one form.
constexpr int kStretch = 256;

// The cells i = lo..hi (at most kStretch) of the row whose cell i = 0 is `row`, in a model without
// mass sources or cut cells: every cell's whole form formed in one loop (vectorised), stored where
// the cell is a whole fluid or porous cell among whole neighbours, 0 where it is neither fluid nor
// porous; the other flow cells are marked in `general` (cell i at [i - lo]) for the tri-cells' form.
// Each value takes the one-by-one loop's operations in its order.
void whole_stretch(const FlowFaces& v, std::int64_t row, int lo, int hi, double rdy, double rdz, PoolReal* out,
                   bool* general) {
  const std::int32_t* const cell = v.idCell.data() + row;
  const std::int32_t* const tri = v.idTri.data() + row;
  const PoolReal* const u = v.vel[0].data() + row;
  const PoolReal* const w2 = v.vel[2].data() + row;
  const PoolReal* const v1 = v.vel[1].data() + row;
  const double* const rdx = v.m->rdx.data();
  const std::int64_t sj = v.S[1], sk = v.S[2];
  assert(v.S[0] == 1 && v.m->rdx.lower() == 0);
#pragma omp simd
  for (int i = lo; i <= hi; ++i) {
    const std::int32_t kind = Code_Kind(cell[i]);
    const bool flow = (kind == kCellFluid) | (kind == kCellPorous);
    const bool whole = (tri[i] == 0) & (tri[i - 1] == 0) & (tri[i + 1] == 0) & (tri[i - sj] == 0) &
                       (tri[i + sj] == 0) & (tri[i - sk] == 0) & (tri[i + sk] == 0);
    double div = 0.0;
    div += (static_cast<double>(u[i]) - static_cast<double>(u[i - 1])) * rdx[i];
    div += (static_cast<double>(v1[i]) - static_cast<double>(v1[i - sj])) * rdy;
    div += (static_cast<double>(w2[i]) - static_cast<double>(w2[i - sk])) * rdz;
    out[i] = flow ? static_cast<PoolReal>(div) : PoolReal{0};
    general[i - lo] = flow & !whole;
  }
}

}  // namespace

void Set_DivergenceRows(bool on) { divergence_rows.store(on, std::memory_order_relaxed); }
bool DivergenceRows() { return divergence_rows.load(std::memory_order_relaxed); }

void CALC_DIVV(const FlowFaces& v, const PoolView& result) {
  const bool msrc = grid().HasMassSources;
  const bool cut = Cut_Cells(v.ib);
  const int Ni = v.N[0], Nj = v.N[1], Nk = v.N[2];
  const BlockMetrics& m = *v.m;
  auto put = [&](std::int64_t n, double x) {
    assert(result.valid() && n >= 0 && n < result.size());
    result.data()[n] = static_cast<PoolReal>(x);
  };
  // One cell's value, by the form its codes take.
  auto one_cell = [&](int i, int j, int k) {
    const std::int64_t c = v.at(i, j, k);
    const std::int32_t kind = Code_Kind(entry(v.idCell, c));
    if (kind != kCellFluid && kind != kCellPorous) {
      put(c, 0.0);
      return;
    }
    // A whole cell among whole neighbours (tri-cell code 0 all round) has every face fully
    // open: the general form's fractions are all exactly 1, so this is its value to the bit.
    if (!msrc && !cut && entry(v.idTri, c) == 0 && entry(v.idTri, c - v.S[0]) == 0 &&
        entry(v.idTri, c + v.S[0]) == 0 && entry(v.idTri, c - v.S[1]) == 0 && entry(v.idTri, c + v.S[1]) == 0 &&
        entry(v.idTri, c - v.S[2]) == 0 && entry(v.idTri, c + v.S[2]) == 0) {
      const double rh[3] = {m.rdx[i], m.rdy[j], m.rdz[k]};
      double div = 0.0;
      for (int a = 0; a < 3; ++a) {
        const double lo = static_cast<double>(entry(v.vel[a], c - v.S[a]));
        const double hi = static_cast<double>(entry(v.vel[a], c));
        div += (hi - lo) * rh[a];
      }
      put(c, div);
      return;
    }
    // Face velocities: low and high face along each axis.
    double lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      const std::int64_t s = v.S[a];
      lo[a] = face_velocity(msrc, v.vel[a], v.idFace[a], c - s, +1);
      hi[a] = face_velocity(msrc, v.vel[a], v.idFace[a], c, -1);
    }
    if (cut) {
      const std::int32_t r = Find_HybridCell(1, i, j, k);
      if (r > 0) {
        const HybridCell& h = hybrid_cells()(r);
        double sum = 0.0;
        for (int a = 0; a < 3; ++a)
          sum += -std::fabs(h.faceOpen[2 * a]) * lo[a] + std::fabs(h.faceOpen[2 * a + 1]) * hi[a];
        put(c, sum / h.volume);
        return;
      }
    }
    const std::int32_t own = entry(v.idTri, c);
    double div = 0.0;
    const double* rh[3] = {&m.rdx[i], &m.rdy[j], &m.rdz[k]};
    for (int a = 0; a < 3; ++a) {
      const std::int64_t s = v.S[a];
      double flo = std::min(tri_face(2 * a + 1, entry(v.idTri, c - s)), tri_face(2 * a, own));
      double fhi = std::min(tri_face(2 * a, entry(v.idTri, c + s)), tri_face(2 * a + 1, own));
      if (cut) {
        int nl[3] = {i, j, k}, nh[3] = {i, j, k};
        nl[a] -= 1;
        nh[a] += 1;
        Hybrid_FaceFraction(v.ib, m, nl[0], nl[1], nl[2], 2 * a + 2, flo);
        Hybrid_FaceFraction(v.ib, m, nh[0], nh[1], nh[2], 2 * a + 1, fhi);
      }
      div += (fhi * hi[a] - flo * lo[a]) * *rh[a];
    }
    put(c, div);
  };
  // Without mass sources or cut cells a row goes in stretches through one loop, its cells
  // beside tri-cells one by one after it; DivergenceRows(false) takes every cell one by one.
  const bool rows = !msrc && !cut && DivergenceRows();
  linear::parallel_for(v.parallel, 1, Nk, [&](int k) {
    bool general[kStretch];
    for (int j = 1; j <= Nj; ++j) {
      if (!rows) {
        for (int i = 1; i <= Ni; ++i) one_cell(i, j, k);
        continue;
      }
      const std::int64_t row = v.at(0, j, k);
      for (int first = 1; first <= Ni; first += kStretch) {
        const int last = std::min(first + kStretch - 1, Ni);
        whole_stretch(v, row, first, last, m.rdy[j], m.rdz[k], result.data() + row, general);
        for (int i = first; i <= last; ++i)
          if (general[i - first]) one_cell(i, j, k);
      }
    }
  });
}

}  // namespace solver
