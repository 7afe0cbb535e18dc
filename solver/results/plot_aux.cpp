#include "results/plot_aux.hpp"

namespace solver {
namespace {

// Copies the cells of layer `at` along axis a into the ghost ring around that layer.
void fill_ring(PoolView A, int a, int at) {
  const int n[3] = {A.ni(), A.nj(), A.nk()};
  const int b = (a + 1) % 3, c = (a + 2) % 3;
  auto ref = [&](int vb, int vc) -> PoolReal& {
    int p[3];
    p[a] = at, p[b] = vb, p[c] = vc;
    return A(p[0], p[1], p[2]);
  };
  for (int vb = 1; vb <= n[b]; ++vb) {
    ref(vb, 0) = ref(vb, 1);
    ref(vb, n[c] + 1) = ref(vb, n[c]);
  }
  for (int vc = 1; vc <= n[c]; ++vc) {
    ref(0, vc) = ref(1, vc);
    ref(n[b] + 1, vc) = ref(n[b], vc);
  }
  ref(0, 0) = ref(1, 1);
  ref(0, n[c] + 1) = ref(1, n[c]);
  ref(n[b] + 1, 0) = ref(n[b], 1);
  ref(n[b] + 1, n[c] + 1) = ref(n[b], n[c]);
}

}  // namespace

void Calc_PlotAux(PoolView htc_x, PoolView htc_y, PoolView htc_z, PoolView yplus_x, PoolView yplus_y,
                  PoolView yplus_z) {
  const PoolView pairs[3][2] = {{htc_x, yplus_x}, {htc_y, yplus_y}, {htc_z, yplus_z}};
  for (int a = 0; a < 3; ++a)
    for (const PoolView& A : pairs[a]) {
      const int n = a == 0 ? A.ni() : a == 1 ? A.nj() : A.nk();
      fill_ring(A, a, 1);
      fill_ring(A, a, n);
    }
}

}  // namespace solver
