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

}  // namespace
}  // namespace modeller
