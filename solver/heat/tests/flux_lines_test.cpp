// The fluid lines' inner faces after the heat solve read the line's arrays once into locals; the
// face heat fluxes, the surface cells' heat transfer coefficients and the faces' heat sums they
// leave must be the face by face loop's to the bit: faces served by a plate, a perforated plate
// and a mass source among them, flows of both signs along every axis, with one medium and with a
// region of another. The heat balance's cell sums row by row must be the cell by cell loop's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "elements/mass_sources.hpp"
#include "heat/body_step.hpp"
#include "heat/heat_state.hpp"
#include "line_block.hpp"
#include "state/array_pools.hpp"
#include "state/grid_block.hpp"
#include "state/task_params.hpp"
#include "testing/capture.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing {
namespace flux_lines_test {
namespace {

const std::vector<DoubleArray> kFluxes = {DoubleArray::cond_X, DoubleArray::cond_Y, DoubleArray::cond_Z,
                                          DoubleArray::conv_X, DoubleArray::conv_Y, DoubleArray::conv_Z,
                                          DoubleArray::bwh,    DoubleArray::bsh,    DoubleArray::buh,
                                          DoubleArray::q_x,    DoubleArray::q_y,    DoubleArray::q_z};

// The arrays the bodies' step leaves, every position, from the same solved temperatures.
std::vector<std::vector<PoolReal>> fluxes(bool held) {
  return line_block::arrays_after(kFluxes, [held] {
    heat::Set_HeldLineReads(held);
    heat::Solv_HeatBodies();
    heat::Set_HeldLineReads(true);
  });
}

// The block of the line loops' tests, its conductivities varied, at its first solve pass.
void start_block(const RunFolder& folder, bool region) {
  line_block::start(folder, region, line_block::Varied::conductivities);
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
    const int* n = line_block::kCells;
    EXPECT_GT(line_block::expect_same_bits(held, by_face), 3 * n[0] * n[1] * n[2]);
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
