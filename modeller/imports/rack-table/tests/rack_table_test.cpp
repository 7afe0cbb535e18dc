#include "modeller/imports/rack-table/rack_table.hpp"

#include <gtest/gtest.h>

namespace modeller {
namespace {

const std::string kMessage =
    "Invalid file format%s. The Windows Clipboard contains invalid format or data. Please check the contents of the "
    "Clipboard by pasting it into MS-Excel.";

std::string MessageAt(const std::string& reference) {
  std::string m = kMessage;
  return m.replace(m.find("%s"), 2, reference);
}

// Rows joined as a spreadsheet copies them: cells by tabs (none after the last), rows by CR LF.
std::string Table(std::initializer_list<std::string> rows) {
  std::string text;
  for (const std::string& r : rows) text += r + "\r\n";
  return text;
}

const std::string kRackHeader = "Name\tHeight\tWidth\tDepth\tAirflow\tInlet\tCutout";

TEST(RackTable, RacksSideBySideWithTheirUnitsInSI) {
  const auto read = ReadRackTable(Table({"Racks", kRackHeader, "R1\t84\t24\t42\trear-front\t\t", "R2\t84\t24\t42\ttop-top\t80\t10",
                                         "R3\t84\t24\t42\tsideways\t\t", "\t\t\t\t\t\t", "End of Racks"}));
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.racks.size(), 3u);
  const RackRecord& r1 = read.racks[0];
  EXPECT_EQ(r1.name, "R1");
  EXPECT_DOUBLE_EQ(r1.height, 84 * 0.0254);
  EXPECT_DOUBLE_EQ(r1.width, 24 * 0.0254);
  EXPECT_DOUBLE_EQ(r1.depth, 42 * 0.0254);
  EXPECT_EQ(r1.airflowFlags, 0x12u);
  EXPECT_NEAR(r1.maxInletTemperature, 297.0388888, 1e-6);
  EXPECT_EQ(r1.cableCutoutArea, 0.0);
  EXPECT_TRUE(r1.equipment.empty());
  EXPECT_EQ(read.racks[1].airflowFlags, 4u);  // no outlet on the inlet's side
  EXPECT_NEAR(read.racks[1].maxInletTemperature, (80 - 32) * 5.0 / 9 + 273.15, 1e-12);
  EXPECT_DOUBLE_EQ(read.racks[1].cableCutoutArea, 10 * 0.0254 * 0.0254);
  EXPECT_EQ(read.racks[2].airflowFlags, 0x21u);
}

// Equipment from the rack's bottom: servers by their airflow (cfm), their temperature rise (°F)
// or neither; open slots and panels by their height alone.
TEST(RackTable, TheSetupOfARack) {
  const auto read = ReadRackTable(Table({"Racks", kRackHeader, "R1\t84\t24\t42\tfront-rear\t\t", "End of Racks",
                                         "SetupForRack\tr1", "Type\tU\tPower\tRise\tFlow", "server\t2\t1000\t\t",
                                         "Server\t1\t500\t\t100", "whole rack\t4\t900\t36\t", "open\t3\t\t\t",
                                         "blanking panel\t1\t\t\t", "End of SetupForRack"}));
  ASSERT_EQ(read.error, "");
  const std::vector<RackEquipment>& e = read.racks.at(0).equipment;
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].type, RackEquipment::kServer);
  EXPECT_DOUBLE_EQ(e[0].height, 2 * 1.75 * 0.0254);
  EXPECT_DOUBLE_EQ(e[0].flow, 1000 / 13426.666666666664);
  EXPECT_DOUBLE_EQ(e[0].rise, 11.11111111111111);
  EXPECT_EQ(e[0].flowGiven, 0);
  // 100 cfm is 0.0471947 m³/s.
  EXPECT_DOUBLE_EQ(e[1].flow, 0.0471947);
  EXPECT_EQ(e[1].flowGiven, 1);
  EXPECT_DOUBLE_EQ(e[1].rise, 500 / (0.0471947 * 1208.3999999999999));
  EXPECT_EQ(e[2].type, RackEquipment::kWholeRack);
  EXPECT_DOUBLE_EQ(e[2].rise, 20.0);
  EXPECT_DOUBLE_EQ(e[2].flow, 900 / (20.0 * 1208.3999999999999));
  EXPECT_EQ(e[3].type, RackEquipment::kOpen);
  EXPECT_EQ(e[3].power, 0.0);
  EXPECT_EQ(e[4].type, RackEquipment::kBlankingPanel);
}

// A rack copied as plain seven columns (no tab after the last) is read; a keyword alone in its
// row too.
TEST(RackTable, TheLastColumnWithoutATabIsACell) {
  const auto read = ReadRackTable("Racks\r\nh\r\nR1\t84\t24\t42\tfront-rear\t75\t0\r\nEnd of Racks\r\n");
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.racks.size(), 1u);
  EXPECT_NEAR(read.racks[0].maxInletTemperature, 297.0388888, 1e-6);
}

// A setup without a rack's name opens nothing: its rows are left alone.
TEST(RackTable, ASetupWithoutANameOpensNothing) {
  const auto read = ReadRackTable(Table({"Racks", kRackHeader, "R1\t84\t24\t42\tfront-rear\t\t", "End of Racks", "SetupForRack",
                                         "server\t2\t1000\t\t", "SetupForRack\tnone", "h", "server\t2\t1000\t\t"}));
  ASSERT_EQ(read.error, "");
  EXPECT_TRUE(read.racks.at(0).equipment.empty());
}

