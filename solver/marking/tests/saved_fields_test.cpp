#include "marking/saved_fields.hpp"

#include <gtest/gtest.h>

#include "codes/code_word.hpp"
#include "marking/marking_data.hpp"
#include "state/radiation_tables.hpp"
#include "stores/hybrid_cells.hpp"
#include "testing/test_model.hpp"

using namespace solver;

namespace {

TEST(SavedFields, SlotsKeepCopiesPerBlock) {
  reset_task();
  reset_saved_fields();
  solver::testing::TestModel({{{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}, {{0, 1}, {0, 1}, {0, 1}}}).build();
  std::vector<double> source(4 * 4 * 4);
  for (std::size_t n = 0; n < source.size(); ++n) source[n] = static_cast<double>(n);
  grid().CurBlock = 1;
  Get_Scratch3D(3, 0, 3, 0, 3, 0, 3, source.data());
  source[5] = -1.0;
  Get_Scratch3D(3, 0, 3, 0, 3, 0, 3, source.data());  // a second store overwrites
  Get_Scratch3D(7, 0, 3, 0, 3, 0, 3, source.data());  // no slot 7: nothing stored
  const ScratchSlot& slot = saved_fields().slots[1][2];
  ASSERT_TRUE(slot.stored);
  EXPECT_EQ(slot.values[5], -1.0);
  EXPECT_EQ(slot.values[63], 63.0);
  EXPECT_FALSE(saved_fields().slots[2][2].stored);
}

TEST(SavedFields, CellNumbersRunOverAllBlocksWithoutGaps) {
  reset_task();
  reset_saved_fields();
  solver::testing::TestModel({{{0, 1, 2, 3}, {0, 1, 2}, {0, 1}}, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}}).build();
  Set_BlockCellOffsets();
  EXPECT_EQ(Cell_GlobalIndex(1, 1, 1, 1), 1);
  EXPECT_EQ(Cell_GlobalIndex(1, 3, 2, 1), 6);
  EXPECT_EQ(Cell_GlobalIndex(2, 1, 1, 1), 7);  // block 1's cell count plus 1
  EXPECT_EQ(Cell_GlobalIndex(2, 2, 2, 2), 14);
}

class HybridQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_task();
    reset_hybrid_cells();
    reset_marking();
    solver::testing::TestModel({{{0, 0.5, 1.0}, {0, 0.5, 1.0}, {0, 0.5, 1.0}}}).build();
    marking().HybridChain.assign(4 * 4 * 4, 0);
  }
  void TearDown() override {
    reset_hybrid_cells();
    reset_marking();
  }
  // Adds a record to the chain of cell (i, j, k) (at its end) and returns its number.
  std::int32_t add(int kind, int i, int j, int k, std::array<double, 6> open = {}) {
    auto& h = hybrid_cells();
    HybridCell cell;
    cell.kind = kind;
    cell.i = i, cell.j = j, cell.k = k;
    cell.faceOpen = open;
    h.records.push_back(cell);
    const std::int32_t number = h.NHybridCells = static_cast<std::int32_t>(h.records.size());
    std::int32_t& head = marking().HybridChain[static_cast<std::size_t>(i + 4 * (j + 4 * k))];
    if (head == 0) {
      head = Make_Code(1, number);
    } else {
      std::int32_t r = Code_Index(head);
      while (h(r).next != 0) r = h(r).next;
      h(r).next = number;
    }
    return number;
  }
};

TEST_F(HybridQueries, WithoutHybridCellsEveryFaceIsOpen) {
  EXPECT_EQ(Find_HybridCell(1, 1, 1, 1), 0);
  EXPECT_FALSE(Is_HybridCell(1, 1, 1));
  EXPECT_EQ(Face_OpenFraction(2, 1, 1, 1, 1), 1.0);
}

TEST_F(HybridQueries, ChainsAreWalkedToTheKindSought) {
  add(3, 1, 1, 1);
  const std::int32_t second = add(1, 1, 1, 1);
  EXPECT_EQ(Find_HybridCell(1, 1, 1, 1), second);
  EXPECT_EQ(Find_HybridCell(4, 1, 1, 1), 0);
  EXPECT_TRUE(Is_HybridCell(1, 1, 1));
  EXPECT_FALSE(Is_HybridCell(2, 1, 1));
  add(5, 2, 2, 2);
  EXPECT_TRUE(Is_HybridCell(2, 2, 2));
}

TEST_F(HybridQueries, OpenFractionTakesTheSmallerSideByMagnitude) {
  const double area = 0.25;  // 0.5 x 0.5
  // Low x face of cell (2, 1, 1): the cell before it holds a kind-2 record, open 0.25 A.
  add(2, 1, 1, 1, {0, 0.25 * area, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(Face_OpenFraction(1, 1, 2, 1, 1), 0.25);
  // High face (mode 2) looks for kind 1; a negative value counts by magnitude, and a value
  // above the full area never raises the fraction above 1.
  add(1, 1, 2, 1, {0, 0, 0, 0, 0, -0.5 * area});
  EXPECT_DOUBLE_EQ(Face_OpenFraction(3, 2, 1, 2, 1), 0.5);
  add(1, 2, 2, 2, {0, 0, 0, 0, 0, 3.0 * area});
  EXPECT_DOUBLE_EQ(Face_OpenFraction(3, 2, 2, 2, 2), 1.0);
}

TEST(RadiationTables, SizedByTheSurfacesAndHolesOfAllBlocks) {
  reset_task();
  reset_grid();
  reset_radiation_tables();
  grid().NBlocks = 2;
  AllocateNumbers();
  grid().N_RADSRF[1] = 3;
  grid().N_HOLE[2] = 1;
  grid().MaxN_RADSRF = 3;
  task().T_level = 300;
  AllocateRadsrfs();
  const RadiationTables& r = radiation_tables();
  EXPECT_EQ(r.nRad, 3);
  EXPECT_EQ(r.nRadH, 5);
  EXPECT_EQ(r.ViewFactorMatrix.values.size(), 25u);
  EXPECT_EQ(r.RadMatrix.values.size(), 9u);
  EXPECT_EQ(r.RadT4.size(), 3u);
  EXPECT_DOUBLE_EQ(r.RadT4[1], 8.1e9);
  EXPECT_EQ(r.RadBlockValues.size(), 6u);
}

TEST(TricellArrays, AreReleasedAtTheEnd) {
  tricell_plot_arrays().table.assign(18, 1);
  tricell_plot_arrays().values.assign(2, 1.0);
  Free_TricellPlotArrays();
  EXPECT_TRUE(tricell_plot_arrays().table.empty());
  EXPECT_TRUE(tricell_plot_arrays().values.empty());
}

}  // namespace
