#include "heat/compact_models.hpp"

#include <array>
#include <string>
#include <string_view>

#include "core/numeric_constants.hpp"
#include "elements/box.hpp"
#include "elements/compact_models.hpp"
#include "heat/network_cholesky.hpp"
#include "marking/wall_table.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"

namespace solver::heat {
namespace {

// One boundary face of a package cell (the table of the six sides in order).
struct PackageFace {
  int d = 1;           // axis
  double q = 0.0;      // plane coordinate
  int oi = 0, oj = 0, ok = 0;  // the outer cell
  double c1 = 0, c2 = 0, c3 = 0;  // face terms the kernels stored
  int wall = 0;        // wall-table face number of the package cell
  double area = 0.0;
};

// Calls f(face) for each boundary face of package cell (i, j, k), low x first.
template <typename F>
void for_faces(DelphiRecord& r, const BlockMetrics& m, int i, int j, int k, F f) {
  auto term = [](StoreArray<double, 4>& a, int side, int p, int q, int t) { return a(side, p, q, t); };
  if (i == r.i1_DELPHI)
    f(PackageFace{1, m.x[i - 1], i - 1, j, k, term(r.faceX_DELPHI, 1, j, k, 1), term(r.faceX_DELPHI, 1, j, k, 2),
                  term(r.faceX_DELPHI, 1, j, k, 3), 0, m.dy[j] * m.dz[k]});
  if (i == r.i2_DELPHI)
    f(PackageFace{1, m.x[i], i + 1, j, k, term(r.faceX_DELPHI, 2, j, k, 1), term(r.faceX_DELPHI, 2, j, k, 2),
                  term(r.faceX_DELPHI, 2, j, k, 3), 1, m.dy[j] * m.dz[k]});
  if (j == r.j1_DELPHI)
    f(PackageFace{2, m.y[j - 1], i, j - 1, k, term(r.faceY_DELPHI, 1, k, i, 1), term(r.faceY_DELPHI, 1, k, i, 2),
                  term(r.faceY_DELPHI, 1, k, i, 3), 2, m.dz[k] * m.dx[i]});
  if (j == r.j2_DELPHI)
    f(PackageFace{2, m.y[j], i, j + 1, k, term(r.faceY_DELPHI, 2, k, i, 1), term(r.faceY_DELPHI, 2, k, i, 2),
                  term(r.faceY_DELPHI, 2, k, i, 3), 3, m.dz[k] * m.dx[i]});
  if (k == r.k1_DELPHI)
    f(PackageFace{3, m.z[k - 1], i, j, k - 1, term(r.faceZ_DELPHI, 1, i, j, 1), term(r.faceZ_DELPHI, 1, i, j, 2),
                  term(r.faceZ_DELPHI, 1, i, j, 3), 4, m.dx[i] * m.dy[j]});
  if (k == r.k2_DELPHI)
    f(PackageFace{3, m.z[k], i, j, k + 1, term(r.faceZ_DELPHI, 2, i, j, 1), term(r.faceZ_DELPHI, 2, i, j, 2),
                  term(r.faceZ_DELPHI, 2, i, j, 3), 5, m.dx[i] * m.dy[j]});
}

template <typename F>
void for_cells(const DelphiRecord& r, F f) {
  for (int k = r.k1_DELPHI; k <= r.k2_DELPHI; ++k)
    for (int j = r.j1_DELPHI; j <= r.j2_DELPHI; ++j)
      for (int i = r.i1_DELPHI; i <= r.i2_DELPHI; ++i) f(i, j, k);
}

// The node boxes of node s as seen from a face: calls f(overlap area, extent along d).
template <typename F>
void for_node_boxes(const DelphiRecord& r, int s, const Box& C, const PackageFace& pf, F f) {
  for (const Box& B : r.nodes_DELPHI[static_cast<std::size_t>(s - 1)].boxes)
    f(Box_OverlapArea(C, B, pf.d, pf.q), Box_Size(B, pf.d));
}

void setup(DelphiRecord& r, std::int32_t ib, std::string_view name) {
  const BlockMetrics& m = grid().metrics[ib];
  const int N = r.nNodes_DELPHI;
  std::vector<double>& area = r.work1_DELPHI;
  std::vector<double>& flow = r.work2_DELPHI;
  std::fill(area.begin(), area.end(), 0.0);
  std::fill(flow.begin(), flow.end(), 0.0);
  for (int a = 1; a <= N; ++a)
    for (int b = 1; b <= N; ++b) r.G_DELPHI(a, b) = 0.0;
  for_cells(r, [&](int i, int j, int k) {
    Box C;
    Cell_Box(C, ib, i, j, k);
    for_faces(r, m, i, j, k, [&](const PackageFace& pf) {
      if (pf.c1 < TinyReal) return;
      for (int s = 1; s <= N; ++s)
        for_node_boxes(r, s, C, pf, [&](double a, double) {
          if (a > TinyReal) area[static_cast<std::size_t>(s - 1)] += a;
        });
    });
  });
  area[static_cast<std::size_t>(r.junction_DELPHI - 1)] = 0.0;  // the junction is never exposed
  for_cells(r, [&](int i, int j, int k) {
    Box C;
    Cell_Box(C, ib, i, j, k);
    for_faces(r, m, i, j, k, [&](const PackageFace& pf) {
      for (int s = 1; s <= N; ++s) {
        if (area[static_cast<std::size_t>(s - 1)] < TinyReal) continue;
        for_node_boxes(r, s, C, pf, [&](double a, double e) {
          if (a > TinyReal) r.G_DELPHI(s, s) += pf.c1 * a * e;
        });
      }
    });
  });
  for (const DelphiRes& res : r.res_DELPHI) {
    const double g = 1.0 / res.R;
    r.G_DELPHI(res.nodeA, res.nodeA) += g;
    r.G_DELPHI(res.nodeA, res.nodeB) -= g;
    r.G_DELPHI(res.nodeB, res.nodeB) += g;
    r.G_DELPHI(res.nodeB, res.nodeA) -= g;
  }
  Network_Factor(r.G_DELPHI.data(), N, name);
  r.setup_DELPHI = false;
}

}  // namespace

void Clear_DelphiFaces() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  for (std::int32_t n = 1; n <= g.N_DELPHI[ib]; ++n) {
    DelphiRecord& r = delphi()(n, ib);
    for (StoreArray<double, 4>* a : {&r.faceX_DELPHI, &r.faceY_DELPHI, &r.faceZ_DELPHI})
      if (a->exists()) std::fill_n(a->data(), a->size(), 0.0);
  }
}

