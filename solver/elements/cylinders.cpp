#include "elements/cylinders.hpp"

#include <algorithm>
#include <cmath>

#include "elements/composite_flags.hpp"
#include "elements/element_lists.hpp"
#include "elements/heat_sources.hpp"
#include "elements/solids.hpp"
#include "elements/table_lookup.hpp"
#include "elements/triangles.hpp"
#include "state/grid_block.hpp"
#include "state/kind_allocator.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

CylinderStore cylinder_store;
constexpr std::int32_t kCylinderType = 5;
constexpr double kPiEightDecimals = 3.14159265;

void build_grid(CylinderGrid& cg, std::int32_t c) {
  const std::int32_t ib = 1;
  const TriElem& box = TriElemList(c, ib);  // triangular cells take list entries in slot order
  const std::int32_t i1 = box.iBeg, i2 = box.iEnd, j1 = box.jBeg, j2 = box.jEnd, k1 = box.kBeg, k2 = box.kEnd;
  cg.axis = tricells().id_TRICELL(c, ib) + 1;
  cg.elem = c;
  const int axis = cg.axis == 1 ? 0 : cg.axis == 2 ? 1 : 2;
  const std::array<long, 3> cells{i2 - i1 + 1, j2 - j1 + 1, k2 - k1 + 1};
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  const long A = cells[u] * cells[v];
  cg.nSeg = Cylinder_Segments(A);
  cg.nPieces = 6 * (cg.nSeg / 4) - 2;
  const std::int32_t n = cg.nSeg / 2, M = n + 1, q = cg.nSeg / 4, C = q + 1;
  std::array<std::int32_t, 3> nodes{M, M, M};
  nodes[axis] = static_cast<std::int32_t>(cells[axis] + 1);
  cg.nx = nodes[0], cg.ny = nodes[1], cg.nz = nodes[2];

  const long total = static_cast<long>(cg.nx) * cg.ny * cg.nz;
  const auto bytes = Checked_ByteCount(std::array<long, 2>{total + cg.nx + cg.ny + cg.nz + 7L * cg.nPieces, 11L},
                                       sizeof(double));
  if (!bytes) throw StoreAllocationFailure();
  Reserve_StoreMemory(*bytes);
  cg.pieces.assign(static_cast<std::size_t>(cg.nPieces), CylinderPiece{});
  std::array<std::vector<double>*, 3> coords{&cg.xs, &cg.ys, &cg.zs};
  for (int a = 0; a < 3; ++a) coords[a]->assign(static_cast<std::size_t>(nodes[a]), 0.0);
  for (auto& f : cg.fields) f.assign(static_cast<std::size_t>(total), 0.0);

  const BlockMetrics& m = grid().metrics[ib];
  const std::array<const OffsetVector<double>*, 3> faces{&m.x, &m.y, &m.z};
  const std::array<long, 3> first{i1, j1, k1}, last{i2, j2, k2};
  std::array<double, 3> lo{}, hi{};
  for (int a = 0; a < 3; ++a) {
    lo[a] = (*faces[a])[first[a] - 1];
    hi[a] = (*faces[a])[last[a]];
  }
  cg.semiU = (hi[u] - lo[u]) * 0.5;
  cg.semiV = (hi[v] - lo[v]) * 0.5;
  std::array<double*, 3> centre{&cg.xc, &cg.yc, &cg.zc};
  *centre[u] = (lo[u] + hi[u]) * 0.5;
  *centre[v] = (lo[v] + hi[v]) * 0.5;

  for (std::int32_t node = 1; node <= nodes[axis]; ++node)
    (*coords[axis])[node - 1] = (*faces[axis])[first[axis] - 2 + node];
  for (int a : {u, v}) {
    const double semi = a == u ? cg.semiU : cg.semiV;
    std::vector<double>& c = *coords[a];
    c[0] = lo[a];
    c[M - 1] = hi[a];
    for (std::int32_t node = 2; node <= n; ++node)
      c[node - 1] = lo[a] + semi * (1.0 - std::cos((node - 1) * kPiEightDecimals / n));
  }

  // Pieces as (u range, v range, shape); every piece spans the whole axis.
  auto put = [&](std::int32_t index, std::int32_t uLo, std::int32_t uHi, std::int32_t vLo, std::int32_t vHi,
                 std::int32_t shape) {
    std::array<std::int32_t, 3> low{}, high{};
    low[axis] = 1;
    high[axis] = nodes[axis];
    low[u] = uLo, high[u] = uHi, low[v] = vLo, high[v] = vHi;
    cg.pieces[index - 1] = {low[0], high[0], low[1], high[1], low[2], high[2], shape};
  };
  put(1, C - 1, C, M - 1, M, 2);
  put(2, C, C + 1, M - 1, M, 1);
  put(3, C - 1, C, 1, 2, 4);
  put(4, C, C + 1, 1, 2, 3);
  for (std::int32_t l = 0; l <= q - 2; ++l) {
    const std::int32_t b = 5 + 6 * l;
    put(b, C - l - 2, C - l - 1, M - l - 2, M - l - 1, 2);
    put(b + 1, C + l + 1, C + l + 2, M - l - 2, M - l - 1, 1);
    put(b + 2, C - l - 2, C - l - 1, l + 2, l + 3, 4);
    put(b + 3, C + l + 1, C + l + 2, l + 2, l + 3, 3);
    put(b + 4, C - l - 1, C + l + 1, M - l - 2, M - l - 1, 0);
    put(b + 5, C - l - 1, C + l + 1, l + 2, l + 3, 0);
  }
  std::fill(cg.fields[4].begin(), cg.fields[4].end(), task().T_level);
}

}  // namespace

CylinderStore& cylinders() { return cylinder_store; }

std::int32_t Cylinder_Segments(long A) {
  if (A <= 25) return 8;
  if (A <= 49) return 12;
  if (A <= 81) return 16;
  if (A <= 121) return 20;
  return 24;
}

void Build_Cylinders() {
  if (Current_Block() != 1) return;
  const std::int32_t ib = 1;
  GridBlock& g = grid();
  const std::int32_t N = g.N_TRICELL[ib];
  TricellStore& t = tricells();
  cylinder_store = CylinderStore{};
  if (N < 1) return;
  std::int32_t count = 0;
  for (std::int32_t c = 1; c <= N; ++c) {
    if (t.type_TRICELL(c, ib) != kCylinderType) continue;
    ++count;
    const std::int32_t key = t.linkId(c, ib);
    Flag_CompositeParts(solids().linkId, solids().inComposite, g.N_SOLID[ib], ib, key);
    Flag_CompositeParts(heat_sources().linkId, heat_sources().inComposite, g.N_HSRC[ib], ib, key);
    for (std::int32_t other = 1; other <= N; ++other) {
      if (t.type_TRICELL(other, ib) == kCylinderType || t.linkId(other, ib) != key || t.inComposite(other, ib))
        continue;
      t.inComposite(other, ib) = true;
      ++g.NInComposite[ib];
    }
  }
  cylinder_store.NCylinders = count;
  if (count == 0) return;
  try {
    cylinder_store.CylinderGrids.resize(static_cast<std::size_t>(count));
    std::int32_t k = 0;
    for (std::int32_t c = 1; c <= N; ++c)
      if (t.type_TRICELL(c, ib) == kCylinderType) build_grid(cylinder_store.CylinderGrids[k++], c);
  } catch (const StoreAllocationFailure&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  } catch (const std::bad_alloc&) {
    Stop_StoreAllocation(RamStop::ErrorStop42);
  }
}

}  // namespace solver
