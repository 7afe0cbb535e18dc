// Rows of plain fluid cells take their cell terms row by row (the gas's steps and scale, and in
// a steady run the storage terms and the capacity division); the system they leave must be the
// cell by cell path's to the bit, in steady, heat-only and transient runs, the cells whose step
// the storage shortens (more inflow than outflow on a long step) among them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "heat/assembly.hpp"
#include "line_block.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace fluid_cell_rows_test {
namespace {

using line_block::kHeatSystem;

struct AssemblyRun {
  const char* name;
  bool steady, only_heat;
  double speed;            // of the flow (m/s): slow flows take their steps by their speed
  int shortened_at_least;  // cells whose step the storage shortens (steady runs with flow)
};

TEST(FluidCellRows, GiveTheCellByCellSystemToTheBit) {
  for (const AssemblyRun r : {AssemblyRun{"steady", true, false, 1.0, 5}, AssemblyRun{"steady, slow", true, false, 1e-3, 0},
                              AssemblyRun{"steady heat only", true, true, 1.0, 0},
                              AssemblyRun{"transient", false, false, 1.0, 0}}) {
    SCOPED_TRACE(r.name);
    RunFolder folder;
    const int n[3] = {7, 5, 4};
    HeatCase c({n[0], n[1], n[2]}, {0.07, 0.05, 0.04});
    c.description().task.steady = r.steady;
    c.description().task.Only_Heat = r.only_heat;
    c.description().task.tSteps = {{0.0, 0.1}};
    c.adiabatic_sides().symmetry(1, false).symmetry(1, true);
    ASSERT_FALSE(c.start(folder).stopped);
    // A flow that converges on some cells and spreads from others, a temperature that varies,
    // and steps long enough that the convergent cells' storage cannot hold their rows.
    const PoolView u = Field(DoubleArray::u, 1), v = Field(DoubleArray::v, 1), w = Field(DoubleArray::w, 1),
                   th = Field(DoubleArray::th, 1);
    for (int k = 0; k <= n[2] + 1; ++k)
      for (int j = 0; j <= n[1] + 1; ++j)
        for (int i = 0; i <= n[0] + 1; ++i) {
          u(i, j, k) = static_cast<PoolReal>(r.speed * (0.02 * std::sin(1.3 * i + 0.4 * j) + 0.004 * k));
          v(i, j, k) = static_cast<PoolReal>(r.speed * 0.015 * std::cos(0.7 * i - 1.1 * j + 0.3 * k));
          w(i, j, k) = static_cast<PoolReal>(r.speed * 0.01 * std::sin(0.9 * k + 0.5 * i));
          th(i, j, k) = static_cast<PoolReal>(2.0 * std::cos(0.6 * i + 0.8 * j - 0.4 * k));
        }
    const ConstPoolView tau = Field(DoubleArray::tau, 1);
    std::vector<PoolReal> steps(tau.data(), tau.data() + tau.size());
    for (PoolReal& s : steps) s = static_cast<PoolReal>(s > 0 ? 1e4 : s);
    const auto rows = line_block::assembled(steps, heat::Set_FluidCellRows, true);
    const auto cells = line_block::assembled(steps, heat::Set_FluidCellRows, false);
    for (std::size_t a = 0; a < kHeatSystem.size(); ++a) {
      ASSERT_EQ(rows[a].size(), cells[a].size());
      for (std::size_t p = 0; p < rows[a].size(); ++p)
        ASSERT_EQ(rows[a][p], cells[a][p]) << "array " << a << ", at " << p;
    }
    int shortened = 0;
    const std::vector<PoolReal>& after = rows[8];
    for (std::size_t p = 0; p < after.size(); ++p) shortened += after[p] < steps[p] ? 1 : 0;
    EXPECT_GE(shortened, r.shortened_at_least);
  }
}

}  // namespace
}  // namespace fluid_cell_rows_test
}  // namespace solver::testing
