#include <gtest/gtest.h>

#include <fstream>

#include "common/testing/temp_folder.hpp"
#include "modeller/imports/hvac/hvac_tables.hpp"

namespace modeller {
namespace {

TEST(HvacTables, SplitCsvLine) {
  struct Case {
    const char* line;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"", {}},
      {"a,b,c", {"a", "b", "c"}},
      {"a,b,", {"a", "b"}},
      {"a,,c", {"a", "", "c"}},
      {"\"x, y\",2", {"x, y", "2"}},
      {"\"say \"\"hi\"\"\",1", {"say \"hi\"", "1"}},
      {"\"open,1", {"open,1"}},
      {"\"q\"tail,2", {"qtail", "2"}},
      {" a , b", {" a ", " b"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> fields{"stale"};
    EXPECT_EQ(SplitCsvLine(c.line, fields), c.fields.size()) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
  }
}

TEST(HvacTables, ReadsRowsAfterTheHeader) {
  std::vector<HvacBlockRecord> blocks;
  ASSERT_TRUE(ReadHvacBlocksText("name,x,y,z,sx,sy,sz,rho,cp,k,P,e,R,T\r\n"
                                 "\"Rack, 1\",0,0,0,0.6,2,1,100,900,10,5000,0.9,0.5,18\n\n"
                                 "R2, 1.5 ,0.001,0,1,1,1,1,1,1,1,1,1,1 extra\n",
                                 blocks));
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].name, "Rack, 1");
  EXPECT_EQ(blocks[0].power, 5000);
  EXPECT_EQ(blocks[0].floorTemperature, 18);
  EXPECT_EQ(blocks[1].position[0], 1.5);
  EXPECT_EQ(blocks[1].floorTemperature, 1);
  std::vector<HvacOpeningRecord> openings;
  ASSERT_TRUE(ReadHvacOpeningsText("header\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\n", openings));
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_TRUE(openings[0].keepSeparate);
  EXPECT_EQ(openings[0].temperature, 20);
  struct Bad {
    const char* what;
    const char* text;
    std::size_t kept;
  };
  for (const Bad& b : {Bad{"short row", "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20\n", 0},
                       Bad{"no number", "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\nI2,x,1,1,0,0.5,0.5,1,0,0,20,1\n", 1},
                       Bad{"no integer", "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,yes\n", 0},
                       Bad{"size inf (built a fan with no placement)", "h\nI1,0,1,1,0,0.5,inf,1,0,0,20,1\n", 0},
                       Bad{"flow nan", "h\nI1,0,1,1,0,0.5,0.5,nan,0,0,20,1\n", 0},
                       Bad{"temperature -inf", "h\nI1,0,1,1,0,0.5,0.5,1,0,0,-inf,1\n", 0}}) {
    EXPECT_FALSE(ReadHvacOpeningsText(b.text, openings)) << b.what;
    EXPECT_EQ(openings.size(), b.kept) << b.what;
  }
  EXPECT_FALSE(ReadHvacBlocksText("h\nRack,0,0,0,nan,2,1,100,900,10,5000,0.9,0.5,18\n", blocks)) << "block size nan";
  // A private folder: two checks on one machine must not share the file.
  const common::testing::TempFolder folder;
  const std::string path = folder / "supply.csv";
  std::ofstream(path) << "name,x,y,z,sx,sy,sz,vx,vy,vz,T,separate\r\nS1,0,1,1,0,0.5,0.5,2,0,0,18,0\r\n";
  ASSERT_TRUE(ReadHvacOpeningsFile(path, openings));
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_EQ(openings[0].velocity[0], 2);
  EXPECT_FALSE(openings[0].keepSeparate);
  EXPECT_FALSE(ReadHvacBlocksFile("/nonexistent/blocks.csv", blocks));
  EXPECT_TRUE(blocks.empty());
}

// A floor patch's coefficient is 1 / resistance: only blocks on the floor need one above 0.
TEST(HvacTables, RefusesAFloorBlockWithoutAPositiveFloorResistance) {
  const struct {
    const char* row;
    bool read;
    const char* refused = "Floor resistance not above 0: Rack - file refused.";
  } cases[] = {
      {"Rack,0,0,0,1,2,1,100,900,10,50,0.9,0,18", false},
      // No resistance is negative, on the floor or off it.
      {"Rack,0,0,0,1,2,1,100,900,10,50,0.9,-0.5,18", false,
       "line 3, column 13 (floor resistance): -0.5 is outside 0 <= floor resistance <= 1e+06 - file refused."},
      {"Rack,0,0,0,1,2,1,100,900,10,50,0.9,1e-6,18", true},
      {"Rack,0,0.2,0,1,2,1,100,900,10,50,0.9,0,18", true},  // off the floor: no patch
  };
  for (const auto& c : cases) {
    std::vector<HvacBlockRecord> blocks;
    std::string refused;
    const std::string text = std::string("h\nB0,0,0.5,0,1,1,1,1,1,1,1,1,0,1\n") + c.row + "\n";
    EXPECT_EQ(ReadHvacBlocksText(text, blocks, &refused), c.read) << c.row;
    EXPECT_EQ(blocks.size(), c.read ? 2u : 1u) << c.row;
    EXPECT_EQ(refused, c.read ? "" : c.refused) << c.row;
  }
}

TEST(HvacTables, ReadsTheThreeFilesInOrderAndNamesTheFirstThatFails) {
  const common::testing::TempFolder folder;
  const std::string good_blocks = folder / "block.csv", bad_blocks = folder / "floor.csv";
  const std::string openings = folder / "supply.csv", bad = folder / "bad.csv";
  std::ofstream(good_blocks) << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0.5,1\n";
  std::ofstream(bad_blocks) << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0,1\n";
  std::ofstream(openings) << "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\n";
  std::ofstream(bad) << "h\nI1,0,1\n";
  const struct {
    HvacTablePaths paths;
    const char* message;
    const char* logged;
  } cases[] = {
      {{good_blocks, openings, openings}, "", ""},
      {{bad_blocks, openings, openings},
       "Unable to import HVAC blocks file.\nFloor resistance not above 0: B1 - file refused.",
       "Floor resistance not above 0: B1 - file refused."},
      {{folder / "none.csv", openings, openings}, kMsgHvacBlocksUnreadable, ""},
      {{good_blocks, bad, bad}, kMsgHvacInletsUnreadable, ""},
      {{good_blocks, openings, bad}, kMsgHvacExhaustsUnreadable, ""},
  };
  for (const auto& c : cases) {
    HvacTables tables;
    std::string logged;
    EXPECT_EQ(ReadHvacTables(c.paths, tables, [&](const std::string& line) { logged += line; }), c.message)
        << c.paths.blocks << " " << c.paths.exhausts;
    EXPECT_EQ(logged, c.logged);
    if (*c.message == 0) EXPECT_EQ(tables.blocks.size() + tables.inlets.size() + tables.exhausts.size(), 3u);
  }
}

// A cell beyond what its column can hold fails its file before any model is built, told with
// the file, the line, the column and the value, in the import's message as in the log; the same
// cell inside the range reads. Every numeric cell takes -1e300 and 1e300 to the refusal.
TEST(HvacTables, ACellOutsideItsColumnsRangeFailsItsFileNamingLineAndColumn) {
  const common::testing::TempFolder folder;
  const std::string blocks = folder / "block.csv", openings = folder / "supply.csv", table = folder / "t.csv";
  std::ofstream(blocks) << "h\nB1,0,0,0,1,1,1,1,1,1,1,1,0.5,1\n";
  std::ofstream(openings) << "h\nI1,0,1,1,0,0.5,0.5,1,0,0,20,1\n";
  const struct {
    bool block;  // the row replaces the blocks file, else the exhausts file
    const char* row;
    const char* refused;  // the logged line after "FILE, line 2, "; null: read
  } cases[] = {
      {true, "Rack,0.5,0,0.5,-0.4,0.8,0.4,1000,900,10,200,0.9,0.5,18",
       "column 5 (size x): -0.4 is outside 0 < size x <= 10000 - file refused."},
      {true, "Rack,0.5,0,0.5,0,0.8,0.4,1000,900,10,200,0.9,0.5,18",
       "column 5 (size x): 0 is outside 0 < size x <= 10000 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,2e4,1000,900,10,200,0.9,0.5,18",
       "column 7 (size z): 20000 is outside 0 < size z <= 10000 - file refused."},
      {true, "Rack,0.5,0.1,-2e4,0.4,0.8,0.4,1000,900,10,200,0.9,0.5,18",
       "column 4 (z): -20000 is outside -10000 <= z <= 10000 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,-1000,900,10,200,0.9,0.5,18",
       "column 8 (density): -1000 is outside 0 < density <= 100000 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,1000,900,-10,200,0.9,0.5,18",
       "column 10 (conductivity): -10 is outside 0 < conductivity <= 10000 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,1000,900,10,1e300,0.9,0.5,18",
       "column 11 (power): 1e+300 is outside 0 <= power <= 1e+08 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,1000,900,10,-1,0.9,0.5,18",
       "column 11 (power): -1 is outside 0 <= power <= 1e+08 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,1000,900,10,200,1.5,0.5,18",
       "column 12 (emissivity): 1.5 is outside 0 <= emissivity <= 1 - file refused."},
      {true, "Rack,0.5,0.1,0.5,0.4,0.8,0.4,1000,900,10,200,0.9,-1,18",
       "column 13 (floor resistance): -1 is outside 0 <= floor resistance <= 1e+06 - file refused."},
      {true, "Rack,0.5,0,0.5,0.4,0.8,0.4,1000,900,10,200,0.9,0.5,-1e6",
       "column 14 (floor temperature): -1e+06 is outside -273.15 <= floor temperature <= 5000 - file refused."},
      {true, "Rack,-1,0.1,-1,10000,0.8,0.4,1e5,1e6,1e4,1e8,1,1e6,5000", nullptr},  // each at its end
      {true, "Rack,0.5,0,0.5,0.4,0.8,0.4,1000,900,10,0,0,0.5,-273.15", nullptr},
      {false, "E1,1.0,0.9,0.5,0.1,0,0.1,0,1,0,-1e6,0",
       "column 11 (temperature): -1e+06 is outside -273.15 <= temperature <= 5000 - file refused."},
      {false, "E1,1.0,0.9,0.5,-1,0,0.1,0,1,0,20,0",
       "column 5 (size x): -1 is outside 0 <= size x <= 10000 - file refused."},
      {false, "E1,1.0,0.9,0.5,0.1,0,0.1,0,-1e300,0,20,0",
       "column 9 (velocity y): -1e+300 is outside -1000 <= velocity y <= 1000 - file refused."},
      {false, "E1,1.0,0.9,0.5,0.1,0,0.1,0,1,0,20,0", nullptr},
      {false, "E1,1.0,0.9,0.5,0.1,0,0.1,0,-1,0,-1,0", nullptr},  // a velocity and a temperature below 0
  };
  for (const auto& c : cases) {
    std::ofstream(table) << "h\n" << c.row << "\n";
    HvacTables tables;
    std::string logged;
    const HvacTablePaths paths =
        c.block ? HvacTablePaths{table, openings, openings} : HvacTablePaths{blocks, openings, table};
    const std::string message = ReadHvacTables(paths, tables, [&](const std::string& line) { logged += line; });
    if (c.refused == nullptr) {
      EXPECT_EQ(message, "") << c.row << ": " << logged;
      continue;
    }
    const std::string line = table + ", line 2, " + c.refused;
    EXPECT_EQ(logged, line) << c.row;
    EXPECT_EQ(message, std::string(c.block ? kMsgHvacBlocksUnreadable : kMsgHvacExhaustsUnreadable) + "\n" + line)
        << c.row;
  }
  // Every numeric cell of both formats at 1e300 and -1e300.
  const std::string block_row = "B1,0,0.1,0,1,1,1,1,1,1,1,1,0.5,1", opening_row = "I1,0,1,1,0,0.5,0.5,1,0,0,20,1";
  for (const bool block : {true, false}) {
    const std::string& row = block ? block_row : opening_row;
    std::vector<std::string> fields;
    const std::size_t count = SplitCsvLine(row, fields);
    for (std::size_t column = 1; column + (block ? 0 : 1) < count; ++column)
      for (const char* value : {"1e300", "-1e300"}) {
        std::vector<std::string> changed = fields;
        changed[column] = value;
        std::string text = "h\n";
        for (std::size_t i = 0; i < changed.size(); ++i) text += (i ? "," : "") + changed[i];
        std::vector<HvacBlockRecord> b;
        std::vector<HvacOpeningRecord> o;
        std::string refused;
        const bool read = block ? ReadHvacBlocksText(text, b, &refused) : ReadHvacOpeningsText(text, o, &refused);
        EXPECT_FALSE(read) << text;
        EXPECT_NE(refused.find("column " + std::to_string(column + 1) + " ("), std::string::npos) << refused;
      }
  }
}

}  // namespace
}  // namespace modeller
