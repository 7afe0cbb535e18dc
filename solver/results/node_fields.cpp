// The node values of one frame: per selected variable the node pass of its own file, then the
// tri-cell corrections and the smoothing inside surfaces that ask for it.
#include <cmath>

#include "elements/element_store.hpp"
#include "elements/zonal_lists.hpp"
#include "results/frame_parts.hpp"
#include "results/node_common.hpp"
#include "results/node_flow.hpp"
#include "results/node_temperature.hpp"
#include "results/result_names.hpp"
#include "results/tri_tables.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The corner number of each node of a tri cell's node box (corners beyond the first two layers
// along its extrusion axis repeat the second layer), -1 outside 0..7.
template <typename Visit>
void walk_tri_box(const TriElem& e, int axis, Visit visit) {
  int b = 0;
  for (int k = e.kBeg - 1; k <= e.kEnd; ++k) {
    if (axis == 3 && k > e.kBeg) b -= 4;
    for (int j = e.jBeg - 1; j <= e.jEnd; ++j) {
      if (axis == 2 && j > e.jBeg) b -= 2;
      for (int i = e.iBeg - 1; i <= e.iEnd; ++i) {
        if (axis == 1 && i > e.iBeg) b -= 1;
        visit(i, j, k, b);
        ++b;
      }
    }
  }
}

int extrusion_axis(std::int32_t n, std::int32_t ib) {
  const std::int32_t code = tricells().orient_TRICELL(n, ib);
  return code >= 1 && code <= 12 ? (code - 1) / 4 + 1 : 0;
}

void tri_corrections() {
  const std::int32_t ib = grid().CurBlock;
  const BlockCodes code = BlockCodes::current();
  const BlockSize n = BlockSize::current();
  const double Tl = task().T_ref;
  ConstPoolView delta = Field(DoubleArray::delta);
  PoolView th = Node_Array(DoubleArray::th);
  PoolView zeroed[5] = {Node_Array(DoubleArray::u), Node_Array(DoubleArray::v), Node_Array(DoubleArray::w), Node_Array(DoubleArray::work_g),
                        Node_Array(DoubleArray::work_z)};
  const TricellStore& t = tricells();
  auto solid = [&](int i, int j, int k) { return Code_Kind(code.cell(i, j, k)) == kCellSolid; };
  for (std::int32_t e = 1; e <= grid().N_TRIEL[ib]; ++e) {
    const TriElem& entry = TriElemList(e, ib);
    const std::int32_t m = entry.elem;
    if (m < 1 || entry.kind != kVolTricell) continue;
    const std::int32_t type = t.type_TRICELL(m, ib);
    if (type == 5 || type == 7) continue;
    const std::int32_t tcode = code.tri(entry.iBeg, entry.jBeg, entry.kBeg);
    const std::int32_t mask = tcode >= 0 && tcode < 54 ? kTriCornerMask[static_cast<std::size_t>(tcode)] : 0;
    const int axis = extrusion_axis(m, ib);
    auto masked = [&](int b) { return b >= 0 && b <= 7 && ((mask >> b) & 1); };
    double sum = 0;
    int count = 0;
    std::vector<char> corner_flag;
    walk_tri_box(entry, axis, [&](int i, int j, int k, int b) {
      bool flag = false;
      if (masked(b)) {
        for (PoolView& a : zeroed) a(i, j, k) = PoolReal(0);
        int found = 0;
        for (int d = 0; d < 8; ++d) {
          const int ci = i + (d & 1), cj = j + ((d >> 1) & 1), ck = k + ((d >> 2) & 1);
          if (solid(ci, cj, ck)) {
            sum += delta(ci, cj, ck) + Tl;
            ++count;
            ++found;
          }
        }
        flag = found > 0;
        if (!flag)
          for (int ck = std::max(k - 1, 1); ck <= std::min(k + 2, n.nk); ++ck)
            for (int cj = std::max(j - 1, 1); cj <= std::min(j + 2, n.nj); ++cj)
              for (int ci = std::max(i - 1, 1); ci <= std::min(i + 2, n.ni); ++ci)
                if (solid(ci, cj, ck)) {
                  sum += delta(ci, cj, ck) + Tl;
                  ++count;
                }
      }
      corner_flag.push_back(flag ? 1 : 0);
    });
    const double mean = count > 0 ? sum / count : delta(entry.iBeg, entry.jBeg, entry.kBeg) + Tl;
    std::size_t at = 0;
    walk_tri_box(entry, axis, [&](int i, int j, int k, int b) {
      if (masked(b) && !corner_flag[at]) th(i, j, k) = static_cast<PoolReal>(mean);
      ++at;
    });
  }
  PoolView p = Node_Array(DoubleArray::work_rb);
  if (grid().N_TRIEL[ib] == 0) return;  // no tri cell: no idTri code to look at
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 1; k <= n.nk - 1; ++k)
    for (int j = 1; j <= n.nj - 1; ++j)
      for (int i = 1; i <= n.ni - 1; ++i) {
        bool any = false, all = true;
        for (int q = 0; q < 8; ++q) {
          const int ci = i + (q & 1), cj = j + ((q >> 1) & 1), ck = k + ((q >> 2) & 1);
          const std::int32_t tc = code.tri(ci, cj, ck);
          any = any || tc != 0;
          const std::int32_t need = kTriCornerMask[static_cast<std::size_t>(20 - q)];
          const bool s = solid(ci, cj, ck) ||
                         (tc > 0 && tc < 54 && (kTriCornerMask[static_cast<std::size_t>(tc)] & need) == need);
          all = all && s;
        }
        if (any && all) p(i, j, k) = PoolReal(0);
      }
}

