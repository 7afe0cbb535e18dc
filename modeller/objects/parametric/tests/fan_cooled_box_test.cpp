// The main road of the parametric kinds: a project with an axial fan and a plate-fin heat sink in
// the fan-cooled box is saved, opened again by the project reader, and its input set, written by
// the modeller's writer, is taken by the built solver for one pass: the parts come back, the fins
// are in the grid with the sink's own cells between them and the fan's records are written.
#include <gtest/gtest.h>

#include "modeller/objects/parametric/tests/box_run.hpp"

namespace modeller {
namespace {

using namespace parametric_testing;

TEST(FanCooledBox, SavedAndOpenedItsFinsAreInTheGridAndTheSolverTakesItsSet) {
  const BoxRun r = SaveOpenAndRun(1);
  ASSERT_TRUE(r.opened);
  EXPECT_EQ(r.sink_generated, 2);  // base and fins
  EXPECT_EQ(r.fins, 5);
  EXPECT_DOUBLE_EQ(r.inner_fan_flow, kInnerFanFlow);
  EXPECT_NE(r.elements.find("\n/Interior/Axial/Fan\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Pins/pin-y1-x5\n"), std::string::npos);
  EXPECT_NE(r.elements.find("\n/Interior/Sink/Base\n"), std::string::npos);
  ASSERT_EQ(r.run.status, 0) << r.run.out;
  EXPECT_EQ(r.run.last_line(), " >>>>>  Not converged: Max iterations reached") << r.run.out;
  ASSERT_FALSE(r.plot.grids.empty());

  // Both faces of every fin are grid lines, and each channel has the sink's cells at least.
  const std::vector<double>& xs = r.plot.grids[0].axes[0];
  const double pitch = r.pitch, width = r.fin_width;
  EXPECT_NEAR(pitch, (0.02 - width) / 4, 1e-12);
  for (int c = 0; c < r.count_across; ++c) {
    const double left = kSinkAt[0] + c * pitch;
    EXPECT_TRUE(HasLine(xs, left)) << "fin " << c + 1 << " at " << left;
    EXPECT_TRUE(HasLine(xs, left + width)) << "fin " << c + 1 << " ends at " << left + width;
    if (c + 1 < r.count_across) {
      EXPECT_GE(LinesBetween(xs, left + width, left + pitch), r.cells_between - 1) << c;
    }
  }
}

}  // namespace
}  // namespace modeller
