// A plane model through the built `boardwise`: a heated block across a laminar channel one
// enclosure thick between two symmetry sides is gridded as one layer and solved; the same model
// on a grid of four layers (the same lines along x and y) gives the same answer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/app/tests/e2e/program_session.hpp"
#include "modeller/app/tests/test_paths.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"

namespace modeller {
namespace plane_grid_e2e_test {
namespace fs = std::filesystem;

// The block and the channel on the stored steady block: 100 x 40 x 10 mm, air in at the X max
// opening, out through the X min fan, walls on the y sides, symmetry on both z sides, laminar,
// no radiation; the block 10 mm cubed across the whole thickness with 0.5 W.
constexpr const char* kModel =
    "open steady-block.hcb\n"
    "command 32867\nfield 10098 100\nfield 10099 40\nfield 10100 10\nchoose 11415 0\nchoose 11351 0\n"
    "choose 10091 2\nchoose 10090 1\nchoose 10093 0\nchoose 10092 0\nchoose 10095 4\nchoose 10094 4\npress 1\n"
    "current \"Enclosure/X min/[Enclosure Fan]\"\nedit\nchoose 10948 0\nfield 10395 8e-5\npress 1\n"
    "size Interior/Hot 10 10 10\nplace Interior/Hot 30 15 0\n"
    "edit\ncheck 10753 1\nfield 10471 5\nfield 10448 0.5\npress 1\n"
    "save base.hcb\n";

// The line coordinates of each axis of the grid file's one block.
std::vector<std::vector<double>> GridLines(const fs::path& file) {
  std::istringstream in(e2e::TextOf(file));
  std::vector<std::vector<double>> axes;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#-", 0) != 0) continue;
    int cells = 0;
    in >> cells;
    std::vector<double> xs(static_cast<std::size_t>(cells) + 1);
    for (double& x : xs) in >> x;
    axes.push_back(xs);
  }
  return axes;
}


struct PlaneGrid : e2e::ProgramSession {
  PlaneGrid() : ProgramSession("plane-grid-e2e-") {
    fs::copy_file(fs::path(FIXTURES) / "steady-block.hcb", work / "steady-block.hcb");
  }
};

constexpr const char* kSolve = "start\nwait 120\nexpect outcome converged\n";

TEST_F(PlaneGrid, APlaneModelIsGriddedAsOneLayerAndSolvesAsItsThreeDimensionalRun) {
  ASSERT_EQ(Script(std::string(kModel) + "grid\nexport plane\n" + kSolve).status, 0) << Log();
  const std::string plane_log = Log();
  EXPECT_NE(plane_log.find("'Package' grid is plane: one cell across z between its symmetry sides"), std::string::npos);
  const auto plane = GridLines(work / "plane.grd");
  ASSERT_EQ(plane.size(), 3u);
  EXPECT_EQ(plane[2], (std::vector<double>{0.0, 0.01})) << "one layer across z";
  ASSERT_GT(plane[0].size(), 10u);
  ASSERT_GT(plane[1].size(), 10u);

  // The same model on a grid of the user's lines: the plane grid's along x and y, three across z.
  {
    e2e::ProjectFile doc;
    ASSERT_TRUE(doc.Read(work / "base.hcb"));
    CObjectGrid& grid = *doc.GetRoot()->GetObjectGrid();
    grid.GetSettings()->AutomaticGrid = 0;
    for (int a = 0; a < 2; ++a)
      for (std::size_t i = 1; i + 1 < plane[static_cast<std::size_t>(a)].size(); ++i)
        grid.GetAxis(a)->AddPosition(plane[static_cast<std::size_t>(a)][i]);
    for (double z : {0.0025, 0.005, 0.0075}) grid.GetAxis(2)->AddPosition(z);
    ASSERT_TRUE(StoreDocumentToFile(doc, (work / "layers.hcb").string()));
  }
  ASSERT_EQ(Script(std::string("open layers.hcb\ngrid\nexport layers\n") + kSolve).status, 0) << Log();
  const std::string layers_log = Log().substr(plane_log.size());
  EXPECT_EQ(layers_log.find("grid is plane"), std::string::npos);
  const auto layers = GridLines(work / "layers.grd");
  ASSERT_EQ(layers.size(), 3u);
  EXPECT_EQ(layers[2].size(), 5u) << "four layers across z";
  ASSERT_EQ(layers[0].size(), plane[0].size());
  ASSERT_EQ(layers[1].size(), plane[1].size());
  for (int a = 0; a < 2; ++a)
    for (std::size_t i = 0; i < plane[static_cast<std::size_t>(a)].size(); ++i)
      EXPECT_NEAR(layers[static_cast<std::size_t>(a)][i], plane[static_cast<std::size_t>(a)][i], 1e-9) << a << " " << i;

  // The block's temperatures, above the incoming air's 45 C, and the heat the air carries out.
  const auto hot_plane = e2e::SummaryFigures(plane_log, "solid", "/Interior/Hot");
  const auto hot_layers = e2e::SummaryFigures(layers_log, "solid", "/Interior/Hot");
  ASSERT_EQ(hot_plane.size(), 2u);
  ASSERT_EQ(hot_layers.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_GT(hot_plane[i], 60.0);
    EXPECT_NEAR(hot_plane[i] - 45.0, hot_layers[i] - 45.0, 0.005 * (hot_layers[i] - 45.0)) << (i == 0 ? "mean" : "maximum");
  }
  const char* fan = "/Enclosure/X min/[Enclosure Fan]";
  const auto out_plane = e2e::SummaryFigures(plane_log, "fan", fan);
  const auto out_layers = e2e::SummaryFigures(layers_log, "fan", fan);
  ASSERT_EQ(out_plane.size(), 3u);
  ASSERT_EQ(out_layers.size(), 3u);
  EXPECT_NEAR(out_plane[2], 0.5, 0.01 * 0.5) << "the block's power leaves with the air";
  EXPECT_NEAR(out_plane[2], out_layers[2], 0.005 * out_layers[2]);
  EXPECT_NEAR(out_plane[1], out_layers[1], 0.005 * (out_layers[1] - 45.0));
}

}  // namespace plane_grid_e2e_test
}  // namespace modeller