TEST(RackTable, MalformedTablesAreRefusedWhole) {
  const std::string rack = "R1\t84\t24\t42\tfront-rear\t\t";
  struct Case {
    const char* what;
    std::string text;
    std::string reference;
  };
  const Case cases[] = {
      {"no text", "", ""},
      {"no racks", Table({"Racks", kRackHeader, "End of Racks"}), ""},
      {"a rack row of six cells", Table({"Racks", kRackHeader, "R1\t84\t24\t42\tfront-rear\t75"}), ""},
      {"a height that is no number", Table({"Racks", kRackHeader, "R1\ttall\t24\t42\tfront-rear\t\t"}), " at cell B3"},
      {"a width of zero", Table({"Racks", kRackHeader, rack, "R2\t84\t0\t42\tfront-rear\t\t"}),
       " at cell C4 (the width 0 is outside 0 (excluded) to 1200)"},
      {"a negative depth", Table({"Racks", kRackHeader, "R1\t84\t24\t-42\tfront-rear\t\t"}),
       " at cell D3 (the depth -42 is outside 0 (excluded) to 1200)"},
      {"an inlet temperature that is no number", Table({"Racks", kRackHeader, "R1\t84\t24\t42\tfront-rear\thot\t"}), " at cell F3"},
      {"a setup row of four cells", Table({"Racks", kRackHeader, rack, "End of Racks", "SetupForRack\tR1", "h", "server\t2\t1\t"}), ""},
      {"another word for the type in row 12",
       Table({"Racks", kRackHeader, rack, "End of Racks", "", "", "", "", "SetupForRack\tR1", "h", "server\t2\t1\t\t",
              "router\t1\t\t\t"}),
       " at cell A12"},
      {"a flow that is no number", Table({"Racks", kRackHeader, rack, "End of Racks", "SetupForRack\tR1", "h", "server\t2\t1\t\tlots"}),
       " at cell E7"},
      {"ten megabytes", std::string(10u << 20, 'x'), ""},
  };
  for (const Case& c : cases) {
    const auto read = ReadRackTable(c.text);
    EXPECT_EQ(read.error, MessageAt(c.reference)) << c.what;
    EXPECT_TRUE(read.racks.empty()) << c.what;
  }
  // The support address, when the program has one, ends the message.
  EXPECT_NE(ReadRackTable("", "racks@example.org").error.find("racks@example.org."), std::string::npos);
}

// Every number of a rack row and of a setup row at the edges of its column's range is read,
// and just past them refused naming the cell and the value; equipment that would stand above
// its rack's top is refused at its row.
TEST(RackTable, NumbersOutsideTheirColumnsRangeAreRefused) {
  auto racks = [](const std::string& row) { return Table({"Racks", kRackHeader, row, "End of Racks"}); };
  auto setup = [](const std::string& row) {
    return Table({"Racks", kRackHeader, "R1\t1200\t24\t42\tfront-rear\t\t", "End of Racks", "SetupForRack\tR1",
                  "Type\tU\tPower\tRise\tFlow", row, "End of SetupForRack"});
  };
  struct Case {
    std::string inside, outside, reference;
  };
  const Case cases[] = {
      {racks("R\t1200\t24\t42\tfront-rear\t\t"), racks("R\t1e306\t24\t42\tfront-rear\t\t"),
       " at cell B3 (the height 1e+306 is outside 0 (excluded) to 1200)"},
      {racks("R\t84\t1200\t42\tfront-rear\t\t"), racks("R\t84\t1200.5\t42\tfront-rear\t\t"),
       " at cell C3 (the width 1200.5 is outside 0 (excluded) to 1200)"},
      {racks("R\t84\t24\t1e-9\tfront-rear\t\t"), racks("R\t84\t24\t0\tfront-rear\t\t"),
       " at cell D3 (the depth 0 is outside 0 (excluded) to 1200)"},
      {racks("R\t84\t24\t42\tfront-rear\t1000\t"), racks("R\t84\t24\t42\tfront-rear\t-459.67\t"),
       " at cell F3 (the inlet temperature -459.67 is outside -459.67 (excluded) to 1000)"},
      {racks("R\t84\t24\t42\tfront-rear\t75\t0"), racks("R\t84\t24\t42\tfront-rear\t75\t-10"),
       " at cell G3 (the cable cutout -10 is outside 0 to 1000000)"},
      {setup("server\t0\t1000000\t\t"), setup("server\t2\t-1000\t\t"),
       " at cell C7 (the power -1000 is outside 0 to 1000000)"},
      {setup("server\t2\t100\t1000\t"), setup("server\t2\t100\t-36\t"),
       " at cell D7 (the temperature rise -36 is outside 0 (excluded) to 1000)"},
      {setup("server\t2\t100\t\t0"), setup("server\t2\t100\t\t-100"),
       " at cell E7 (the airflow -100 is outside 0 to 1000000)"},
      {setup("open\t685.7\t\t\t"), setup("open\t686\t\t\t"), " at cell B7 (the equipment is taller than its rack)"},
  };
  for (const Case& c : cases) {
    const auto inside = ReadRackTable(c.inside);
    EXPECT_EQ(inside.error, "") << c.inside;
    const auto outside = ReadRackTable(c.outside);
    EXPECT_EQ(outside.error.rfind("Invalid file format" + c.reference, 0), 0u) << outside.error;
    EXPECT_TRUE(outside.racks.empty()) << c.outside;
  }
}

}  // namespace
}  // namespace modeller
