// The heat assembly's fluid lines hold the line's arrays in locals for their inner faces; the
// system they leave must be the face by face loop's to the bit: faces served by a plate, a
// perforated plate and a mass source among them, flows of both signs along every axis, first and
// second order, with one medium and with a region of another, on graded widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codes/code_word.hpp"
#include "heat/assembly.hpp"
#include "heat/directional_coefficients.hpp"
#include "heat/heat_block.hpp"
#include "line_block.hpp"
#include "state/array_pools.hpp"
#include "state/task_params.hpp"
#include "testing/case_writer.hpp"

namespace solver::testing {
namespace fluid_lines_assembly_test {
namespace {

using line_block::kHeatSystem;

TEST(FluidAssemblyLines, HeldReadsGiveTheFaceByFaceSystemToTheBit) {
  struct Run {
    const char* name;
    bool region, second;
  };
  for (const Run r : {Run{"one medium", false, false}, Run{"one medium, second order", false, true},
                      Run{"a region of water", true, false}, Run{"a region of water, second order", true, true}}) {
    SCOPED_TRACE(r.name);
    RunFolder folder;
    line_block::start(folder, r.region, line_block::Varied::conductivities_and_densities);
    if (HasFatalFailure()) return;
    task().second = r.second;
    const ConstPoolView tau = Field(DoubleArray::tau, 1);
    const std::vector<PoolReal> steps(tau.data(), tau.data() + tau.size());
    const auto held = line_block::assembled(steps, heat::Set_HeldFluidLineReads, true);
    const auto by_face = line_block::assembled(steps, heat::Set_HeldFluidLineReads, false);
    const int* n = line_block::kCells;
    EXPECT_GT(line_block::expect_same_bits(held, by_face), 3 * n[0] * n[1] * n[2]);
  }
}

// The whole axis's scan for kind-11 faces, which lets the lines skip theirs: any one such face,
// wherever it lies, is seen; the kinds beside it and negative codes are not taken for one.
TEST(FluidAssemblyLines, AxisScanSeesAnyInterfaceFace) {
  constexpr std::int32_t kUnit = std::int32_t(1) << 24;
  const std::int32_t plain = kCellFluid * kUnit + 5, interface = kFaceInterface * kUnit + 3;
  struct Case {
    const char* name;
    std::int64_t n, at;  // at: where the one interface face lies, -1 for none
    std::int32_t other;  // what every other position holds
    bool expected;
  };
  for (const Case c : {Case{"none", 1000, -1, plain, false}, Case{"empty", 0, -1, plain, false},
                       Case{"first", 1000, 0, plain, true}, Case{"middle", 37, 18, plain, true},
                       Case{"last", 1000, 999, plain, true}, Case{"one position", 1, 0, plain, true},
                       Case{"the kind below", 1000, -1, kFaceInterface * kUnit - 1, false},
                       Case{"the kind above", 1000, -1, (kFaceInterface + 1) * kUnit, false},
                       Case{"negative codes", 1000, -1, -kFaceInterface * kUnit - 7, false},
                       Case{"last among negative codes", 1001, 1000, -kFaceInterface * kUnit, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> faces(static_cast<std::size_t>(c.n) + 1, c.other);
    faces.back() = interface;  // past the end: never read
    if (c.at >= 0) faces[static_cast<std::size_t>(c.at)] = interface;
    EXPECT_EQ(heat::Faces_HaveInterface(faces.data(), c.n), c.expected);
  }
}

}  // namespace
}  // namespace fluid_lines_assembly_test
}  // namespace solver::testing
