#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "input/tests/input_fixture.hpp"
#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/grid/elements-file/surface_records.hpp"
#include "modeller/grid/elements-file/volume_records.hpp"
#include "modeller/grid/elements/tests/body_fixture.hpp"
#include "modeller/model/props/plate.hpp"
#include "run/solver_run.hpp"

namespace modeller {
namespace {

std::size_t CountWholeLines(const std::string& text, const std::string& line) {
  std::size_t n = 0;
  for (std::size_t at = text.find("\n" + line + "\n"); at != std::string::npos; at = text.find("\n" + line + "\n", at + 1))
    ++n;
  return n;
}

// Every slanted and curved body placed on the grid, written and read by the solver's own reader.
TEST(ElementsFileBodies, CutCellsAndSurfacesOfEveryBodyAreReadByTheSolver) {
  RegisterSurfaceRecordWriters();
  RegisterVolumeRecordWriters();
  elements_testing::BodyFixture f;
  using grid_testing::AddBlock;
  using grid_testing::Box;
  AddBlock(f.interior, Box(0.01, 0.01, 0.01, 0.04, 0.04, 0.04), "C", kGeomCylinder);
  AddBlock(f.interior, Box(0.05, 0.01, 0.01, 0.09, 0.04, 0.04), "K", kGeomCap);
  AddBlock(f.interior, Box(0.01, 0.05, 0.01, 0.04, 0.09, 0.04), "Y", kGeomPyramid);
  AddBlock(f.interior, Box(0.05, 0.05, 0.01, 0.09, 0.09, 0.04), "T", kGeomTetrahedron);
  AddBlock(f.interior, Box(0.01, 0.01, 0.05, 0.04, 0.04, 0.09), "P", kGeomPrism);
  AddBlock(f.interior, Box(0.05, 0.01, 0.06, 0.09, 0.04, 0.06), "D", kGeomDisk);
  AddBlock(f.interior, Box(0.01, 0.05, 0.05, 0.04, 0.09, 0.09), "I", kGeomIBlock);
  AddBlock(f.interior, Box(0.05, 0.05, 0.05, 0.09, 0.09, 0.08), "B", kGeomBaffle)->SetProps(new CProps_PLT);
  CSolvElemsContainer* block = f.Elements();
  ASSERT_NE(block, nullptr);
  CSolvElemsContainer& root = *block->GetParent();
  std::ostringstream out;
  ElementsFileOptions options;
  options.model_root = f.doc.GetRoot();
  options.document = &f.doc;
  SolverRunStamp stamp;
  ASSERT_TRUE(WriteElementsFile(f.doc, out, root, options, stamp));
  const std::string text = out.str();
  EXPECT_EQ(CountWholeLines(text, "SURFACE"), 8u);
  EXPECT_EQ(CountWholeLines(text, "TRICELL"), static_cast<std::size_t>(block->CountNonRectElements()));
  EXPECT_GT(block->CountNonRectElements(), 0);

  std::ostringstream grid_text;
  ASSERT_TRUE(WriteGridFile(f.doc, grid_text, root, stamp));
  solver::testing::RunFolder folder;
  solver::testing::CaseSpec desc = solver::testing::minimal_case();
  desc.grid.raw = grid_text.str();
  desc.elements.raw = text;
  solver::testing::reset_input_state();
  const auto batch = folder.write(desc);
  const solver::testing::Captured full = solver::testing::capture([&] {
    std::ifstream list(batch);
    solver::Read_RunInput(&list);
  });
  EXPECT_FALSE(full.stopped) << full.out;
}

}  // namespace
}  // namespace modeller
