#include "marking/solid_copy.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "codes/code_word.hpp"
#include "elements/element_lists.hpp"
#include "elements/solids.hpp"
#include "errors/console.hpp"
#include "marking/tests/synthetic_grid.hpp"
#include "marking/zonal_interfaces.hpp"

namespace solver {
namespace {

using namespace testing_grid;

// Parent of 6^3 unit cells whose SOLID fills parent cells i = 1..2; a zonal nested block with
// overlap layers over parent cells 3..4, so its x-low overlap layer sits in the solid.
void Start_SolidBeside() {
  reset_task();
  Start_OverlapNest();
  GridBlock& g = grid();
  g.N_SOLID[1] = 1;
  g.MaxN_SOLID = 2;  // one slot reserved for copies
  g.N_VOLEL[1] = 2;
  g.N_VOLEL[2] = 1;
  g.MaxN_VOLEL = 3;
  AllocateSolids();
  AllocateVolElems();
  solids().iVol_SOLID(1, 1) = 2;
  solids().lam_SOLID_X(1, 1) = 5.0;
  solids().vol_SOLID(1, 1) = 72.0;
  solids().linkId(1, 1) = 17;
  VolElem& e = VolElemList(2, 1);
  e.iBeg = 1;
  e.iEnd = 2;
  e.jBeg = e.kBeg = 1;
  e.jEnd = e.kEnd = 6;
  e.kind = kVolSolid;
  e.elem = 1;
  e.name = "heat spreader";
  Fill_Cells(1, {1, 2, 1, 6, 1, 6}, Make_Code(kCellSolid, 1));
  Prepare_Nested(2);
}

TEST(SolidCopy, ParentSolidFillsTheOverlapStripOnce) {
  Start_SolidBeside();
  std::ostringstream out;
  ConsoleRedirect redirect(out);
  Zonal_Interfaces(1);
  EXPECT_EQ(out.str(), "");
  const GridBlock& g = grid();
  ASSERT_EQ(g.N_SOLID[2], 1);  // one copy for the whole side
  EXPECT_EQ(g.N_VOLEL[2], 2);
  const VolElem& copy = VolElemList(2, 2);
  EXPECT_EQ(copy.kind, kVolSolid);
  EXPECT_EQ(copy.elem, 1);
  EXPECT_EQ((std::array<int, 6>{copy.iBeg, copy.iEnd, copy.jBeg, copy.jEnd, copy.kBeg, copy.kEnd}),
            (std::array<int, 6>{1, 1, 1, 6, 1, 6}));
  EXPECT_TRUE(copy.name.empty());
  const FieldView<std::int32_t> cells = IntField(IntArray::idCell, 2);
  for (int k = 1; k <= 6; ++k)
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(cells(1, j, k), Make_Code(kCellSolid, 1));
  EXPECT_EQ(cells(2, 3, 3), 0);
  const SolidStore& so = solids();
  EXPECT_EQ(so.lam_SOLID_X(1, 2), 5.0);
  EXPECT_EQ(so.vol_SOLID(1, 2), 0.0);  // computed from the source's own box: not copied
  EXPECT_EQ(so.linkId(1, 2), -1);
  EXPECT_TRUE(so.nonConj_SOLID(1, 2));
  EXPECT_TRUE(so.inComposite(1, 2));
  EXPECT_EQ(g.NInComposite[2], 1);
  EXPECT_EQ(so.iVol_SOLID(1, 2), 2);
}

TEST(SolidCopy, BoxEndsOffTheNestedGridLinesStop58) {
  Start_SolidBeside();
  // A solid whose y end lies between nested grid lines: 2e-5 off the nearest one.
  grid().metrics[1].y[3] = 3.0 + 2e-5;
  std::string text;
  std::ostringstream out;
  int status = -1;
  {
    ConsoleRedirect redirect(out);
    try {
      Copy_SolidBox(1, kAxisCodeZ, 2, 1, 1, {1, 2, 1, 3, 1, 6}, "heat spreader   ");
    } catch (const SolverExit& e) {
      status = e.status();
    }
  }
  EXPECT_EQ(status, 58);
  EXPECT_EQ(out.str(), "SOLID#        1 in block        1\nName: heat spreader\n >>>>> Internal solver error #  58\n");
  // Across an x interface the stop comes without the name lines.
  std::ostringstream quiet;
  {
    ConsoleRedirect redirect(quiet);
    try {
      Copy_SolidBox(1, kAxisCodeX, 2, 1, 1, {1, 2, 1, 3, 1, 6}, "heat spreader");
    } catch (const SolverExit&) {
    }
  }
  EXPECT_EQ(quiet.str(), " >>>>> Internal solver error #  58\n");
}

}  // namespace
}  // namespace solver
