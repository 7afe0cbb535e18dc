// The cylinder local grids of block 1 in a frame: each grid point takes the values of its
// nearest qualifying block node (the cylinder's own solid inside the cross-section, all-fluid
// surroundings outside; zero velocity inside), then the block's nodes in the cylinder's box
// take values interpolated back from the local grid.
#include <cmath>

#include "elements/element_store.hpp"
#include "results/frame_parts.hpp"
#include "results/node_common.hpp"

namespace solver {
namespace {

constexpr int kFieldOf[8] = {0, 1, 2, 3, 4, 7, 8, 9};  // record arrays of the eight fields

struct Fields {
  PoolView f[8] = {Node_Array(DoubleArray::work_rb, 1), Node_Array(DoubleArray::u, 1),   Node_Array(DoubleArray::v, 1),
                   Node_Array(DoubleArray::w, 1),       Node_Array(DoubleArray::th, 1),  Node_Array(DoubleArray::q_x, 1),
                   Node_Array(DoubleArray::q_y, 1),     Node_Array(DoubleArray::q_z, 1)};
};

int find_interval(const std::vector<double>& c, double v) {
  for (std::size_t m = 0; m + 1 < c.size(); ++m)
    if (c[m] <= v && v <= c[m + 1]) return static_cast<int>(m);
  return -1;
}

}  // namespace

void Interp_CylinderGrid() {
  CylinderStore& cs = cylinders();
  if (cs.NCylinders <= 0) return;
  const BlockMetrics& m = grid().metrics[1];
  const CodeView cell = IntField(IntArray::idCell, 1);
  Fields F;
  for (CylinderGrid& cyl : cs.CylinderGrids) {
    const TriElem* entry = nullptr;
    for (std::int32_t e = 1; e <= grid().N_TRIEL[1]; ++e)
      if (TriElemList(e, 1).elem == cyl.elem) entry = &TriElemList(e, 1);
    if (!entry) continue;
    const int i0 = entry->iBeg - 1, i1 = entry->iEnd, j0 = entry->jBeg - 1, j1 = entry->jEnd, k0 = entry->kBeg - 1,
              k1 = entry->kEnd;
    const std::int32_t id = tricells().linkId(cyl.elem, 1);
    const std::size_t count = static_cast<std::size_t>(cyl.nx) * cyl.ny * cyl.nz;
    for (auto& f : cyl.fields)
      if (f.size() != count) f.assign(count, 0.0);
    const int ax = cyl.axis - 1, first = (ax + 1) % 3, second = (ax + 2) % 3;
    const double centre[3] = {cyl.xc, cyl.yc, cyl.zc};
    for (int K = 0; K < cyl.nz; ++K)
      for (int J = 0; J < cyl.ny; ++J)
        for (int I = 0; I < cyl.nx; ++I) {
          const double P[3] = {cyl.xs[static_cast<std::size_t>(I)], cyl.ys[static_cast<std::size_t>(J)],
                               cyl.zs[static_cast<std::size_t>(K)]};
          const double d1 = (P[first] - centre[first]) / cyl.semiU, d2 = (P[second] - centre[second]) / cyl.semiV;
          const bool inside = d1 * d1 + d2 * d2 <= 1 + 5 * 2e-14;
          double best[9];
          std::array<int, 3> choice[9];
          for (int s = 0; s < 9; ++s) best[s] = kHuge, choice[s] = {-1, -1, -1};
          for (int k = k0; k <= k1; ++k)
            for (int j = j0; j <= j1; ++j)
              for (int i = i0; i <= i1; ++i) {
                const double D = std::sqrt((P[0] - m.x[i]) * (P[0] - m.x[i]) + (P[1] - m.y[j]) * (P[1] - m.y[j]) +
                                           (P[2] - m.z[k]) * (P[2] - m.z[k]));
                bool own = false, all_fluid = true;
                for (int q = 0; q < 8; ++q) {
                  const std::int32_t w = cell(i + (q & 1), j + ((q >> 1) & 1), k + ((q >> 2) & 1));
                  if (Code_Kind(w) == kCellSolid && Code_Index(w) >= 1 && solids().linkId(Code_Index(w), 1) == id) own = true;
                  if (Code_Kind(w) != kCellFluid) all_fluid = false;
                }
                for (int s = 0; s < 9; ++s) {
                  const bool any = s == 0 || s >= 6;
                  const bool ok = any || (inside ? own : all_fluid);
                  if (ok && D < best[s]) best[s] = D, choice[s] = {i, j, k};
                }
              }
          const std::size_t at = static_cast<std::size_t>(I + cyl.nx * (J + cyl.ny * K));
          for (int f = 0; f < 8; ++f) {
            const std::array<int, 3>& c = choice[f + 1][0] >= 0 ? choice[f + 1] : choice[0];
            double v = c[0] >= 0 ? static_cast<double>(F.f[f](c[0], c[1], c[2])) : 0.0;
            if (std::isnan(v)) v = 0.0;
            if (inside && f >= 1 && f <= 3) v = 0.0;
            cyl.fields[static_cast<std::size_t>(kFieldOf[f])][at] = v;
          }
        }
    // Back onto the block's nodes of the box.
    const std::vector<double>* coords[3] = {&cyl.xs, &cyl.ys, &cyl.zs};
    for (int k = k0; k <= k1; ++k)
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          const double P[3] = {m.x[i], m.y[j], m.z[k]};
          int idx[3];
          bool found = true;
          for (int a = 0; a < 3; ++a) {
            idx[a] = find_interval(*coords[a], P[a]);
            found = found && idx[a] >= 0;
          }
          if (!found) continue;
          const int node[3] = {i - i0, j - j0, k - k0};
          idx[ax] = node[ax];
          const auto& c1 = *coords[first];
          const auto& c2 = *coords[second];
          const double lo1 = c1[static_cast<std::size_t>(idx[first])], up1 = c1[static_cast<std::size_t>(idx[first] + 1)];
          const double lo2 = c2[static_cast<std::size_t>(idx[second])], up2 = c2[static_cast<std::size_t>(idx[second] + 1)];
          const double w[4] = {(up1 - P[first]) * (up2 - P[second]), (P[first] - lo1) * (up2 - P[second]),
                               (up1 - P[first]) * (P[second] - lo2), (P[first] - lo1) * (P[second] - lo2)};
          const double wsum = w[0] + w[1] + w[2] + w[3];
          if (!(std::fabs(wsum) > 0)) continue;
          for (int f = 0; f < 8; ++f) {
            const std::vector<double>& A = cyl.fields[static_cast<std::size_t>(kFieldOf[f])];
            double v = 0;
            for (int q = 0; q < 4; ++q) {
              int p[3] = {idx[0], idx[1], idx[2]};
              p[first] += q & 1;
              p[second] += (q >> 1) & 1;
              p[ax] = std::min(p[ax], (ax == 0 ? cyl.nx : ax == 1 ? cyl.ny : cyl.nz) - 1);
              v += w[q] * A[static_cast<std::size_t>(p[0] + cyl.nx * (p[1] + cyl.ny * p[2]))];
            }
            F.f[f](i, j, k) = static_cast<PoolReal>(v / wsum);
          }
        }
  }
}

}  // namespace solver
