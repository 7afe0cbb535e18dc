// The fluid lines' inner faces after the heat solve read the line's arrays once into locals; the
// face heat fluxes, the surface cells' heat transfer coefficients and the faces' heat sums they
// leave must be the face by face loop's to the bit: faces served by a plate, a perforated plate
// and a mass source among them, flows of both signs along every axis, with one medium and with a
// region of another. The heat balance's cell sums row by row must be the cell by cell loop's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codes/code_word.hpp"
#include "elements/mass_sources.hpp"
#include "heat/body_step.hpp"
#include "heat/heat_state.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/heat_case.hpp"

namespace solver::testing {
namespace flux_lines_test {
namespace {

const std::vector<DoubleArray> kFluxes = {DoubleArray::cond_X, DoubleArray::cond_Y, DoubleArray::cond_Z,
                                          DoubleArray::conv_X, DoubleArray::conv_Y, DoubleArray::conv_Z,
                                          DoubleArray::bwh,    DoubleArray::bsh,    DoubleArray::buh,
                                          DoubleArray::q_x,    DoubleArray::q_y,    DoubleArray::q_z};

// The arrays the bodies' step leaves, every position, from the same solved temperatures.
std::vector<std::vector<PoolReal>> fluxes(bool held) {
  heat::Set_HeldLineReads(held);
  const Captured run = capture([] { heat::Solv_HeatBodies(); });
  heat::Set_HeldLineReads(true);
  EXPECT_FALSE(run.stopped) << run.out;
  std::vector<std::vector<PoolReal>> out;
  for (DoubleArray a : kFluxes) {
    const ConstPoolView f = Field(a, 1);
    out.emplace_back(f.data(), f.data() + f.size());
  }
  return out;
}

// Faces of a kind on the three axes.
int faces_of(std::int32_t kind) {
  int count = 0;
  for (IntArray a : {IntArray::idFaceX, IntArray::idFaceY, IntArray::idFaceZ}) {
    const FieldView<std::int32_t> f = IntField(a, 1);
    for (std::int64_t p = 0; p < f.size(); ++p) count += Code_Kind(f.data()[p]) == kind ? 1 : 0;
  }
  return count;
}

constexpr int kCells[3] = {9, 7, 6};

// A block of 9 x 7 x 6 cells with a plate, a perforated plate and a mass source across the fluid
// lines, a heated solid the lines end at, an opening and a wall (with a region of water if
// asked), its widths graded, after two heat passes over a flow that turns round along every axis; then
// conductivities that differ from cell to cell, so that each face's half resistances tell which
// cells they came from.
void start_block(const RunFolder& folder, bool region) {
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
  for (DoubleArray a : {DoubleArray::lam_lin_X, DoubleArray::lam_lin_Y, DoubleArray::lam_lin_Z}) {
    const PoolView lam = Field(a, 1);
    for (std::int64_t p = 0; p < lam.size(); ++p)
      lam.data()[p] = static_cast<PoolReal>(lam.data()[p] * (1.0 + 0.3 * std::sin(0.37 * double(p))));
  }
  task().SolvePass = 1;
}

TEST(FluidFluxLines, HeldReadsGiveTheFaceByFaceFluxesToTheBit) {
  for (const bool region : {false, true}) {
    SCOPED_TRACE(region ? "a region of water" : "one medium");
    RunFolder folder;
    start_block(folder, region);
    if (HasFatalFailure()) return;
    task().Calc_HTC = true;  // the surface cells' coefficients too
    const auto held = fluxes(true), by_face = fluxes(false);
    int moving = 0;
    for (std::size_t a = 0; a < kFluxes.size(); ++a) {
      SCOPED_TRACE(a);
      ASSERT_EQ(held[a].size(), by_face[a].size());
      EXPECT_EQ(std::memcmp(held[a].data(), by_face[a].data(), held[a].size() * sizeof(PoolReal)), 0);
      for (PoolReal f : held[a]) moving += f != 0 ? 1 : 0;
    }
    EXPECT_GT(moving, 3 * kCells[0] * kCells[1] * kCells[2]);
  }
}

// What the heat balance leaves of its cell sums: the sources' sum, the balance's error and the
// change measure, and the console's lines.
struct Balance {
  double src, eQ, dTdt;
  std::string out;
};

Balance balance(bool rows) {
  // The mass sources' heat sums start from zero, as the heat step starts them.
  for (std::int32_t n = 1; n <= grid().N_MSRC[1]; ++n) mass_sources().QTotal_MSRC(n, 1) = 0.0;
  heat::Set_BalanceRows(rows);
  const Captured run = capture([] { heat::Solv_HeatBodies(); });
  heat::Set_BalanceRows(true);
  EXPECT_FALSE(run.stopped) << run.out;
  const heat::HeatState& st = heat::heat_state();
  return {st.HeatBal_Src, st.last_eQ, st.last_dTdt, run.out};
}

// The balance's sums over the cells (the faces' net heat and the sources', the viscous heat with
// it or not) row by row give the cell by cell loop's bits.
TEST(HeatBalance, RowSumsGiveTheCellByCellBits) {
  for (const bool viscous : {false, true}) {
    SCOPED_TRACE(viscous ? "viscous heat" : "no viscous heat");
    RunFolder folder;
    start_block(folder, true);
    if (HasFatalFailure()) return;
    heat::heat_state().ViscousHeating = viscous;
    const Balance rows = balance(true), cells = balance(false);
    EXPECT_EQ(std::memcmp(&rows.src, &cells.src, sizeof(double)), 0) << rows.src << " " << cells.src;
    EXPECT_EQ(std::memcmp(&rows.eQ, &cells.eQ, sizeof(double)), 0) << rows.eQ << " " << cells.eQ;
    EXPECT_EQ(std::memcmp(&rows.dTdt, &cells.dTdt, sizeof(double)), 0);
    EXPECT_EQ(rows.out, cells.out);
    EXPECT_GT(rows.src, 0.0);
    EXPECT_GT(rows.eQ, 0.0);
  }
}

}  // namespace
}  // namespace flux_lines_test
}  // namespace solver::testing
