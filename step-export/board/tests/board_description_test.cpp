#include "board/board_description.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace meshford {
namespace {

std::optional<std::string> read(const std::string& text, BoardDescription& board) {
  std::istringstream in(text);
  return ReadBoardDescription(in, board);
}

TEST(BoardDescription, ReadsOutlineCutoutsAndHolesInFileOrder) {
  const std::string text =
      "0.001\t0.0016\n"
      "0\t3\n0\t0\t0\n0.1\t0\t0\n0.1\t0.08\t90\n"
      "-1\t2\n0.01\t0.02\t0.003\n+0.03\t0.04\t1e-3\n"
      "1\t2\n0.05\t0.04\t0\n0.052\t0.04\t360\n"  // a circle: centre and a point level with it
      "2\t2\n0.06\t0.01\t0\n0.06\t0.03\t360\n"   // second point above the centre: radius 0
      "3\t4\n1\t1\t0\n2\t1\t-45\n2\t2\t0\n1\t1\t0\n";
  BoardDescription board;
  ASSERT_EQ(read(text, board), std::nullopt);
  EXPECT_EQ(board.min_hole_diameter, 0.001);
  EXPECT_EQ(board.thickness, 0.0016);
  ASSERT_EQ(board.points.size(), 7u);
  EXPECT_EQ(board.points[2].loop, 0);
  EXPECT_EQ(board.points[2].x, 0.1);
  EXPECT_EQ(board.points[2].angle, 90.0);
  EXPECT_EQ(board.points[3].loop, 3);
  EXPECT_EQ(board.points[4].angle, -45.0);
  ASSERT_EQ(board.holes.size(), 4u);
  EXPECT_EQ(board.holes[0].radius, 0.0015);
  EXPECT_EQ(board.holes[1].x, 0.03);
  EXPECT_EQ(board.holes[1].radius, 0.0005);
  EXPECT_EQ(board.holes[2].x, 0.05);
  EXPECT_NEAR(board.holes[2].radius, 0.002, 1e-15);  // |x2 - x1|
  EXPECT_EQ(board.holes[3].radius, 0.0);
}

TEST(BoardDescription, ATwoPointCutoutWithoutACircleStaysInItsOwnLoop) {
  BoardDescription board;
  ASSERT_EQ(read("0 1\n0 2\n0 0 0\n1 0 0\n4 2\n5 5 0\n6 6 90\n", board), std::nullopt);
  ASSERT_EQ(board.points.size(), 4u);
  EXPECT_EQ(board.points[2].loop, 4);
  EXPECT_EQ(board.points[3].loop, 4);
  EXPECT_TRUE(board.holes.empty());
}

TEST(BoardDescription, AFileEndingBeforeItsBlocksHoldsNoBlocks) {
  for (const char* text : {"", "  \n", "0.001", "0.001 0.0016\n"}) {
    SCOPED_TRACE(text);
    BoardDescription board;
    EXPECT_EQ(read(text, board), std::nullopt);
    EXPECT_TRUE(board.points.empty());
    EXPECT_TRUE(board.holes.empty());
  }
}

TEST(BoardDescription, MalformedFilesAreRefusedWithTheReason) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"0.001 thick\n", "item 2 \"thick\" is not a number"},
      {"0.001 0.0016 0 x\n", "item 4 \"x\" is not a number"},
      {"0.001 0.0016 0 3.0\n", "item 4 \"3.0\" is not a number"},
      {"0.001 0.0016 zero 1\n", "item 3 \"zero\" is not a number"},
      {"0.001 0.0016 0 1 1 2 3a\n", "item 7 \"3a\" is not a number"},
      {"0.001 0.0016 0 1 1 nan 3\n", "item 6 \"nan\" is not a number"},
      {"0.001 0.0016 0 1 1 inf 3\n", "item 6 \"inf\" is not a number"},
      {"0.001 0.0016 0 1 1 1e999 3\n", "item 6 \"1e999\" is not a number"},
      {"0.001 0.0016 9999999999 1\n", "item 3 \"9999999999\" is not a number"},
      {"0.001 0.0016 0 -2\n0 0 0\n", "the block of loop 0 has a negative count"},
      {"0.001 0.0016 0 3\n0 0 0\n1 0 0\n1 1\n", "the block of loop 0 is cut short by the end of the file"},
      {"0.001 0.0016 -1 2000000000\n0 0 1\n", "the block of loop -1 is cut short by the end of the file"},
      {"0.001 0.0016 0 1\n0 0 0\n5\n", "the block of loop 5 is cut short by the end of the file"},
      {"0.001 0.0016 2 2\n1 1 0\n", "the block of loop 2 is cut short by the end of the file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    BoardDescription board;
    EXPECT_EQ(read(c.text, board), std::optional<std::string>(c.reason));
  }
  BoardDescription board;
  const auto long_token = read("0.001 " + std::string(100000, '7'), board);
  ASSERT_TRUE(long_token.has_value());
  EXPECT_EQ(*long_token, "unreadable text at item 2");
}

}  // namespace
}  // namespace meshford
