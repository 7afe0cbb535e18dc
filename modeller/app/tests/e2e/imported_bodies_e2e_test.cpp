// Imported bodies through the built `boardwise`, scripted: an STL body imported in millimetres and
// exported by File > Export > STEP comes back from the STEP file, read by the module this build
// made, as a body of its own volume, beside the block the model had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/imports/stl/stl_facet.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"

namespace modeller {
namespace imported_bodies_e2e_test {
namespace fs = std::filesystem;

struct ImportedBodies : e2e::ProgramSession {
  ImportedBodies() : ProgramSession("imported-bodies-e2e-") {}
};

TEST_F(ImportedBodies, AnStlBodyExportedToStepReadsBackWithItsVolume) {
  using namespace stl_testing;
  // A 20 x 10 x 5 mm block, 1000 mm^3, away from the enclosure's walls.
  WriteFile((work / "brick.stl").string(), AsciiStl(Box({30, 40, 50}, {50, 50, 55})));
  const auto run = Script("new\nimport stl brick.stl unit mm\nanswer file m.step\ncommand 33014\n");
  ASSERT_EQ(run.status, 0) << Log();
  ASSERT_TRUE(fs::exists(work / "m.step")) << Log();

  const std::vector<double> volumes = e2e::StepBodyVolumes(work / "m.step", work / "part.stl");
  // The STEP file is written in the current length unit, millimetres in a new project.
  ASSERT_FALSE(volumes.empty());
  const auto body = std::find_if(volumes.begin(), volumes.end(), [](double v) { return std::fabs(v - 1000) < 1e-3; });
  EXPECT_NE(body, volumes.end()) << "volumes read back: " << ::testing::PrintToString(volumes);
  EXPECT_NE(e2e::TextOf(work / "m.step").find("brick"), std::string::npos);
}

}  // namespace imported_bodies_e2e_test
}  // namespace modeller
