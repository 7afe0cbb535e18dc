#include "board/convert_board.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>

#include "testing/stl_file.hpp"
#include "testing/temp_folder.hpp"

namespace meshford {
namespace {

using namespace testing;

const std::string kRectangle = "1\t1.6\n0\t5\n0 0 0\n100 0 0\n100 80 0\n0 80 0\n0 0 0\n";
constexpr double kBoardVolume = 100.0 * 80.0 * 1.6;

// The progress callback is a plain function: it counts its calls and asks to stop on one.
int progress_calls = 0;
int stop_on_call = 0;
// The looks from inside a long cut are counted apart (how many depends on the machine's speed).
int looks_inside = 0;
bool stop_inside = false;
int count_progress(double value) {
  if (value == kInsideCut) return ++looks_inside, stop_inside ? 1 : 0;
  EXPECT_EQ(value, 0.0);
  return ++progress_calls == stop_on_call ? 1 : 0;
}

struct Conversion {
  int result;
  int calls;
  std::string out;
};

class ConvertBoardTest : public ::testing::Test {
 protected:
  Conversion convert(const std::string& description, int stop_on = 0) {
    write_text(folder.file("board.dat"), description);
    return convert_file(folder.file("board.dat"), stl, stop_on);
  }
  Conversion convert_file(const std::string& path, const std::string& stl_path, int stop_on = 0) {
    progress_calls = 0;
    stop_on_call = stop_on;
    std::ostringstream out;
    const int result = ConvertBoard(path, stl_path, count_progress, out);
    return {result, progress_calls, out.str()};
  }
  TempFolder folder;
  std::string stl = folder.file("stltemp.stl");
};

TEST_F(ConvertBoardTest, ARectangularBoardBecomesAClosedBoxMesh) {
  const auto run = convert(kRectangle);
  ASSERT_EQ(run.result, kBoardWritten);
  EXPECT_EQ(run.calls, 1);
  EXPECT_EQ(run.out, "Outline size: 100, 80\nType: 0. Wire done.\nHoles: 0\n");
  const auto mesh = read_binary_stl(stl);  // checks the size is 84 + 50 n
  EXPECT_EQ(std::filesystem::file_size(stl), 84 + 50 * mesh.size());
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  EXPECT_EQ(normals_against_corner_order(mesh), 0u);
  // Corners are stored as floats: 1e-6 relative covers their rounding.
  EXPECT_NEAR(enclosed_volume(mesh), kBoardVolume, 1e-6 * kBoardVolume);
  const Extent e = extent_of(mesh);
  EXPECT_NEAR(e.low[0], 0.0, 1e-6);
  EXPECT_NEAR(e.high[0], 100.0, 1e-5);
  EXPECT_NEAR(e.high[1], 80.0, 1e-5);
  EXPECT_NEAR(e.high[2], 1.6, 1e-6);
}

// A cut cylinder is meshed as an inscribed polygon of at least 13 sides (angular deflection
// 0.5 rad), which removes between 96 % and 100 % of the exact hole volume.
TEST_F(ConvertBoardTest, AHoleAboveTheLeastDiameterIsCutThroughTheBoard) {
  const auto run = convert(kRectangle + "-1 1\n50 40 10\n");
  ASSERT_EQ(run.result, kBoardWritten);
  EXPECT_EQ(run.calls, 2);
  EXPECT_EQ(run.out, "Outline size: 100, 80\nType: 0. Wire done.\nHoles: 1\n\t1 50, 40, 5\n");
  const auto mesh = read_binary_stl(stl);
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  const double hole = 40.0 * std::numbers::pi;
  const double volume = enclosed_volume(mesh);
  EXPECT_NEAR(volume, kBoardVolume - hole, 0.02 * (kBoardVolume - hole));
  EXPECT_LE(kBoardVolume - volume, hole * (1 + 1e-6));
  EXPECT_GE(kBoardVolume - volume, 0.96 * hole);
}

// Many holes are cut together: a 3 x 3 grid of 10 mm holes and two 10 mm holes 6 mm apart, whose
// overlap is cut once. One step per hole; the mesh stays closed and the removed volume is the
// holes' union (the chords remove between 96 % and 100 % of it).
TEST_F(ConvertBoardTest, ManyHolesIncludingOverlappingOnesAreCutAsTheirUnion) {
  std::string holes = "-1 11\n";
  for (int i = 0; i < 9; ++i) holes += std::to_string(20 + 20 * (i % 3)) + " " + std::to_string(20 + 20 * (i / 3)) + " 10\n";
  holes += "85 30 10\n85 36 10\n";
  const auto run = convert(kRectangle + holes);
  ASSERT_EQ(run.result, kBoardWritten);
  EXPECT_EQ(run.calls, 12);
  const auto mesh = read_binary_stl(stl);
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  const double r = 5.0, d = 6.0;
  const double lens = 2 * r * r * std::acos(d / (2 * r)) - d / 2 * std::sqrt(4 * r * r - d * d);
  const double removed = (9 * std::numbers::pi * r * r + 2 * std::numbers::pi * r * r - lens) * 1.6;
  const double volume = enclosed_volume(mesh);
  EXPECT_LE(kBoardVolume - volume, removed * (1 + 1e-6));
  EXPECT_GE(kBoardVolume - volume, 0.96 * removed);
}

TEST_F(ConvertBoardTest, HolesAreListedButOnlyThoseAboveTheLeastDiameterAreCut) {
  const struct {
    const char* holes;
    bool cut;
  } cases[] = {
      {"-1 1\n20 20 1\n", false},     // equal to the least diameter
      {"-1 1\n20 20 1.1\n", true},    // slightly larger
      {"3 2\n20 20 0\n20 30 360\n", false},  // circle with its rim point straight above: radius 0
      {"3 2\n20 20 0\n23 20 360\n", true},   // circle of radius 3 from its rim point
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.holes);
    const auto run = convert(kRectangle + c.holes);
    ASSERT_EQ(run.result, kBoardWritten);
    EXPECT_NE(run.out.find("Holes: 1\n\t1 20, 20, "), std::string::npos);
    const double volume = enclosed_volume(read_binary_stl(stl));
    if (c.cut) {
      EXPECT_LT(volume, kBoardVolume * (1 - 1e-6));
    } else {
      EXPECT_NEAR(volume, kBoardVolume, 1e-6 * kBoardVolume);
    }
  }
}

// Cutouts 1 and 3 (10 x 10 squares), no loop 2, a loop 7 that makes no cutout: one step per
// loop the file holds, two cuts.
TEST_F(ConvertBoardTest, CutoutLoopsAreCutAndEveryLoopHeldCountsAStep) {
  const std::string cutouts =
      "1 5\n10 10 0\n20 10 0\n20 20 0\n10 20 0\n10 10 0\n"
      "3 5\n50 50 0\n60 50 0\n60 60 0\n50 60 0\n50 50 0\n"
      "7 2\n1 1 0\n2 2 0\n";  // two points make no cutout and leave the outline alone
  const auto run = convert(kRectangle + cutouts);
  ASSERT_EQ(run.result, kBoardWritten);
  EXPECT_EQ(run.calls, 1 + 3);
  EXPECT_EQ(run.out,
            "Outline size: 100, 80\nType: 0. Wire done.\nType: 1. Wire done.\nType: 3. Wire done.\nHoles: 0\n");
  const auto mesh = read_binary_stl(stl);
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  EXPECT_NEAR(enclosed_volume(mesh), kBoardVolume - 2 * 100 * 1.6, 1e-6 * kBoardVolume);
}

// The highest loop index there is, holding one point (no cutout): one step for it, not two
// thousand million steps for the indices below it; the board is written at once.
TEST_F(ConvertBoardTest, ALoopIndexFarAboveTheOthersIsOneStep) {
  const auto run = convert(kRectangle + "2147483647 1\n1 1 0\n");
  ASSERT_EQ(run.result, kBoardWritten);
  EXPECT_EQ(run.calls, 1 + 1);
  EXPECT_EQ(run.out, "Outline size: 100, 80\nType: 0. Wire done.\nHoles: 0\n");
}

// A +90 arc on the bottom of a counter-clockwise outline bulges down to y = 50 - 50 sqrt 2; a
// -90 arc on the left of a clockwise outline bulges out to x = 40 - 40 sqrt 2. Mesh points lie on
// the arc within a chord height of the extreme (a tenth of the board's 1.6 mm thickness).
TEST_F(ConvertBoardTest, ArcsOfBothSensesShowInTheMeshExtents) {
  const struct {
    const char* outline;
    int axis;
    double extreme;
  } cases[] = {
      {"0 5\n0 0 0\n100 0 90\n100 80 0\n0 80 0\n0 0 0\n", 1, 50 - 50 * std::sqrt(2.0)},
      {"0 5\n0 0 0\n0 80 -90\n100 80 0\n100 0 0\n0 0 0\n", 0, 40 - 40 * std::sqrt(2.0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outline);
    ASSERT_EQ(convert(std::string("0 1.6\n") + c.outline).result, kBoardWritten);
    const auto mesh = read_binary_stl(stl);
    EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
    const double low = extent_of(mesh).low[c.axis];
    EXPECT_GE(low, c.extreme - 1e-4);
    EXPECT_LE(low, c.extreme + 0.16);
  }
}

// A round board 0.1 m across described in metres (two half-turn arcs):
// its STL keeps the disc's area within 1 %.
TEST_F(ConvertBoardTest, ARoundBoardInMetresStaysRound) {
  ASSERT_EQ(convert("0.0001 0.0016\n0 3\n-0.05 0 0\n0.05 0 180\n-0.05 0 180\n").result, kBoardWritten);
  const auto mesh = read_binary_stl(stl);
  EXPECT_EQ(edges_not_in_two_triangles(mesh), 0u);
  const double disc = std::numbers::pi * 0.05 * 0.05;
  EXPECT_GT(area_facing_up(mesh), 0.99 * disc);
  EXPECT_LT(area_facing_up(mesh), disc * (1 + 1e-5));
}

TEST_F(ConvertBoardTest, AStopRequestEndsWithTwoAndWritesNoStl) {
  write_text(stl, "older");
  const auto at_once = convert(kRectangle + "-1 2\n20 20 5\n30 30 5\n", 1);
  EXPECT_EQ(at_once.result, kBoardStopped);
  EXPECT_EQ(at_once.calls, 1);
  const auto later = convert(kRectangle + "-1 2\n20 20 5\n30 30 5\n", 3);
  EXPECT_EQ(later.result, kBoardStopped);
  EXPECT_EQ(later.calls, 3);
  EXPECT_EQ(read_text(stl), "older");
  EXPECT_EQ(folder.listing(), "board.dat stltemp.stl");
}

// A cut of thousands of holes runs long: the progress is asked from inside it, and its stop ends
// the conversion there, as a cancel or a time limit does.
TEST_F(ConvertBoardTest, AStopAskedInsideALongCutEndsIt) {
  std::string holes;
  int count = 0;
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 50; ++j, ++count)
      holes += std::to_string(2 + 1.5 * i) + " " + std::to_string(2 + 1.5 * j) + " 1.2\n";
  write_text(stl, "older");
  looks_inside = 0;
  stop_inside = true;
  const auto stopped = convert(kRectangle + "-1 " + std::to_string(count) + "\n" + holes);
  stop_inside = false;
  EXPECT_EQ(stopped.result, kBoardStopped);
  EXPECT_EQ(stopped.calls, 1 + count);  // the steps before the cut, each once
  EXPECT_GE(looks_inside, 1);
  EXPECT_EQ(read_text(stl), "older");
}

TEST_F(ConvertBoardTest, FailuresWriteNoStlAndSayWhy) {
  const auto missing = convert_file(folder.file("none.dat"), stl);
  EXPECT_EQ(missing.result, kBoardMissing);
  EXPECT_EQ(missing.out, "");

  const auto open_outline = convert("0 1.6\n0 4\n0 0 0\n100 0 0\n100 80 0\n0 80 0\n");
  EXPECT_EQ(open_outline.result, kBoardNoOutline);
  EXPECT_EQ(open_outline.calls, 0);

  EXPECT_EQ(convert("").result, kBoardNoOutline);
  EXPECT_EQ(convert("0 1.6\n0 5\n0 0 0\n100 0 0\n100 80 0\n0 80 zero\n0 0 0\n").result, kBoardFailed);
  EXPECT_EQ(convert("0 1.6\n0 5\n0 0 0\n100 0 0\n100 80 0\n").result, kBoardFailed);
  EXPECT_EQ(convert("0 0\n0 5\n0 0 0\n100 0 0\n100 80 0\n0 80 0\n0 0 0\n").result, kBoardFailed);
  EXPECT_EQ(convert_file(folder.path().string(), stl).result, kBoardFailed);  // a folder, not a file
  EXPECT_FALSE(std::filesystem::exists(stl));

  write_text(folder.file("board.dat"), kRectangle);
  EXPECT_EQ(convert_file(folder.file("board.dat"), folder.file("missing/board.stl")).result, kBoardFailed);
  EXPECT_EQ(folder.listing(), "board.dat");
}

}  // namespace
}  // namespace meshford
