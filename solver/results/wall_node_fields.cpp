// Two-sided wall node fields of a frame: the heat transfer coefficient (dd_u side A, dd_v side
// B) and y+ (dd_w side A, RHS_bb side B) at every node of the current block, side A the side of
// the lower cell index, from the per-cell wall values of the fluid cells that touch walls.
#include <algorithm>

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

  FaceClass classify(int a, const std::array<int, 3>& L, const std::array<int, 3>& H) const {
    const std::int32_t kl = cell_kind(L), kh = cell_kind(H);
    const std::int32_t fk = Code_Kind(code.face(a, L[0], L[1], L[2]));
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

  void htc(PoolView A, PoolView B) const {
#pragma omp parallel for schedule(static) if (Parallel_Block())
    for (int k = 1; k <= n.nk - 1; ++k)
      for (int j = 1; j <= n.nj - 1; ++j)
        for (int i = 1; i <= n.ni - 1; ++i) {
          double SA = 0, SB = 0, S1 = 0;
          int count = 0;
          for (int a = 0; a < 3; ++a)
            faces(a, i, j, k, [&](const auto& L, const auto& H) {
              switch (classify(a, L, H)) {
                case FaceClass::TwoSided:
                  SA += h[a](L[0], L[1], L[2]), SB += h[a](H[0], H[1], H[2]), ++count;
                  break;
                case FaceClass::FluidBelow: S1 += h[a](L[0], L[1], L[2]), ++count; break;
                case FaceClass::FluidAbove: S1 += h[a](H[0], H[1], H[2]), ++count; break;
                case FaceClass::None: break;
              }
            });
          A(i, j, k) = static_cast<PoolReal>(count ? (SA + S1) / count : 0.0);
          B(i, j, k) = static_cast<PoolReal>(count ? (SB + S1) / count : 0.0);
        }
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

  double yplus(int side, int i, int j, int k) const {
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
    double best = 0;
    for (int a = 0; a < 3; ++a) {
      if (node[a] == 1) continue;
      double sum = 0;
      faces(a, i, j, k, [&](const auto& L, const auto& H) {
        switch (classify(a, L, H)) {
          case FaceClass::TwoSided: sum += side < 0 ? yp[a](L[0], L[1], L[2]) : yp[a](H[0], H[1], H[2]); break;
          case FaceClass::FluidBelow: sum += yp[a](L[0], L[1], L[2]); break;
          case FaceClass::FluidAbove: sum += yp[a](H[0], H[1], H[2]); break;
          case FaceClass::None: break;
        }
      });
      best = std::max(best, 0.25 * sum);
    }
    return best;
  }
};

}  // namespace

void Calc_WallNodeFields() {
  const WallFields w;
  w.htc(Node_Array(DoubleArray::dd_u), Node_Array(DoubleArray::dd_v));
  PoolView A = Node_Array(DoubleArray::dd_w), B = Node_Array(DoubleArray::RHS_bb);
#pragma omp parallel for schedule(static) if (Parallel_Block())
  for (int k = 0; k <= w.n.nk; ++k)
    for (int j = 0; j <= w.n.nj; ++j)
      for (int i = 0; i <= w.n.ni; ++i) {
        A(i, j, k) = static_cast<PoolReal>(w.yplus(-1, i, j, k));
        B(i, j, k) = static_cast<PoolReal>(w.yplus(1, i, j, k));
      }
}

}  // namespace solver
