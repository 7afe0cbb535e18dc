#include "line_block.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "codes/code_word.hpp"
#include "heat/assembly.hpp"
#include "state/grid_block.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing::line_block {

const std::vector<DoubleArray> kHeatSystem = {DoubleArray::aph, DoubleArray::awh,    DoubleArray::aeh,
                                              DoubleArray::ash, DoubleArray::anh,    DoubleArray::adh,
                                              DoubleArray::auh, DoubleArray::RHS_bb, DoubleArray::tau,
                                              DoubleArray::thScale};

void start(const RunFolder& folder, bool region, Varied varied) {
  const int* n = kCells;
  HeatCase c({n[0], n[1], n[2]}, {0.09, 0.07, 0.06});
  // Graded widths, so that each term tells which cell's widths it took and in what order.
  for (std::vector<double>* faces : {&c.description().grid.blocks[0].x, &c.description().grid.blocks[0].y,
                                     &c.description().grid.blocks[0].z}) {
    const double length = faces->back();
    const double cells = double(faces->size() - 1);
    for (std::size_t f = 0; f < faces->size(); ++f) (*faces)[f] = length * std::pow(double(f) / cells, 1.3);
  }
  c.solid({7, 8, 5, 6, 4, 5})
      .plate({1, 4, 2, 5, 2, 4})
      .perforated_plate({2, 3, 1, 4, 3, 5})
      .mass_source({3, 3, 2, 3, 2, 4})
      .heat_source({7, 8, 5, 6, 4, 5}, 3.0)
      .open({1, 0, 1, 7, 1, 6})
      .wall({1, 9, 1, 7, 1, 6}, 1, 310.0)
      .adiabatic_sides();
  if (region) c.region({1, 3, 1, 7, 1, 6});
  const Captured started = c.start(folder);
  ASSERT_FALSE(started.stopped) << started.out;
  EXPECT_GT(faces_of(kFacePlate), 0);
  EXPECT_GT(faces_of(kFacePerf), 0);
  EXPECT_GT(faces_of(kFaceMsrc), 0);
  EXPECT_EQ(grid().N_REGION[1] > 0, region);
  const PoolView u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1), w = Field(DoubleArray::w, 1);
  for (int k = 0; k <= n[2] + 1; ++k)
    for (int j = 0; j <= n[1] + 1; ++j)
      for (int i = 0; i <= n[0] + 1; ++i) {
        u(i, j, k) = static_cast<PoolReal>(0.02 * std::sin(1.3 * i + 0.4 * j) + 0.004 * k);
        v(i, j, k) = static_cast<PoolReal>(0.015 * std::cos(0.7 * i - 1.1 * j + 0.3 * k));
        w(i, j, k) = static_cast<PoolReal>(0.01 * std::sin(0.9 * k + 0.5 * i - 0.2 * j));
      }
  ASSERT_FALSE(capture([] { run_heat(2); }).stopped);
  std::vector<DoubleArray> varying = {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z};
  if (varied == Varied::conductivities_and_densities) varying.push_back(DoubleArray::rho);
  for (DoubleArray a : varying) {
    const PoolView f = Field(a, 1);
    for (std::int64_t p = 0; p < f.size(); ++p)
      f.data()[p] = static_cast<PoolReal>(f.data()[p] * (1.0 + 0.3 * std::sin(0.37 * double(p))));
  }
}

int faces_of(std::int32_t kind) {
  int count = 0;
  for (IntArray a : {IntArray::idFaceX, IntArray::idFaceY, IntArray::idFaceZ}) {
    const FieldView<std::int32_t> f = IntField(a, 1);
    for (std::int64_t p = 0; p < f.size(); ++p) count += Code_Kind(f.data()[p]) == kind ? 1 : 0;
  }
  return count;
}

std::vector<std::vector<PoolReal>> arrays_after(const std::vector<DoubleArray>& arrays,
                                                const std::function<void()>& run) {
  const Captured ran = capture(run);
  EXPECT_FALSE(ran.stopped) << ran.out;
  std::vector<std::vector<PoolReal>> out;
  for (DoubleArray a : arrays) {
    const ConstPoolView f = Field(a, 1);
    out.emplace_back(f.data(), f.data() + f.size());
  }
  return out;
}

std::vector<std::vector<PoolReal>> assembled(const std::vector<PoolReal>& steps, void (*set)(bool), bool on) {
  const PoolView tau = Field(DoubleArray::tau, 1);
  std::copy(steps.begin(), steps.end(), tau.data());
  return arrays_after(kHeatSystem, [set, on] {
    set(on);
    heat::Assemble_Heat();
    set(true);
  });
}

int expect_same_bits(const std::vector<std::vector<PoolReal>>& a, const std::vector<std::vector<PoolReal>>& b) {
  int nonzero = 0;
  EXPECT_EQ(a.size(), b.size());
  for (std::size_t n = 0; n < std::min(a.size(), b.size()); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(a[n].size(), b[n].size());
    if (a[n].size() != b[n].size()) continue;
    EXPECT_EQ(std::memcmp(a[n].data(), b[n].data(), a[n].size() * sizeof(PoolReal)), 0);
    for (PoolReal f : a[n]) nonzero += f != 0 ? 1 : 0;
  }
  return nonzero;
}

}  // namespace solver::testing::line_block