void smooth_shell(PoolView A, int ilo, int ihi, int jlo, int jhi, int klo, int khi) {
  const int lo[3] = {ilo, jlo, klo}, hi[3] = {ihi, jhi, khi};
  for (int a = 0; a < 3; ++a) {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const int b0 = std::min(b, c), c0 = std::max(b, c);
    for (int side = 0; side < 2; ++side) {
      const int at = side == 0 ? lo[a] : hi[a], out = side == 0 ? -1 : 1;
      for (int u = lo[b0]; u <= hi[b0]; ++u)
        for (int v = lo[c0]; v <= hi[c0]; ++v) {
          int p[3];
          p[a] = at, p[b0] = u, p[c0] = v;
          int q[3] = {p[0], p[1], p[2]};
          q[a] += out;
          double sum = A(q[0], q[1], q[2]);
          int count = 1;
          for (int o : {b0, c0}) {
            for (int s : {-1, 1}) {
              const bool on = s < 0 ? p[o] == lo[o] : p[o] == hi[o];
              if (!on) continue;
              int r[3] = {p[0], p[1], p[2]};
              r[o] += s;
              const double w = A(r[0], r[1], r[2]);
              if (std::isnan(w)) continue;
              sum += w;
              ++count;
            }
          }
          A(p[0], p[1], p[2]) = static_cast<PoolReal>(sum / count);
        }
    }
  }
}

void smooth_surfaces() {
  const std::int32_t ib = grid().CurBlock;
  const BlockSize n = BlockSize::current();
  const std::pair<int, DoubleArray> arrays[] = {
      {1, DoubleArray::work_rb}, {2, DoubleArray::u},      {3, DoubleArray::v},   {4, DoubleArray::w},
      {5, DoubleArray::th},      {6, DoubleArray::work_g}, {7, DoubleArray::work_z}, {8, DoubleArray::q_x},
      {9, DoubleArray::q_y},     {10, DoubleArray::q_z}};
  SurfaceStore& ss = surfaces();
  for (std::size_t s = 1; s <= ss.records.size(); ++s) {
    const SurfaceRecord& r = ss(static_cast<std::int32_t>(s));
    if (r.block_SURFACE != ib || !r.CutFieldCP) continue;
    const int clo[3] = {r.iMin, r.jMin, r.kMin}, chi[3] = {r.iMax, r.jMax, r.kMax};
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
      lo[a] = clo[a] == 1 ? 1 : clo[a] - 1;
      hi[a] = chi[a] == n.n(a) ? chi[a] - 1 : chi[a];
    }
    for (int step = 1; step <= 1000; ++step) {
      int l[3], h[3];
      bool empty = false;
      for (int a = 0; a < 3; ++a) {
        l[a] = lo[a] + step - 1;
        h[a] = hi[a] - step + 1;
        empty = empty || h[a] < l[a];
      }
      if (empty) break;
      for (const auto& [flag, array] : arrays)
        if (Plot_Flag(flag)) smooth_shell(Field(array), l[0], h[0], l[1], h[1], l[2], h[2]);
    }
  }
}

}  // namespace

