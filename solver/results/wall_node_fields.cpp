// Two-sided wall node fields of a frame: the heat transfer coefficient (dd_u side A, dd_v side
// B) and y+ (dd_w side A, RHS_bb side B) at every node of the current block, side A the side of
// the lower cell index, from the per-cell wall values of the fluid cells that touch walls.
#include <algorithm>
#include <cassert>

#include "results/frame_parts.hpp"
#include "results/node_common.hpp"

namespace solver {
namespace {

enum class FaceClass { None, TwoSided, FluidBelow, FluidAbove };

struct WallFields {
  BlockCodes code = BlockCodes::current();
  BlockSize n = BlockSize::current();
  ConstPoolView h[3] = {Field(DoubleArray::bwh), Field(DoubleArray::bsh), Field(DoubleArray::buh)};
  ConstPoolView yp[3] = {Field(DoubleArray::stressX), Field(DoubleArray::stressY), Field(DoubleArray::stressZ)};

  std::int32_t cell_kind(const std::array<int, 3>& p) const { return Code_Kind(code.cell(p[0], p[1], p[2])); }

  // A face from the codes of its lower cell, its upper cell and its own.
  static FaceClass classify(std::int32_t low, std::int32_t high, std::int32_t face) {
    const std::int32_t kl = Code_Kind(low), kh = Code_Kind(high);
    const std::int32_t fk = Code_Kind(face);
    const bool body_l = kl == kCellSolid || kl == kCellPorous, body_h = kh == kCellSolid || kh == kCellPorous;
    if ((fk == kFacePerf || fk == kFacePlate) && kl == kCellFluid && kh == kCellFluid) return FaceClass::TwoSided;
    if (kl == kCellFluid && body_h) return FaceClass::FluidBelow;
    if (kh == kCellFluid && body_l) return FaceClass::FluidAbove;
    return FaceClass::None;
  }

  // The four faces of direction a through node (i, j, k): lower and upper cells.
  template <typename Visit>
  void faces(int a, int i, int j, int k, Visit visit) const {
    const int b = (a + 1) % 3, c = (a + 2) % 3;
    const int node[3] = {i, j, k};
    for (int db = 0; db <= 1; ++db)
      for (int dc = 0; dc <= 1; ++dc) {
        std::array<int, 3> L{}, H{};
        L[static_cast<std::size_t>(a)] = node[a];
        H[static_cast<std::size_t>(a)] = node[a] + 1;
        L[static_cast<std::size_t>(b)] = H[static_cast<std::size_t>(b)] = node[b] + db;
        L[static_cast<std::size_t>(c)] = H[static_cast<std::size_t>(c)] = node[c] + dc;
        visit(L, H);
      }
  }

  // The nodes inside the block: the heat transfer coefficient of both sides and y+ of both
  // sides in one visit of the four faces of each direction through the node, each face classed
  // once and reached by its offset (the same for the codes and the wall values).
  void interior(PoolView A, PoolView B, PoolView YA, PoolView YB) const {
    const BlockSteps steps(code.cell);
    for ([[maybe_unused]] const ConstPoolView& v : {h[0], h[1], h[2], yp[0], yp[1], yp[2], ConstPoolView(A),
                                                    ConstPoolView(B), ConstPoolView(YA), ConstPoolView(YB)})
      assert(v.same_shape(n.ni, n.nj, n.nk));
    const std::int32_t* const cell = code.cell.data();
    const std::int32_t* const face[3] = {code.face_data(0), code.face_data(1), code.face_data(2)};
    const PoolReal* const hv[3] = {h[0].data(), h[1].data(), h[2].data()};
    const PoolReal* const yv[3] = {yp[0].data(), yp[1].data(), yp[2].data()};
    // Offsets of the four faces of direction a through a node, (b, c) = (0, 0), (0, 1), (1, 0), (1, 1).
    std::ptrdiff_t quad[3][4];
    for (int a = 0; a < 3; ++a) {
      const std::ptrdiff_t sb = steps.s[(a + 1) % 3], sc = steps.s[(a + 2) % 3];
      quad[a][0] = 0, quad[a][1] = sc, quad[a][2] = sb, quad[a][3] = sb + sc;
    }
    PoolReal* const outA = A.data();
    PoolReal* const outB = B.data();
    PoolReal* const outYA = YA.data();
    PoolReal* const outYB = YB.data();
#pragma omp parallel for schedule(static) if (Parallel_Block())
    for (int k = 1; k <= n.nk - 1; ++k)
      for (int j = 1; j <= n.nj - 1; ++j)
        for (int i = 1; i <= n.ni - 1; ++i) {
          const std::ptrdiff_t at = i + steps.s[1] * j + steps.s[2] * k;
          const int node[3] = {i, j, k};
          double SA = 0, SB = 0, S1 = 0;
          int count = 0;
          double bestA = 0, bestB = 0;
          for (int a = 0; a < 3; ++a) {
            const std::ptrdiff_t up = steps.s[a];
            const PoolReal* const ha = hv[a];
            const PoolReal* const ya = yv[a];
            double sumA = 0, sumB = 0;
            for (const std::ptrdiff_t d : quad[a]) {
              const std::ptrdiff_t L = at + d, H = L + up;
              switch (classify(cell[L], cell[H], face[a][L])) {
                case FaceClass::TwoSided:
                  SA += ha[L], SB += ha[H], ++count;
                  sumA += ya[L], sumB += ya[H];
                  break;
                case FaceClass::FluidBelow:
                  S1 += ha[L], ++count;
                  sumA += ya[L], sumB += ya[L];
                  break;
                case FaceClass::FluidAbove:
                  S1 += ha[H], ++count;
                  sumA += ya[H], sumB += ya[H];
                  break;
                case FaceClass::None: break;
              }
            }
            // y+ leaves out the direction whose node is the first inside one.
            if (node[a] == 1) continue;
            bestA = std::max(bestA, 0.25 * sumA);
            bestB = std::max(bestB, 0.25 * sumB);
          }
          outA[at] = static_cast<PoolReal>(count ? (SA + S1) / count : 0.0);
          outB[at] = static_cast<PoolReal>(count ? (SB + S1) / count : 0.0);
          outYA[at] = static_cast<PoolReal>(bestA);
          outYB[at] = static_cast<PoolReal>(bestB);
        }
  }

