#include <gtest/gtest.h>

#include <cmath>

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
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(points[i][a], g.user[i][a], 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(g.user[i][a]))) - 6))
          << i << " " << a;  // to its 7th significant digit
}

// The copied numbers carry what a 4-byte real of the file resolves, in the units shown: no
// binary noise, no "1e-09" for a point kept a picometre inside the model.
TEST(XyTable, CopiedNumbersCarryTheFilesSevenDigitsInTheUnitsShown) {
  common::CUnitsTable units;
  units.SetDefaults();
  CSVarDescriptor t;
  t.SetName("T", 0);
  CXyPlot plot;
  plot.SetVariable(&t);
  plot.SetIntermediateCount(2);
  plot.Build({{1e-12, 0.2, 0.3}, {0.24, 0.2, 0.3}}, nullptr, 0.1f);
  const std::vector<XySample>& s = plot.samples();
  ASSERT_EQ(s.size(), 4u);
  // The cells of sample r's row (after the titles' line).
  const auto row = [&](std::size_t r) {
    const std::string text = XyTableText(plot, units);
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        rows.emplace_back(1);
        ++i;
      } else if (text[i] == '\t') {
        rows.back().emplace_back();
      } else {
        rows.back().back() += text[i];
      }
    }
    return rows[r + 1];
  };
  // In metres and seconds ("sec"): the ends at 0 and 0.24, the thirds without float noise, the time
  // as the file's float 0.1 gives it.
  for (auto [category, name] : {std::pair{kXyLengthCategory, "m"}, std::pair{kXyTimeCategory, "sec"}}) {
    common::CUnitsCategory& c = units.Category(category);
    for (std::size_t u = 0; u < c.units.size(); ++u)
      if (c.units[u].name == name) c.current = static_cast<std::int32_t>(u);
    ASSERT_EQ(c.CurrentUnit().name, name);
  }
  EXPECT_EQ(row(0)[kXyColumnX], "0");
  EXPECT_EQ(row(1)[kXyColumnX], "0.08");
  EXPECT_EQ(row(2)[kXyColumnX], "0.16");
  EXPECT_EQ(row(3)[kXyColumnX], "0.24");
  EXPECT_EQ(row(1)[kXyColumnX + 1], "0.2");
  EXPECT_EQ(row(2)[kXyColumnDistance], "0.16");
  EXPECT_EQ(row(0)[kXyColumnTime], "0.1");
  for (std::size_t r = 0; r < s.size(); ++r)
    for (int c = 0; c < kXyColumnKind; ++c) EXPECT_EQ(row(r)[static_cast<std::size_t>(c)].find('e'), std::string::npos) << r << ": " << c;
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
