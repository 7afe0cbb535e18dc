#include <gtest/gtest.h>

#include "elements/twins.hpp"
#include "fields/tests/passive_model.hpp"
#include "heat/heat_state.hpp"
#include "heat/passive_blocks.hpp"
#include "heat/passive_transfer.hpp"
#include "testing/capture.hpp"

namespace solver {
namespace {

using testing::Build_PassiveModel;
using testing::Faces;
using testing::PassiveModel;

testing::AxisFaces small_block() { return {Faces(0, 2, 1), Faces(0, 2, 1), Faces(0, 2, 1)}; }

// Four blocks: block 2 active, blocks 3 and 4 passive. Block 1 holds solids 101, 202, 101, 303
// and heat sources 7 (volume), 8 (plane), 9 (volume, without twin).
PassiveModel pairing_model() {
  PassiveModel m;
  m.blocks = {small_block(), small_block(), small_block(), small_block()};
  m.passive = {3, 4};
  const std::array<int, 6> cell{1, 1, 1, 1, 1, 1};
  m.solids = {{1, 101, cell}, {1, 202, cell}, {1, 101, cell}, {1, 303, cell},
              {2, 303, cell}, {2, 101, cell},  // active block: never paired
              {3, 202, cell}, {3, 101, cell},
              {4, 101, cell}, {4, 303, cell}};
  m.sources = {{1, 7, false}, {1, 8, true}, {1, 9, false}, {3, 8, false}, {3, 7, false},
               {2, 9, false}};  // 9 sits only in the active block
  return m;
}

TEST(PassivePairing, TwinsComeFromTheFirstPassiveBlockHoldingTheIdentifier) {
  Build_PassiveModel(pairing_model());
  Pair_PassiveTwins();

  struct Expected {
    std::int32_t n, block, twin;
    const char* why;
  };
  const Expected solid_rows[] = {
      {1, 1, 2, "101 is solid 2 of block 3"},
      {2, 1, 1, "202 is solid 1 of block 3"},
      {3, 1, 2, "a second 101 of block 1 pairs with the same solid"},
      {4, 1, 2, "303 is not in block 3, so block 4's solid 2; never the active block 2"},
      {1, 2, 0, "active block"},
      {2, 2, 0, "active block"},
      {1, 3, 2, "block 3's 202 points at block 1's solid 2"},
      {2, 3, 3, "block 3's 101 holds the later of block 1's two 101s"},
      {1, 4, 0, "block 4's 101 comes after block 3's: left unpaired"},
      {2, 4, 4, "block 4's 303 points at block 1's solid 4"},
  };
  for (const Expected& r : solid_rows) EXPECT_EQ(SolidTwin(r.n, r.block), r.twin) << r.why;

  const Expected source_rows[] = {
      {1, 1, 2, "7 is source 2 of block 3"},
      {2, 1, 1, "the plane source 8 still gets its twin"},
      {3, 1, 0, "9 is only in the active block"},
      {1, 3, 0, "sources of passive blocks get no entry"},
      {2, 3, 0, "sources of passive blocks get no entry"},
  };
  for (const Expected& r : source_rows) EXPECT_EQ(HsrcTwin(r.n, r.block), r.twin) << r.why;

  EXPECT_EQ(twins().N_Twin, 5) << "four paired solids and one paired volume source; the plane source is not counted";
}

TEST(PassivePairing, PairingAgainCountsFromZeroAndKeepsEntriesItDoesNotFind) {
  Build_PassiveModel(pairing_model());
  SolidTwin(1, 2) = 77;  // an entry pairing never writes
  Pair_PassiveTwins();
  Pair_PassiveTwins();
  EXPECT_EQ(twins().N_Twin, 5);
  EXPECT_EQ(SolidTwin(1, 2), 77);
  EXPECT_EQ(SolidTwin(2, 3), 3);
}

TEST(PassivePairing, NothingHappensWhenTheLastBlockIsActive) {
  PassiveModel m = pairing_model();
  m.passive = {3};  // block 4 active: the last active block is the last block
  Build_PassiveModel(m);
  ASSERT_EQ(grid().MainBlock, 4);
  task().HeatOnlyNow = true;
  twins().N_Twin = -3;
  const auto run = testing::capture([] { Solv_PassiveBlocks(); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(run.out, "") << "no heat step was run";
  EXPECT_EQ(task().SolvePass, 1);
  EXPECT_TRUE(task().HeatOnlyNow);
  EXPECT_EQ(twins().N_Twin, -3);
  EXPECT_EQ(SolidTwin(1, 1), 0);
  EXPECT_EQ(SolidTwin(2, 3), 0);
}

TEST(PassivePairing, WithoutPassiveBlocksOnlyTheSwitchesChange) {
  PassiveModel m = pairing_model();
  m.passive = {};
  Build_PassiveModel(m);
  grid().MainBlock = 1;  // a last active block below the last block, yet no passive record
  task().HeatOnlyNow = true;
  twins().N_Twin = 9;
  heat::heat_state() = heat::HeatState{};
  const auto run = testing::capture([] { Solv_PassiveBlocks(); });
  ASSERT_FALSE(run.stopped) << run.out;
  EXPECT_EQ(twins().N_Twin, 0);
  EXPECT_EQ(task().SolvePass, 2);
  EXPECT_FALSE(task().HeatOnlyNow);
  EXPECT_TRUE(heat::heat_state().started) << "the heat step is still called: " << run.out;
  for (std::int32_t b = 1; b <= 4; ++b) EXPECT_EQ(SolidTwin(1, b), 0);
}

TEST(PassivePairing, SolvePassTwoReversesWhichBlocksArePassive) {
  Build_PassiveModel(pairing_model());
  struct Row {
    std::int32_t block, pass;
    bool passive;
  };
  const Row rows[] = {{1, 1, false}, {3, 1, true}, {1, 2, true}, {2, 2, true}, {3, 2, false}, {4, 2, false},
                      {3, 0, false}, {1, 0, false}};
  for (const Row& r : rows) {
    grid().CurBlock = r.block;
    task().SolvePass = r.pass;
    EXPECT_EQ(Is_BlockPassive(), r.passive) << "block " << r.block << ", SolvePass " << r.pass;
  }
}

}  // namespace
}  // namespace solver
