#include <gtest/gtest.h>

#include "fields/variables.hpp"
#include "xyplots/xy_table.hpp"

namespace viewer {
namespace {

struct TablePlot {
  TablePlot() {
    units.SetDefaults();
    t.SetName("T", 0);
    plot.SetVariable(&t);
    plot.SetIntermediateCount(2);
    plot.Build(user, nullptr, 12.5);
  }
  common::CUnitsTable units;
  CSVarDescriptor t;
  CXyPlot plot;
  std::vector<Point3> user = {{0.001, 0.2, 0.3}, {0.1234567891, 0.2, 0.3}, {0.1234567891, 0.5, -0.25}};
};

TEST(XyTable, RowsShowEveryColumnAndOnlyUserCoordinatesAreEdited) {
  TablePlot g;
  ASSERT_EQ(g.plot.samples().size(), 7u);
  const std::vector<std::string> titles = XyTableTitles(g.plot, g.units);
  ASSERT_EQ(titles.size(), static_cast<std::size_t>(kXyTableColumns));
  const std::string length = g.units.Category(9).CurrentUnit().name;
  EXPECT_EQ(titles[1], "X (" + length + ")");
  EXPECT_EQ(titles[6], "Temperature (" + g.units.Category(g.t.unit_category()).CurrentUnit().name + ")");
  const XySample& second = g.plot.samples()[1];
  EXPECT_EQ(XyTableCell(g.plot, second, kXyColumnNumber, g.units), "2");
  EXPECT_EQ(XyTableCell(g.plot, second, kXyColumnKind, g.units), kXyIntermediateKind);
  EXPECT_EQ(XyTableCell(g.plot, second, kXyColumnValue, g.units), "");  // no fields: no value
  EXPECT_EQ(XyTableCell(g.plot, g.plot.samples()[3], kXyColumnKind, g.units), kXyUserKind);
  EXPECT_FALSE(XyCellEditable(second, kXyColumnX));
  EXPECT_TRUE(XyCellEditable(g.plot.samples()[3], kXyColumnZ));
  EXPECT_FALSE(XyCellEditable(g.plot.samples()[3], kXyColumnDistance));
  double si = 0;
  ASSERT_TRUE(ReadXyCoordinate(XyTableCell(g.plot, g.plot.samples()[3], kXyColumnX, g.units), g.units, si));
  EXPECT_NEAR(si, 0.1234567891, 1e-6);
}

TEST(XyTable, CopiedTextPastesBackTheSameUserPoints) {
  TablePlot g;
  const std::string text = XyTableText(g.plot, g.units);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);  // titles and seven rows
  EXPECT_NE(text.find("\r\n"), std::string::npos);
  std::vector<Point3> points;
  std::string message;
  ASSERT_TRUE(ReadXyTableText(text, g.units, points, message)) << message;
  ASSERT_EQ(points.size(), g.user.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(points[i][a], g.user[i][a], 1e-12) << i << " " << a;
}

TEST(XyTable, PastedTextIsCheckedBeforeUse) {
  TablePlot g;
  struct Case {
    std::string text;
    std::size_t points;  // 0: refused
  } cases[] = {
      {"0\t0\t0\n1\t2\t3\n", 2},                       // three cells: X, Y, Z
      {"1\t0\t0\t0\r\n2\t1\t1\t1\t\t\t\tIntermediate\r\n3\t2\t2\t2\r\n", 2},
      {"1\t0\t0\t0\n", 0},                             // one point
      {"1\t0\t0\t0\n2\tx\t0\t0\n", 0},                 // not a number after the first line
      {"1\t0\t0\n", 0},
      {"", 0},
      {std::string(kXyPasteMaxBytes + 1, '1'), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::vector<Point3> points;
    std::string message;
    EXPECT_EQ(ReadXyTableText(c.text, g.units, points, message), c.points > 0);
    EXPECT_EQ(points.size(), c.points);
    if (c.points == 0) {
      EXPECT_FALSE(message.empty());
    }
  }
  std::string many;
  for (std::size_t i = 0; i <= kXyPasteMaxPoints; ++i) many += "1\t2\t3\n";
  std::vector<Point3> points;
  std::string message;
  EXPECT_FALSE(ReadXyTableText(many, g.units, points, message));
}

}  // namespace
}  // namespace viewer
