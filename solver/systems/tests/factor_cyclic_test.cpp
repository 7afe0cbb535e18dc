// The incomplete-Cholesky factor of block 1 in a heat-only run leaves out the wrap-around
// couplings of its periodic directions: the factor equals that of the matrix without them,
// the matrix is unchanged afterwards, and the cyclic buffers hold the couplings.
#include <gtest/gtest.h>

#include <vector>

#include "elements/gauges.hpp"
#include "systems/pool_systems.hpp"
#include "state/task_params.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace {

constexpr int kNi = 4, kNj = 3, kNk = 5;

std::vector<double> faces(int n) {
  std::vector<double> f;
  for (int i = 0; i <= n; ++i) f.push_back(0.1 * i);
  return f;
}

PoolView Field1(DoubleArray a) { return Field(a, 1); }

std::vector<double> pool_values(DoubleArray a) {
  const PoolView f = Field1(a);
  return {f.data(), f.data() + f.size()};
}

void copy_into(DoubleArray from, DoubleArray to) {
  const PoolView a = Field1(from), b = Field1(to);
  std::copy_n(a.data(), a.size(), b.data());
}

// A diagonally dominant seven-point matrix in the heat arrays with couplings on every cell,
// the wrap-around ones at index 1 included.
void fill_heat_matrix() {
  const PoolView ap = Field1(DoubleArray::aph), aw = Field1(DoubleArray::awh), as = Field1(DoubleArray::ash),
                          ab = Field1(DoubleArray::adh);
  for (int k = 0; k <= kNk + 1; ++k)
    for (int j = 0; j <= kNj + 1; ++j)
      for (int i = 0; i <= kNi + 1; ++i) {
        aw(i, j, k) = 0.2 + 0.1 * ((i * 7 + j * 3 + k) % 5);
        as(i, j, k) = 0.3 + 0.05 * ((i + j * 5 + k * 2) % 7);
        ab(i, j, k) = 0.25 + 0.1 * ((i * 3 + j + k * 4) % 3);
      }
  for (int k = 0; k <= kNk + 1; ++k)
    for (int j = 0; j <= kNj + 1; ++j)
      for (int i = 0; i <= kNi + 1; ++i) ap(i, j, k) = -6.0 - 0.1 * i;
}

void factor_heat() {
  Factor_IC13(Field1(DoubleArray::aph), Field1(DoubleArray::awh), Field1(DoubleArray::ash), Field1(DoubleArray::adh),
              Field1(DoubleArray::bph), Field1(DoubleArray::bwh), Field1(DoubleArray::bsh), Field1(DoubleArray::buh),
              Field1(DoubleArray::aeh), Field1(DoubleArray::anh), Field1(DoubleArray::auh));
}

// The pressure arrays hold the reference matrix; their factor goes into the pressure factor.
void factor_reference() {
  Factor_IC13(Field1(DoubleArray::ap), Field1(DoubleArray::aw), Field1(DoubleArray::as), Field1(DoubleArray::au),
              Field1(DoubleArray::bp), Field1(DoubleArray::bw), Field1(DoubleArray::bs), Field1(DoubleArray::bu),
              Field1(DoubleArray::bnu), Field1(DoubleArray::beu), Field1(DoubleArray::bes));
}

constexpr DoubleArray kHeatFactor[] = {DoubleArray::bph, DoubleArray::bwh, DoubleArray::bsh, DoubleArray::buh,
                                       DoubleArray::aeh, DoubleArray::anh, DoubleArray::auh};
constexpr DoubleArray kReferenceFactor[] = {DoubleArray::bp, DoubleArray::bw, DoubleArray::bs, DoubleArray::bu,
                                            DoubleArray::bnu, DoubleArray::beu, DoubleArray::bes};

}  // namespace

TEST(FactorIC13, HeatOnlyRunFactorsWithoutTheWrapAroundCouplings) {
  struct Case {
    const char* name;
    int axis;
    bool buffer_made;  // marking made the buffer (otherwise the factor makes it)
  };
  const Case cases[] = {{"x", 0, true}, {"y", 1, true}, {"z", 2, true}, {"x, buffer not made", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    solver::testing::TestModel({{faces(kNi), faces(kNj), faces(kNk)}}).build();
    reset_task();
    CyclicStore& store = cyclics();
    store = CyclicStore{};
    StoreArray<double, 3>* buffer = nullptr;
    if (c.axis == 0) {
      store.periodicX = true;
      buffer = &store.CyclicCoefX;
      if (c.buffer_made) buffer->create({1, 0, 0}, {2, kNj + 2, kNk + 2}, 0.0);
    } else if (c.axis == 1) {
      store.periodicY = true;
      buffer = &store.CyclicCoefY;
      if (c.buffer_made) buffer->create({1, 0, 0}, {2, kNk + 2, kNi + 2}, 0.0);
    } else {
      store.periodicZ = true;
      buffer = &store.CyclicCoefZ;
      if (c.buffer_made) buffer->create({1, 0, 0}, {2, kNi + 2, kNj + 2}, 0.0);
    }
    fill_heat_matrix();
    const DoubleArray heat_coef[] = {DoubleArray::awh, DoubleArray::ash, DoubleArray::adh};
    const DoubleArray ref_coef[] = {DoubleArray::aw, DoubleArray::as, DoubleArray::au};
    copy_into(DoubleArray::aph, DoubleArray::ap);
    for (int a = 0; a < 3; ++a) copy_into(heat_coef[a], ref_coef[a]);
    // The reference matrix without the wrap-around couplings of the periodic axis.
    const PoolView wrap = Field1(ref_coef[c.axis]);
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= kNi; ++i)
          if ((c.axis == 0 && i == 1) || (c.axis == 1 && j == 1) || (c.axis == 2 && k == 1)) wrap(i, j, k) = 0.0;
    factor_reference();  // not a heat-only run yet: factors exactly what it is given

    const std::vector<double> before = pool_values(heat_coef[c.axis]);
    task().Only_Heat = true;
    factor_heat();
    for (int n = 0; n < 7; ++n) EXPECT_EQ(pool_values(kHeatFactor[n]), pool_values(kReferenceFactor[n])) << "factor " << n;
    EXPECT_EQ(pool_values(heat_coef[c.axis]), before);
    ASSERT_TRUE(buffer->exists());
    const PoolView coef = Field1(heat_coef[c.axis]);
    for (int k = 1; k <= kNk; ++k)
      for (int j = 1; j <= kNj; ++j)
        for (int i = 1; i <= kNi; ++i) {
          if (c.axis == 0 && i == 1) {
            EXPECT_EQ((*buffer)(1, j, k), coef(1, j, k));
          }
          if (c.axis == 1 && j == 1) {
            EXPECT_EQ((*buffer)(1, k, i), coef(i, 1, k));
          }
          if (c.axis == 2 && k == 1) {
            EXPECT_EQ((*buffer)(1, i, j), coef(i, j, 1));
          }
        }

    // Outside a heat-only run the same call factors the full matrix.
    task().Only_Heat = false;
    factor_heat();
    EXPECT_NE(pool_values(DoubleArray::bph), pool_values(DoubleArray::bp));
  }
}
