// Imported bodies through the built `boardwise`, scripted: an STL body imported in millimetres and
// exported by File > Export > STEP comes back from the STEP file, read by the module this build
// made, as a body of its own volume, beside the block the model had.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/module_loader.hpp"
#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/imports/stl/stl_facet.hpp"
#include "modeller/imports/stl/stl_import_data.hpp"
#include "modeller/imports/stl/tests/stl_fixtures.hpp"
#include "step-export/library/meshford.h"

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

  std::string error;
  auto module = com::LoadedModule::Open(MESHFORD, &error);
  ASSERT_TRUE(module) << error;
  const auto meshford = module->Function<MeshfordFn>("Meshford");
  ASSERT_TRUE(meshford);
  struct Parts {
    std::string stl;
    std::vector<double> volumes;
  } parts{(work / "part.stl").string(), {}};
  std::int32_t count = 0;
  const int read = meshford((work / "m.step").string().c_str(), parts.stl.c_str(),
                            [](void* context) {
                              auto& p = *static_cast<Parts*>(context);
                              CStlImportData body;
                              p.volumes.push_back(body.ReadFile(p.stl) ? EnclosedVolume(body.facets) : -1);
                            },
                            [](void*) { return false; }, &parts, &count);
  EXPECT_EQ(read, 1);
  // The STEP file is written in the current length unit, millimetres in a new project.
  ASSERT_FALSE(parts.volumes.empty());
  const auto body =
      std::find_if(parts.volumes.begin(), parts.volumes.end(), [](double v) { return std::fabs(v - 1000) < 1e-3; });
  EXPECT_NE(body, parts.volumes.end()) << "volumes read back: " << ::testing::PrintToString(parts.volumes);
  EXPECT_NE(e2e::TextOf(work / "m.step").find("brick"), std::string::npos);
}

}  // namespace imported_bodies_e2e_test
}  // namespace modeller
