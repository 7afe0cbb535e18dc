#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "listing/field_tables.hpp"
#include "listing/plane_table.hpp"
#include "listing/tests/listing_model.hpp"
#include "listing/wall_temperature_table.hpp"
#include "run/results_output.hpp"
#include "testing/capture.hpp"
#include "solver/listing/tests/test_paths.hpp"

namespace solver {
namespace {

using testing::build_listing_model;
using testing::capture;
using testing::ListingFile;
using testing::listing_work;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(LISTING_FIXTURES) / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The whole field section of the small model against the listing made by hand, line by line:
// the enclosure-side tables of x planes 1 and 4 and z plane 1, both tables of the plate plane
// x 2, the wall-temperature tables on both sides of the interior planes, the T_infinity lines
// and the radiation line.
TEST(ListingTables, SmallModelMatchesTheHandMadeListing) {
  for (const bool si : {true, false}) {
    SCOPED_TRACE(si ? "SI units" : "British units");
    build_listing_model(si);
    ListingFile listing;
    const auto run = capture([] { Print_ResultsNow(listing_work()); });
    ASSERT_FALSE(run.stopped) << run.out;
    const auto got = lines_of(listing.text());
    const auto expected = lines_of(fixture(si ? "listing_si.lst" : "listing_british.lst"));
    ASSERT_FALSE(expected.empty());
    for (std::size_t n = 0; n < std::max(got.size(), expected.size()); ++n)
      ASSERT_EQ(n < got.size() ? got[n] : "<missing>", n < expected.size() ? expected[n] : "<extra>")
          << "line " << n + 1;
  }
}

// A plane of 45 columns: blocks of 21, 21 and 3 columns, each under its heading, rows from the
// top down; the z table has no empty line before its headings.
TEST(ListingTables, WidePlaneSplitsIntoBlocksOf21Columns) {
  Renew_RunModules();
  testing::set_listing_task(true);
  testing::TestModel().block({testing::even_faces(45, 1.0), testing::even_faces(2, 1.0), {0.0, 0.5}}).build();
  testing::set_listing_units();
  const PoolView f = Field(DoubleArray::p);
  testing::fill(f, [](int i, int j, int) { return 1000.0 * j + i; });
  ListingFile listing;
  ASSERT_FALSE(capture([&] { Print_Zview(1, f, ShownUnit::Unscaled(), "Pressure [Pa]"); }).stopped);
  const auto lines = lines_of(listing.text());
  ASSERT_EQ(lines.size(), 2u + 3u * 3u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "  k=  1 (z= 2.50E-01 [m])    Pressure [Pa]");
  std::string heading1 = "  j\\i";
  for (int c = 1; c <= 21; ++c) heading1 += "     " + std::string(c < 10 ? "  " : " ") + std::to_string(c) + (c < 21 ? "    " : "");
  EXPECT_EQ(lines[2], heading1);
  EXPECT_EQ(lines[3].substr(0, 28), "   2  2.0010E+03  2.0020E+03");
  EXPECT_EQ(lines[4].substr(0, 16), "   1  1.0010E+03");
  EXPECT_EQ(lines[5].substr(0, 17), "  j\\i      22    ");
  EXPECT_EQ(lines[8], "  j\\i      43          44          45");
  EXPECT_EQ(lines[9], "   2  2.0430E+03  2.0440E+03  2.0450E+03");
  EXPECT_EQ(lines[10], "   1  1.0430E+03  1.0440E+03  1.0450E+03");
}

// Face rule of the face form, one column per case: a face element, a body beside fluid in
// either order, two fluid cells (fill), a body beside a body (fill), a negative cell word.
TEST(ListingTables, FaceFormPicksTheCellByModeAndCodes) {
  Renew_RunModules();
  testing::set_listing_task(true);
  testing::TestModel().block({testing::even_faces(3, 1.0), testing::even_faces(6, 1.0), {0.0, 1.0}}).build();
  testing::set_listing_units();
  const auto cell = IntField(IntArray::idCell);
  const auto face = IntField(IntArray::idFaceX);
  // Face 1 between cells i = 1 and 2 on column j: the codes of cell 1, cell 2 and face 1.
  struct Column {
    std::int32_t below, above, face;
    double mode1, mode2;  // values of cell 1 = 10 + j, cell 2 = 20 + j, fill 0
  };
  const Column columns[] = {
      {0, 0, Make_Code(kFaceWall, 3), 11, 21},                          // face element
      {Make_Code(kCellSolid, 1), 0, 0, 22, 22},                         // body below fluid
      {0, Make_Code(kCellPorous, 1), 0, 13, 13},                        // fluid below body
      {0, 0, 0, 0, 0},                                                  // two fluid cells
      {Make_Code(kCellSolid, 1), Make_Code(kCellPorous, 2), 0, 0, 0},   // two bodies
      {-Make_Code(kCellSolid, 1), 0, 0, 0, 0},                          // negative word: no body
  };
  for (int j = 1; j <= 6; ++j) {
    cell(1, j, 1) = columns[j - 1].below;
    cell(2, j, 1) = columns[j - 1].above;
    face(1, j, 1) = columns[j - 1].face;
  }
  const PoolView f = Field(DoubleArray::p);
  testing::fill(f, [](int i, int j, int) { return 10.0 * i + j; });
  const PlaneGeometry x(PlaneAxis::X);
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(Face_RuleValue(x, 1, 1, j, 1, f, face, cell, 0.0, ShownUnit::Unscaled()), columns[j - 1].mode1);
    EXPECT_EQ(Face_RuleValue(x, 2, 2, j, 1, f, face, cell, 0.0, ShownUnit::Unscaled()), columns[j - 1].mode2);
    EXPECT_EQ(Face_RuleValue(x, 2, 0, j, 1, f, face, cell, 0.0, ShownUnit::Unscaled()), 20.0 + j);
  }
  // Mode 2 labels the face below the layer: index 1 and the coordinate of face 1.
  MainWorkArrays& work = testing::listing_work();
  ListingFile listing;
  ASSERT_FALSE(capture([&] { Print_View(PlaneAxis::X, 2, 2, f, face, cell, 0.0, ShownUnit::Unscaled(), "t", work.FaceWorkX); }).stopped);
  EXPECT_EQ(lines_of(listing.text())[1], "  i=  1 (x= 1.00E+00 [m])    t");
  EXPECT_EQ(work.FaceWorkX(1, 1, 1), 21.0);  // the printed values stay in the work array
}

// A failed write of any table of the listing (the plane tables, the wall-temperature tables,
// the T_infinity line, the heading) reports its routine and stops with 41.
TEST(ListingTables, FailedWriteReportsTheRoutineAndStopsWith41) {
  struct Case {
    const char* label;
    void (*write)();
  };
  const Case cases[] = {
      {" ERR 0001 (Sbr Print_Yview):",
       [] { Print_Yview(1, Field(DoubleArray::p), ShownUnit::Unscaled(), "Pressure [Pa]"); }},
      {" ERR 0001 (Sbr Print_Twall_Z):",
       [] {
         Print_Twall(PlaneAxis::Z, 1, 0, IntField(IntArray::idFaceZ), IntField(IntArray::idCell), Field(DoubleArray::th),
                     ShownUnit::Temperature(true), "t", testing::listing_work().FaceWorkZ);
       }},
      {" ERR 0001 (Sbr Print_PlanesX):",
       [] {
         output_sections().ListVars.fill(false);
         output_sections().ListVars[11] = true;  // the T_infinity line comes first
         Print_PlanesX(2, Plane_Fields(Current_ListingFields(), PlaneAxis::X), testing::listing_work().FaceWorkX);
       }},
      {" ERR 0001 (Sbr Print_Fields):", [] { Print_FieldPlanes(Current_ListingFields(), testing::listing_work()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    build_listing_model(true);
    ListingFile listing;
    files().listing.setstate(std::ios::badbit);
    std::string text;
    EXPECT_EQ(testing::stop_status(c.write, &text), Exit_Status_For(41));
    EXPECT_EQ(text, std::string(c.label) + "\n Writing error in the listing file\n >>>>> Internal solver error #  41\n");
  }
}

}  // namespace
}  // namespace solver
