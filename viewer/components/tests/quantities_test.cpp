#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "components/quantities.hpp"
#include "fields/variables.hpp"

namespace viewer {
namespace {

const QuantityTable& Table() {
  static const QuantityTable table;
  return table;
}

QuantityValueList ListOf(std::initializer_list<std::pair<std::int32_t, double>> values, double volume = 0,
                         double measure = 0) {
  QuantityValueList list;
  for (const auto& [code, value] : values) EXPECT_TRUE(list.SetByCode(Table(), code, value, true)) << code;
  list.volume = volume;
  list.measure = measure;
  return list;
}

std::vector<std::int32_t> Codes(const QuantityValueList& list) {
  std::vector<std::int32_t> out;
  for (const QuantityValue& v : list.entries()) out.push_back(v.info->code);
  return out;
}

TEST(QuantityValueList, SetKeepsRankOrderAndReplacesOnlyWhenAsked) {
  QuantityValueList list;
  EXPECT_TRUE(list.SetByCode(Table(), 24, 5.0, false));
  EXPECT_FALSE(list.SetByCode(Table(), 24, 7.0, false));
  double v = 0;
  ASSERT_TRUE(list.Find(24, v));
  EXPECT_EQ(v, 5.0);
  EXPECT_TRUE(list.SetByCode(Table(), 24, 7.0, true));
  ASSERT_TRUE(list.Find(24, v));
  EXPECT_EQ(v, 7.0);
  EXPECT_FALSE(list.SetByCode(Table(), 9999, 1.0, true));  // not in the table
  list.SetByCode(Table(), 2, 350.0, false);
  list.SetByCode(Table(), 1, 300.0, false);
  list.SetByCode(Table(), 52, 10.0, false);
  EXPECT_EQ(Codes(list), (std::vector<std::int32_t>{52, 1, 2, 24}));
  EXPECT_EQ(list.IndexOfCode(2), 2);
  EXPECT_EQ(list.IndexOfCode(13), -1);
  EXPECT_FALSE(list.Find(13, v));
  list.volume = 3;
  list.Clear();
  EXPECT_TRUE(list.entries().empty());
  EXPECT_EQ(list.volume, 0);
}

TEST(QuantityValueList, AccumulateKeepsCommonQuantitiesByTheirRules) {
  struct Case {
    const char* name;
    QuantityValueList a, b;
    bool group;
    std::vector<std::pair<std::int32_t, double>> expect;
  };
  const Case cases[] = {
      {"powers summed, partners only", ListOf({{3, 310}, {24, 2}}, 1, 1), ListOf({{24, 3}, {13, 0.1}}, 1, 1), false,
       {{24, 5}}},
      {"planar average by measure", ListOf({{17, 300}}, 0, 2), ListOf({{17, 340}}, 0, 6), false, {{17, 330}}},
      {"volume average before measure", ListOf({{3, 300}}, 1, 100), ListOf({{3, 400}}, 3, 1), false, {{3, 375}}},
      {"nothing to weigh by", ListOf({{3, 300}}), ListOf({{3, 400}}), false, {{3, 0}}},
      {"min and max", ListOf({{1, 290}, {2, 330}}, 1, 1), ListOf({{1, 280}, {2, 340}}, 1, 1), true,
       {{1, 280}, {2, 340}}},
      {"group rule drops what the part rule keeps", ListOf({{17, 300}}, 0, 1), ListOf({{17, 340}}, 0, 1), true, {}},
      {"rule 0 drops a quantity both hold", ListOf({{34, 1}}, 1, 1), ListOf({{34, 2}}, 1, 1), false, {}},
  };
  for (Case c : cases) {
    const double volume = c.a.volume + c.b.volume, measure = c.a.measure + c.b.measure;
    c.a.Accumulate(c.b, c.group);
    ASSERT_EQ(c.a.entries().size(), c.expect.size()) << c.name;
    for (std::size_t i = 0; i < c.expect.size(); ++i) {
      EXPECT_EQ(c.a.entries()[i].info->code, c.expect[i].first) << c.name;
      EXPECT_DOUBLE_EQ(c.a.entries()[i].value, c.expect[i].second) << c.name;
    }
    EXPECT_EQ(c.a.volume, volume) << c.name;
    EXPECT_EQ(c.a.measure, measure) << c.name;
  }
}

TEST(QuantityValueList, CopyFromAppendsEntriesButNotSizes) {
  QuantityValueList a = ListOf({{1, 300}}, 2, 2);
  a.CopyFrom(ListOf({{24, 4}}, 5, 5));
  EXPECT_EQ(Codes(a), (std::vector<std::int32_t>{1, 24}));
  EXPECT_EQ(a.volume, 2);
}

TEST(QuantityValueList, FormatsGroupsInHtml) {
  const QuantityValueList list = ListOf({{1, 300}, {2, 350.5}, {24, 12}, {30, 2.5}});
  EXPECT_EQ(list.Format(Table(), nullptr, false),
            "<h3>TEC parameters</h3><div class=\"indent\">\n"
            "<p>COP : <span class=\"value\">2.5</span></p>\n"
            "</div>\n"
            "<h3>Temperature</h3><div class=\"indent\">\n"
            "<p>Min Temperature (<span class=\"unit\">SI</span>) : <span class=\"value\">300</span></p>\n"
            "<p>Max Temperature (<span class=\"unit\">SI</span>) : <span class=\"value\">350.5</span></p>\n"
            "</div>\n"
            "<h3>Miscellaneous</h3><div class=\"indent\">\n"
            "<p>Power (<span class=\"unit\">SI</span>) : <span class=\"value\">12</span></p>\n"
            "</div>\n");
  EXPECT_EQ(QuantityValueList().Format(Table(), nullptr, false), "");
}

TEST(QuantityValueList, FormatsConductivityAndOperatingPointInCurrentUnits) {
  common::CUnitsTable units;
  units.SetDefaults();
  const int temperature = UnitCategoryIndex("Temperature");
  ASSERT_GE(temperature, 0);
  const auto& cat = units.Category(temperature);
  const std::string t_unit = cat.CurrentUnit().name;
  const double shown = units.FromSICurrent(temperature, 300, false);
  const QuantityValueList list = ListOf({{1, 300}});
  char expect[256];
  std::snprintf(expect, sizeof expect, "<p>Min Temperature (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></p>\n",
                t_unit.c_str(), shown);
  EXPECT_NE(list.Format(Table(), &units, false).find(expect), std::string::npos);

  struct Case {
    QuantityValueList list;
    const char* html_line;
  };
  const Case cases[] = {
      {ListOf({{39, 2}, {40, 2.0005}, {41, 2.0004}}),
       "<p>Thermal Conductivity X (<span class=\"unit\">SI</span>) : <span class=\"value\">2.0004</span></p>\n"},
      {ListOf({{39, -1}, {40, -1}, {41, -1}}),
       "<p>Thermal Conductivity X (<span class=\"unit\">SI</span>) : <span class=\"value\">Table defined</span></p>\n"},
      {ListOf({{39, 1}, {40, 2}, {41, 3}}),
       "<p>Thermal Conductivity X (<span class=\"unit\">SI</span>) : <span class=\"value\">(1, 2, 3)</span></p>\n"},
      {ListOf({{37, 20}, {38, 0.01}}),
       "<p>(dP (<span class=\"unit\">SI</span>), Q (<span class=\"unit\">SI</span>)) : <span class=\"value\">(20, "
       "0.01)</span></p>\n"},
  };
  for (const Case& c : cases) {
    const std::string text = c.list.Format(Table(), nullptr, false);
    EXPECT_NE(text.find(c.html_line), std::string::npos) << text;
    EXPECT_EQ(text.find("<p>", text.find("<p>") + 1), std::string::npos) << "one line only: " << text;
  }
}

TEST(QuantityValueList, FormatsRtfWithUnderscoredUnitLinks) {
  common::CUnitsTable units;
  units.SetDefaults();
  const int flow = UnitCategoryIndex("Volumetric Flow Rate");
  ASSERT_GE(flow, 0);
  common::CUnitsCategory& cat = units.Category(flow);
  cat.units[static_cast<std::size_t>(cat.current)].name = "cubic m per s";
  const QuantityValueList list = ListOf({{14, 0.5}});
  const std::string text = list.Format(Table(), &units, true);
  EXPECT_EQ(text,
            std::string("\\par\\pard\\li300\\tx3500\\plain\\f2\\fs20\\cf0 \\par\\plain\\f2\\fs20\\cf0\\b\\ul Flow Rate "
                        "\\plain\\f2\\fs20\\cf0\n") +
                "\\par Volum. Flow Rate (\\plain\\f2\\fs20\\cf2 {\\v www.}cubic_m_per_s\\plain\\f2\\fs20\\cf0 ) :\\tab "
                "\\plain\\f2\\fs20\\cf2 " +
                [&] {
                  char b[64];
                  std::snprintf(b, sizeof b, "%g", units.FromSICurrent(flow, 0.5, false));
                  return std::string(b);
                }() +
                "\\plain\\f2\\fs20\\cf0 \n");
}

}  // namespace
}  // namespace viewer