void Assemble_Delphi() {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (g.N_DELPHI[ib] < 1) return;
  const BlockMetrics& m = g.metrics[ib];
  const PoolView th = Field(DoubleArray::th), aph = Field(DoubleArray::aph), rhs = Field(DoubleArray::RHS_bb);
  for (std::int32_t n = 1; n <= g.N_DELPHI[ib]; ++n) {
    DelphiRecord& r = delphi()(n, ib);
    const std::string_view name = r.name_DELPHI.trimmed();
    const int N = r.nNodes_DELPHI;
    // A resistance must join two of the model's nodes.
    for (const DelphiRes& res : r.res_DELPHI)
      if (res.nodeA < 1 || res.nodeA > N || res.nodeB < 1 || res.nodeB > N) {
        double nothing = 0.0;
        Network_Factor(&nothing, 0, std::string(name) + " (a resistance names a node outside 1.." + std::to_string(N) + ")");
      }
    if (r.setup_DELPHI) setup(r, ib, name);
    std::vector<double>& T = r.rhs_DELPHI;
    const std::vector<double>& area = r.work1_DELPHI;
    std::vector<double>& flow = r.work2_DELPHI;
    std::fill(T.begin(), T.end(), 0.0);
    T[static_cast<std::size_t>(r.junction_DELPHI - 1)] += r.power_DELPHI;
    for_cells(r, [&](int i, int j, int k) {
      Box C;
      Cell_Box(C, ib, i, j, k);
      for_faces(r, m, i, j, k, [&](const PackageFace& pf) {
        const double v = pf.c3 - pf.c2 * th(pf.oi, pf.oj, pf.ok);
        for (int s = 1; s <= N; ++s) {
          if (area[static_cast<std::size_t>(s - 1)] < TinyReal) continue;
          for_node_boxes(r, s, C, pf, [&](double a, double e) {
            if (a > TinyReal) T[static_cast<std::size_t>(s - 1)] += v * a * e;
          });
        }
      });
    });
    Network_Solve(r.G_DELPHI.data(), N, T.data(), name);
    std::array<double, 6> F{};
    for (const DelphiRes& res : r.res_DELPHI) {
      const double f = (T[static_cast<std::size_t>(res.nodeA - 1)] - T[static_cast<std::size_t>(res.nodeB - 1)]) / res.R;
      F[static_cast<std::size_t>(res.nodeA - 1)] += f;
      F[static_cast<std::size_t>(res.nodeB - 1)] -= f;
    }
    for (int s = 0; s < N; ++s) flow[static_cast<std::size_t>(s)] += 0.1 * (F[static_cast<std::size_t>(s)] - flow[static_cast<std::size_t>(s)]);
    for_cells(r, [&](int i, int j, int k) {
      Box C;
      Cell_Box(C, ib, i, j, k);
      double sum = 0.0;
      for (int s = 1; s <= N; ++s)
        for (const Box& B : r.nodes_DELPHI[static_cast<std::size_t>(s - 1)].boxes)
          sum += Box_Overlap(C, B) * T[static_cast<std::size_t>(s - 1)];
      const double Tc = sum / (m.dx[i] * m.dy[j] * m.dz[k]);
      th(i, j, k) = static_cast<PoolReal>(Tc);
      aph(i, j, k) = 1;
      rhs(i, j, k) = static_cast<PoolReal>(Tc);
      for_faces(r, m, i, j, k, [&](const PackageFace& pf) {
        const double Qw = Get_WallFlux(i, j, k, pf.wall, ib) * pf.area;
        if (pf.c1 < TinyReal) return;
        const double Vo = m.dx[pf.oi] * m.dy[pf.oj] * m.dz[pf.ok];
        double add = Qw / Vo;
        for (int s = 1; s <= N; ++s) {
          if (area[static_cast<std::size_t>(s - 1)] < TinyReal) continue;
          for_node_boxes(r, s, C, pf, [&](double a, double) {
            add -= a * flow[static_cast<std::size_t>(s - 1)] / area[static_cast<std::size_t>(s - 1)] / Vo;
          });
        }
        rhs(pf.oi, pf.oj, pf.ok) = static_cast<PoolReal>(double(rhs(pf.oi, pf.oj, pf.ok)) + add);
      });
    });
  }
}

}  // namespace solver::heat
