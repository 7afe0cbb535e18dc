#include "systems/velocity_divergence.hpp"

#include <algorithm>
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

}  // namespace

void CALC_DIVV(const FlowFaces& v, const PoolView& result) {
  const bool msrc = grid().HasMassSources;
  const bool cut = Cut_Cells(v.ib);
  const int Ni = v.N[0], Nj = v.N[1], Nk = v.N[2];
  const BlockMetrics& m = *v.m;
  auto put = [&](std::int64_t n, double x) {
    assert(result.valid() && n >= 0 && n < result.size());
    result.data()[n] = static_cast<PoolReal>(x);
  };
  linear::parallel_for(v.parallel, 1, Nk, [&](int k) {
    for (int j = 1; j <= Nj; ++j)
      for (int i = 1; i <= Ni; ++i) {
        const std::int64_t c = v.at(i, j, k);
        const std::int32_t kind = Code_Kind(entry(v.idCell, c));
        if (kind != kCellFluid && kind != kCellPorous) {
          put(c, 0.0);
          continue;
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
          continue;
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
            continue;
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
      }
  });
}

}  // namespace solver