void Fill_ZonalGhosts(DoubleArray a) {
  const GridBlock& g = grid();
  const std::int32_t ib = g.CurBlock;
  if (g.NBlocks < 2) return;
  const auto& lists = zonal().ZonalIfaces;
  if (!lists.contains(ib)) return;
  const ZonalIfaceList& list = lists[ib];
  PoolView own = Field(a, ib);
  for (std::int32_t f = 1; f <= list.nFaces && f <= static_cast<std::int32_t>(list.faces.size()); ++f) {
    const ZonalFace& z = list.face(f);
    if ((z.flags & 1) != 0 || Code_Kind(z.nbCellCode) == kCellGhost || z.count < 1) continue;
    double sum = 0;
    for (std::int32_t c = z.first; c < z.first + z.count && c <= static_cast<std::int32_t>(list.conns.size()); ++c) {
      const ZonalConn& n = list.conn(c);
      if (n.nb < 1 || n.nb > g.NBlocks) continue;
      sum += n.weight * Field(a, n.nb)(n.i, n.j, n.k);
    }
    int p[3] = {z.i, z.j, z.k};
    p[Axis_Of_Code(z.axisCode) - 1] -= z.side;  // the ghost cell beyond the interface
    own(p[0], p[1], p[2]) = static_cast<PoolReal>(sum);
  }
}

void Calc_NodeFields() {
  const bool several = grid().NBlocks >= 2;
  if (Plot_Flag(1)) Calc_NodePressure(Field(DoubleArray::p), Node_Array(DoubleArray::work_rb));
  const DoubleArray comps[3] = {DoubleArray::u, DoubleArray::v, DoubleArray::w};
  const DoubleArray saved[3] = {DoubleArray::delta_u, DoubleArray::delta_v, DoubleArray::delta_w};
  for (int c = 0; c < 3; ++c)
    if (Plot_Flag(2 + c)) Calc_NodeVel(c, Node_Array(comps[c]), Field(saved[c]));
  if (Plot_Flag(2) || Plot_Flag(3) || Plot_Flag(4)) {
    Set_NodeVelPlateFan(Node_Array(DoubleArray::u), Node_Array(DoubleArray::v), Node_Array(DoubleArray::w), Field(DoubleArray::delta_u),
                        Field(DoubleArray::delta_v), Field(DoubleArray::delta_w));
    if (several) Zero_NodeVelIface(Node_Array(DoubleArray::u), Node_Array(DoubleArray::v), Node_Array(DoubleArray::w));
  }
  if (Plot_Flag(5)) {
    if (several) Fill_ZonalGhosts(DoubleArray::delta);
    Calc_NodeTemp(Node_Array(DoubleArray::th), Field(DoubleArray::delta));
  }
  if (Plot_Flag(6)) Calc_NodeTurbulence(false, Node_Array(DoubleArray::work_g));
  if (Plot_Flag(7)) Calc_NodeTurbulence(true, Node_Array(DoubleArray::work_z));
  const DoubleArray flux[3] = {DoubleArray::q_x, DoubleArray::q_y, DoubleArray::q_z};
  for (int c = 0; c < 3; ++c)
    if (Plot_Flag(8 + c))
      Calc_NodeHeatFlux(c, Field(DoubleArray::rho), Node_Array(flux[c]), Node_Array(DoubleArray::work_r), Field(saved[c]));
  tri_corrections();
  smooth_surfaces();
}

}  // namespace solver