  // The heat transfer coefficient at the block's boundary nodes.
  void htc_boundary(PoolView A, PoolView B) const {
    for (int a = 0; a < 3; ++a) {
      const int b = (a + 1) % 3, c = (a + 2) % 3;
      const int Na = n.n(a), Nb = n.n(b), Nc = n.n(c);
      for (int high = 0; high <= 1; ++high) {
        const int plane = high ? Na : 0, layer = high ? Na : 1, inward = high ? Na - 1 : 1;
        std::array<int, 3> first{};
        first[static_cast<std::size_t>(a)] = plane;
        first[static_cast<std::size_t>(b)] = first[static_cast<std::size_t>(c)] = 1;
        const bool symmetric = Code_Kind(code.face(a, first[0], first[1], first[2])) == kFaceSymm;
        for (int vb = 0; vb <= Nb; ++vb)
          for (int vc = 0; vc <= Nc; ++vc) {
            std::array<int, 3> p{};
            p[static_cast<std::size_t>(a)] = plane;
            p[static_cast<std::size_t>(b)] = vb;
            p[static_cast<std::size_t>(c)] = vc;
            if (symmetric) {
              std::array<int, 3> q = p;
              q[static_cast<std::size_t>(a)] = inward;
              A(p[0], p[1], p[2]) = A(q[0], q[1], q[2]);
              B(p[0], p[1], p[2]) = B(q[0], q[1], q[2]);
              continue;
            }
            double sum = 0;
            int count = 0;
            bool zero = false;
            for (int cb = std::max(vb, 1); cb <= std::min(vb + 1, Nb); ++cb)
              for (int cc = std::max(vc, 1); cc <= std::min(vc + 1, Nc); ++cc) {
                std::array<int, 3> cell{}, face{};
                cell[static_cast<std::size_t>(a)] = layer;
                face[static_cast<std::size_t>(a)] = plane;
                cell[static_cast<std::size_t>(b)] = face[static_cast<std::size_t>(b)] = cb;
                cell[static_cast<std::size_t>(c)] = face[static_cast<std::size_t>(c)] = cc;
                const std::int32_t fk = Code_Kind(code.face(a, face[0], face[1], face[2]));
                const std::int32_t ck = cell_kind(cell);
                if (fk == kFaceFan || fk == kFaceOpen || ck == kCellSolid || ck == kCellPorous) zero = true;
                sum += h[a](cell[0], cell[1], cell[2]);
                ++count;
              }
            const double v = zero || count == 0 ? 0.0 : sum / count;
            A(p[0], p[1], p[2]) = B(p[0], p[1], p[2]) = static_cast<PoolReal>(v);
          }
      }
    }
  }

  // y+ at a boundary node, the same on both sides: the wall values of the first cell layer
  // inside its first boundary plane.
  double boundary_yplus(int i, int j, int k) const {
    const int node[3] = {i, j, k};
    for (int a = 0; a < 3; ++a) {
      if (node[a] != 0 && node[a] != n.n(a)) continue;
      const int layer = node[a] == 0 ? 1 : n.n(a);
      double sum = 0;
      bool zero = false;
      faces(a, i, j, k, [&](auto L, const auto&) {
        const std::int32_t fk = Code_Kind(code.face(a, L[0], L[1], L[2]));
        L[static_cast<std::size_t>(a)] = layer;
        const std::int32_t ck = cell_kind(L);
        if (fk == kFaceFan || fk == kFaceOpen || ck == kCellSolid || ck == kCellPorous) zero = true;
        sum += yp[a](L[0], L[1], L[2]);
      });
      return zero ? 0.0 : 0.25 * sum;
    }
    return 0.0;  // not a boundary node
  }
};

}  // namespace

void Calc_WallNodeFields() {
  const WallFields w;
  PoolView A = Node_Array(DoubleArray::dd_u), B = Node_Array(DoubleArray::dd_v);
  PoolView YA = Node_Array(DoubleArray::dd_w), YB = Node_Array(DoubleArray::RHS_bb);
  w.interior(A, B, YA, YB);
  w.htc_boundary(A, B);
  // y+ at the boundary nodes: the planes k = 0 and nk whole, the others' rows j = 0 and nj whole
  // and their ends i = 0 and ni.
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 0; k <= w.n.nk; ++k)
    for (int j = 0; j <= w.n.nj; ++j) {
      const bool whole = k == 0 || k == w.n.nk || j == 0 || j == w.n.nj;
      const int step = whole || w.n.ni < 1 ? 1 : w.n.ni;
      for (int i = 0; i <= w.n.ni; i += step) {
        YA(i, j, k) = YB(i, j, k) = static_cast<PoolReal>(w.boundary_yplus(i, j, k));
      }
    }
}

}  // namespace solver
