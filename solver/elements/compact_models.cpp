#include "elements/compact_models.hpp"

#include <array>
#include <cstdlib>
#include <utility>

#include "state/grid_block.hpp"

namespace solver {
namespace {

DelphiStore delphi_store;

constexpr std::int32_t kDelphiNodes = 6;

struct Interval {
  double lo = 0, hi = 0;
};

Box box_of(const std::array<Interval, 3>& axes) {
  return {axes[0].lo, axes[0].hi, axes[1].lo, axes[1].hi, axes[2].lo, axes[2].hi};
}

}  // namespace

DelphiStore& delphi() { return delphi_store; }

void AllocateDelphi() {
  // Every slot starts empty (no nodes, no resistances); the reader creates a record's arrays.
  Allocate_Kind(delphi_store, "Sbr AllocateDelphi", Kind_Sizes(grid().MaxN_DELPHI), RamStop::Plain);
}

double Delphi_AddFlux(std::int32_t ib, std::int32_t n, std::int32_t dir, std::int32_t i, std::int32_t j,
                      std::int32_t k, double a1, double a2, double a3) {
  DelphiRecord& rec = delphi_store(n, ib);
  const std::int32_t side = dir < 0 ? 1 : 2;
  const std::int32_t axis = std::abs(dir);
  StoreArray<double, 4>& face = axis == 1 ? rec.faceX_DELPHI : axis == 2 ? rec.faceY_DELPHI : rec.faceZ_DELPHI;
  const std::int32_t p = axis == 1 ? j : axis == 2 ? k : i;
  const std::int32_t q = axis == 1 ? k : axis == 2 ? i : j;
  face(side, p, q, 1) += a1;
  face(side, p, q, 2) += a2;
  face(side, p, q, 3) += a3;
  return face(side, p, q, 1);
}

void Delphi_CreateArrays(DelphiRecord& rec) {
  try {
    const long nodes = kDelphiNodes;
    rec.nNodes_DELPHI = kDelphiNodes;
    rec.G_DELPHI.create({nodes, nodes}, 0.0);
    rec.qTbl_DELPHI.create({static_cast<long>(rec.npq_DELPHI), 2L}, 0.0);
    const long ni = rec.i2_DELPHI - rec.i1_DELPHI + 1, nj = rec.j2_DELPHI - rec.j1_DELPHI + 1,
               nk = rec.k2_DELPHI - rec.k1_DELPHI + 1;
    rec.faceX_DELPHI.create({1L, rec.j1_DELPHI, rec.k1_DELPHI, 1L}, {2L, nj, nk, 3L}, 0.0);
    rec.faceY_DELPHI.create({1L, rec.k1_DELPHI, rec.i1_DELPHI, 1L}, {2L, nk, ni, 3L}, 0.0);
    rec.faceZ_DELPHI.create({1L, rec.i1_DELPHI, rec.j1_DELPHI, 1L}, {2L, ni, nj, 3L}, 0.0);
    const auto bytes = Checked_ByteCount(std::array<long, 1>{3 * nodes + rec.nRes_DELPHI + nodes * 4}, 64);
    Reserve_StoreMemory(bytes.value_or(0));
    rec.rhs_DELPHI.assign(nodes, 0.0);
    rec.work1_DELPHI.assign(nodes, 0.0);
    rec.work2_DELPHI.assign(nodes, 0.0);
    rec.nodes_DELPHI.assign(nodes, DelphiNode{});
    rec.res_DELPHI.assign(rec.nRes_DELPHI > 0 ? rec.nRes_DELPHI : 0, DelphiRes{});
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  }
}

void Delphi_BuildNodes(DelphiRecord& rec, std::int32_t ib) {
  const BlockMetrics& m = grid().metrics[ib];
  // Package faces on every axis, and the two third-points.
  const std::array<Interval, 3> whole{Interval{m.x[rec.i1_DELPHI - 1], m.x[rec.i2_DELPHI]},
                                      Interval{m.y[rec.j1_DELPHI - 1], m.y[rec.j2_DELPHI]},
                                      Interval{m.z[rec.k1_DELPHI - 1], m.z[rec.k2_DELPHI]}};
  std::array<double, 3> t1{}, t2{};
  for (int a = 0; a < 3; ++a) {
    t1[a] = (2 * whole[a].lo + whole[a].hi) / 3;
    t2[a] = (whole[a].lo + 2 * whole[a].hi) / 3;
  }
  const int d = std::abs(rec.dir_DELPHI) - 1;  // 0, 1, 2
  if (d < 0 || d > 2) return;                  // the reader refuses such an axis
  const int u = (d + 1) % 3, v = (d + 2) % 3;
  const std::array<Interval, 3> slabs{Interval{whole[d].lo, t1[d]}, Interval{t1[d], t2[d]},
                                      Interval{t2[d], whole[d].hi}};

  auto make = [&](Interval along, Interval iu, Interval iv) {
    std::array<Interval, 3> axes{};
    axes[d] = along;
    axes[u] = iu;
    axes[v] = iv;
    return box_of(axes);
  };
  auto ring = [&](Interval along) {
    const Interval uAll = whole[u], vAll = whole[v];
    return std::vector<Box>{make(along, uAll, {vAll.lo, t1[v]}), make(along, uAll, {t2[v], vAll.hi}),
                            make(along, {uAll.lo, t1[u]}, {t1[v], t2[v]}),
                            make(along, {t2[u], uAll.hi}, {t1[v], t2[v]})};
  };
  auto inner = [&](Interval along) {
    return std::vector<Box>{make(along, {t1[u], t2[u]}, {t1[v], t2[v]})};
  };

  static constexpr const char* kNames[kDelphiNodes] = {"Bottom Outer", "Bottom Inner", "Package Side",
                                                       "Junction",     "Top Outer",    "Top Inner"};
  if (rec.nodes_DELPHI.size() < static_cast<std::size_t>(kDelphiNodes)) rec.nodes_DELPHI.resize(kDelphiNodes);
  for (int node = 0; node < kDelphiNodes; ++node) {
    DelphiNode& out = rec.nodes_DELPHI[node];
    out.name = kNames[node];
    out.boxes = node % 2 == 0 ? ring(slabs[node / 2]) : inner(slabs[node / 2]);
    out.nBoxes = static_cast<std::int32_t>(out.boxes.size());
  }
  if (rec.dir_DELPHI < 0) {
    std::swap(rec.nodes_DELPHI[0], rec.nodes_DELPHI[4]);
    std::swap(rec.nodes_DELPHI[1], rec.nodes_DELPHI[5]);
  }
  rec.nNodes_DELPHI = kDelphiNodes;
  rec.junction_DELPHI = 4;
}

}  // namespace solver
