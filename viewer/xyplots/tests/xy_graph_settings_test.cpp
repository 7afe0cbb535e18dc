#include <gtest/gtest.h>

#include <cstdio>

#include "fields/variables.hpp"
#include "xyplots/xy_graph_settings.hpp"
#include "xyplots/xy_plot.hpp"

namespace viewer {
namespace {

struct Graph {
  Graph() {
    units.SetDefaults();
    t.SetName("T", 0);
    plot.SetVariable(&t);
  }
  XyAxisPage Page(bool transient = false) const {
    return XyAxisPage(units, transient, t.name(), t.caption(), t.unit_category());
  }
  // One session of the dialog on the Y axis: the page loaded from the plot, `edit` as the user's,
  // then OK. Whether the plot changed.
  template <class Edit>
  bool Session(Edit edit) {
    XyAxisPage y = Page();
    y.Load(plot.GetAxisSettings(1));
    edit(y);
    XyAxisRanges x_record, y_record;
    XyAxisPage x = Page();
    x.Load(plot.GetAxisSettings(0));
    EXPECT_EQ(x.Store(x_record), XyAxisPage::Stored::kOk);
    EXPECT_EQ(y.Store(y_record), XyAxisPage::Stored::kOk);
    return ApplyXyGraphSettings(plot, plot.line(), x_record, y_record);
  }
  common::CUnitsTable units;
  CSVarDescriptor t;
  CXyPlot plot;
};

std::string Shown(const common::CUnitsTable& units, int category, double si) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", units.FromSICurrent(category, si, false));
  return text;
}

TEST(XyGraphSettings, AColumnsFixedRangeComesBackWithTheColumn) {
  Graph g;
  const int variable_column = 4;  // steady: no "Time"
  // 20 .. 80 in the temperature's current unit.
  EXPECT_TRUE(g.Session([&](XyAxisPage& y) {
    y.SelectColumn(variable_column);
    y.min_text = "20";
    y.max_text = "80";
  }));
  EXPECT_EQ(g.plot.GetAxisSettings(1).kind, kXyVariable);
  EXPECT_TRUE(g.Session([](XyAxisPage& y) { y.SelectColumn(1); }));  // "X": automatic
  EXPECT_EQ(g.plot.GetAxisSettings(1).kind, kXyCoordinate);
  XyAxisPage y = g.Page();
  y.Load(g.plot.GetAxisSettings(1));
  EXPECT_EQ(y.min_text, kXyAutomatic);
  y.SelectColumn(variable_column);
  EXPECT_EQ(y.min_text, "20");
  EXPECT_EQ(y.max_text, "80");
  // Stored in SI: the same ends read in the unit of the session.
  bool automatic = true;
  double min = 0;
  g.plot.GetAxisSettings(1).GetSecond(kXyVariable, 0, "T", automatic, min);
  ASSERT_FALSE(automatic);
  EXPECT_EQ(Shown(g.units, g.t.unit_category(), min), "20");
  EXPECT_EQ(y.RangeCaption(), "Scale &Range (" + g.units.Category(g.t.unit_category()).CurrentUnit().name + "):");
}

TEST(XyGraphSettings, EqualFixedEndsAreRefusedAndOneAutomaticEndIsAccepted) {
  Graph g;
  struct Case {
    const char *min, *max;
    XyAxisPage::Stored stored;
  } cases[] = {{"5", "5", XyAxisPage::Stored::kMinimumNotBelowMaximum},
               {"6", "5", XyAxisPage::Stored::kMinimumNotBelowMaximum},
               {kXyAutomatic, "-3", XyAxisPage::Stored::kOk},
               {"7", kXyAutomatic, XyAxisPage::Stored::kOk},
               {"abc", "5", XyAxisPage::Stored::kBadMinimum},
               {"1", "5x", XyAxisPage::Stored::kBadMaximum}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.min) + " " + c.max);
    XyAxisPage page = g.Page();
    page.Load(g.plot.GetAxisSettings(0));
    page.SelectColumn(2);
    page.min_text = c.min;
    page.max_text = c.max;
    XyAxisRanges out;
    EXPECT_EQ(page.Store(out), c.stored);
  }
}

TEST(XyGraphSettings, TheTimeColumnIsListedForTransientResultsOnly) {
  Graph g;
  struct Case {
    bool transient;
    int index, kind;
    std::size_t columns;
  } cases[] = {{false, 4, kXyVariable, 5}, {true, 4, kXyTime, 6}, {true, 5, kXyVariable, 6}, {false, 3, kXyCoordinate, 5}};
  for (const Case& c : cases) {
    XyAxisPage page = g.Page(c.transient);
    ASSERT_EQ(page.Columns().size(), c.columns);
    EXPECT_EQ(page.Columns().back(), g.t.caption());
    page.SelectColumn(c.index);
    EXPECT_EQ(page.Kind(), c.kind);
    XyAxisRanges out;
    ASSERT_EQ(page.Store(out), XyAxisPage::Stored::kOk);
    // Loaded again, the record gives the same entry.
    XyAxisPage again = g.Page(c.transient);
    again.Load(out);
    EXPECT_EQ(again.column(), c.index);
  }
  XyAxisPage time = g.Page(true);
  time.SelectColumn(4);
  EXPECT_EQ(time.RangeCaption(), "Scale &Range (sec):");
  time.SelectColumn(0);
  EXPECT_EQ(time.RangeCaption(), "Scale &Range:");
}

TEST(XyGraphSettings, OkWithoutChangeSendsNothingUnlessTheShownValueRounded) {
  Graph g;
  EXPECT_FALSE(g.Session([](XyAxisPage&) {}));  // automatic ends
  // A fixed end shown with "%g" keeps six digits: stored back, a longer value changes.
  XyAxisRanges y = g.plot.GetAxisSettings(1);
  y.SetFirst(false, 0.123456789, "T");
  g.plot.SetAxisScale(y, 1);
  EXPECT_TRUE(g.Session([](XyAxisPage&) {}));
  EXPECT_FALSE(g.Session([](XyAxisPage&) {}));
}

TEST(XyGraphSettings, WeightsAndIntermediateCounts) {
  EXPECT_EQ(XyWeightOfEntry("8"), 8);
  EXPECT_EQ(XyWeightEntry(8), 6);
  EXPECT_EQ(XyWeightEntry(7), 0);  // not offered: the first entry
  XyScaleSettings line;
  line.Set(0, 12, 9);
  EXPECT_EQ(line.weight, 10);
  EXPECT_EQ(line.style, 4);
  struct Case {
    const char* text;
    bool ok;
    int count;
  } cases[] = {{"0", true, 0}, {"10000", true, 10000}, {" 25 ", true, 25}, {"10001", false, 0}, {"-1", false, 0},
               {"", false, 0},  {"3.5", false, 0},     {"99999999999999999999", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int count = -7;
    std::string message;
    EXPECT_EQ(ReadIntermediateCount(c.text, count, message), c.ok);
    if (c.ok) EXPECT_EQ(count, c.count);
    else EXPECT_EQ(message, "Please enter an integer between 0 and 10000.");
  }
}

}  // namespace
}  // namespace viewer
