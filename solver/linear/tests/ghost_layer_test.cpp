#include <gtest/gtest.h>

#include <vector>

#include "linear/ghost_layer.hpp"
#include "numkit/field_view.hpp"

namespace ghost_layer_test {

// Every cell with an index on a ghost layer takes the value, every interior cell keeps its own.
template <class T>
void check_ghost_fill(int ni, int nj, int nk) {
  std::vector<T> data(static_cast<std::size_t>(ni + 2) * (nj + 2) * (nk + 2), T(5));
  const solver::FieldView<T> a(data.data(), ni, nj, nk);
  solver::linear::fill_ghost_layer(a, T(-1));
  for (int k = 0; k <= nk + 1; ++k)
    for (int j = 0; j <= nj + 1; ++j)
      for (int i = 0; i <= ni + 1; ++i) {
        const bool ghost = i == 0 || i == ni + 1 || j == 0 || j == nj + 1 || k == 0 || k == nk + 1;
        EXPECT_EQ(a(i, j, k), ghost ? T(-1) : T(5)) << i << " " << j << " " << k;
      }
}

}  // namespace ghost_layer_test

TEST(GhostLayer, SetsTheGhostCellsOnlyForEitherWidth) {
  for (const auto& n : {std::vector<int>{4, 3, 2}, std::vector<int>{1, 1, 1}, std::vector<int>{5, 1, 3}}) {
    ghost_layer_test::check_ghost_fill<float>(n[0], n[1], n[2]);
    ghost_layer_test::check_ghost_fill<double>(n[0], n[1], n[2]);
  }
}
