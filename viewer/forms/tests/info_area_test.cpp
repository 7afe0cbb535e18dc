// The information bar's texts, typed corners and switch, on the fixture's linear field
// (T = x + 2y, V = (1, 0, 0)): a plane x = 1 and a rectangle over y 0.5..1.5, z 0.25..0.75 has
// the area 0.5 m2, the average T = 1 + 2 * 1 = 3 and the flux 1 * 0.5 m3/s.
#include "forms/info_area.hpp"

#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "document/tests/doc_fixture.hpp"
#include "document/update_hints.hpp"

namespace viewer::forms {
namespace {

struct InfoArea : ::testing::Test {
  void SetUp() override {
    testing::BuildResult(doc);
    s = doc.GetCurrentSection();
    ASSERT_NE(s, nullptr);
    doc.MoveSectionTo(2, 1.0, s);
  }
  CPlot3DDoc doc;
  CPlotSection* s = nullptr;
};

TEST_F(InfoArea, TypedCornersGiveTheAreaTheAverageAndTheFluxesOfTheLinearField) {
  SwitchInfoArea(doc, true);
  ASSERT_TRUE(s->rect.defined);  // the extent less a tenth each side: y 0.2..1.8, z 0.1..0.9
  EXPECT_TRUE(s->rect.shown);
  EXPECT_DOUBLE_EQ(s->rect.u0, 0.2);
  EXPECT_DOUBLE_EQ(s->rect.v1, 0.9);
  for (const auto& [corner, value] : {std::pair{InfoCorner::first_min, 0.5}, std::pair{InfoCorner::first_max, 1.5},
                                      std::pair{InfoCorner::second_min, 0.25}, std::pair{InfoCorner::second_max, 0.75}})
    EXPECT_TRUE(TypeInfoCorner(doc, corner, value));
  EXPECT_FALSE(TypeInfoCorner(doc, InfoCorner::second_max, 0.75));  // the same number: nothing
  EXPECT_NE(doc.sent_hints & hints::kInformationArea, 0u);
  const InfoAreaTexts t = DescribeInfoArea(s, nullptr);
  ASSERT_TRUE(t.has_rectangle);
  EXPECT_EQ(t.corners, (std::array<std::string, 4>{"0.5", "0.25", "1.5", "0.75"}));
  EXPECT_EQ(t.sizes, (std::array<std::string, 2>{"1", "0.5"}));
  EXPECT_EQ(t.axis_headings, (std::array<std::string, 2>{"Y (%s)", "Z (%s)"}));
  EXPECT_EQ(t.rows[0].caption, "Area :");
  EXPECT_EQ(t.rows[0].value, "0.5");
  EXPECT_TRUE(t.rows[0].unit_shown);
  EXPECT_EQ(t.rows[1].caption, "Average T :");
  EXPECT_EQ(t.rows[1].value, "3");
  EXPECT_EQ(t.rows[2].caption, "Flux Velocity :");
  EXPECT_EQ(t.rows[2].value, "0.5");
  EXPECT_EQ(t.rows[3].caption, "Full Flux Velocity :");
  EXPECT_EQ(t.rows[3].category, UnitCategoryIndex("Volumetric Flow Rate"));
}

TEST_F(InfoArea, InvertedCornersRemoveTheRectangleAndWithoutVariablesOnlyTheAreaShows) {
  SwitchInfoArea(doc, true);
  doc.SetSectionScalarVariable(nullptr, s);
  doc.SetSectionVectorVariable(nullptr, s);
  s = doc.GetCurrentSection();
  InfoAreaTexts t = DescribeInfoArea(s, nullptr);
  EXPECT_EQ(t.rows[0].value, "1.28");  // 1.6 x 0.8
  EXPECT_FALSE(t.rows[0].unit_shown);
  for (std::size_t r = 1; r < 4; ++r) EXPECT_TRUE(t.rows[r].caption.empty() && t.rows[r].value.empty()) << r;
  // A minimum above the maximum: no rectangle, nothing to show.
  EXPECT_TRUE(TypeInfoCorner(doc, InfoCorner::first_min, 5.0));
  EXPECT_FALSE(s->rect.defined);
  EXPECT_FALSE(DescribeInfoArea(s, nullptr).has_rectangle);
  // Hiding the bar switches the area off; the corners stay for the next showing.
  SwitchInfoArea(doc, false);
  EXPECT_FALSE(s->rect.shown);
}

TEST_F(InfoArea, CornersAndAreaAreShownInTheCurrentUnits) {
  common::CUnitsTable units;
  units.SetDefaults();
  const int length = LengthCategory(), area = AreaCategory();
  ASSERT_GE(length, 0);
  ASSERT_GE(area, 0);
  s->SetClipRect(0.5, 0.25, 1.5, 0.75);
  const double shown_u1 = units.FromSICurrent(length, 1.5, false), shown_area = units.FromSICurrent(area, 0.5, false);
  const InfoAreaTexts t = DescribeInfoArea(s, &units);
  char u1[32], a[32];
  std::snprintf(u1, sizeof u1, "%g", shown_u1);
  std::snprintf(a, sizeof a, "%g", shown_area);
  EXPECT_EQ(t.corners[2], u1);
  EXPECT_EQ(t.rows[0].value, a);
  EXPECT_EQ(t.rows[1].category, doc.scalars[0]->unit_category());
}

}  // namespace
}  // namespace viewer::forms
