#include <gtest/gtest.h>

#include <memory>

#include "common/units/units_table.hpp"
#include "resultfile/model_params.hpp"
#include "document/param_categories.hpp"

namespace viewer {
namespace {

struct CategoryFixture {
  std::vector<std::unique_ptr<CModelParam>> owned;
  std::vector<const CModelParam*> list;
  void Add(const char* name, double value) {
    owned.push_back(std::make_unique<CScalarModelParam>(name, -1, value));
    list.push_back(owned.back().get());
  }
  void Blank() {
    owned.push_back(std::make_unique<CStringModelParam>("", ""));
    list.push_back(owned.back().get());
  }
};

std::vector<std::pair<std::string, std::vector<std::string>>> Layout(const CParameterCategories& c) {
  std::vector<std::pair<std::string, std::vector<std::string>>> out;
  for (const ParameterCategory& cat : c.categories()) {
    out.push_back({cat.name, {}});
    for (const CModelParam* p : cat.parameters) out.back().second.push_back(p->name());
  }
  return out;
}

TEST(ParameterCategories, MembersInTableOrderUnknownNamesInMiscellaneous) {
  CategoryFixture f;
  f.Add("Solver Version", 3);
  f.Add("Total Gas Mass", 2);
  f.Add("Max Temperature", 350);
  f.Add("Min Temperature", 300);
  f.Add("Number of Iterations", 40);
  f.Add("x Min Temperature", 0.1);
  f.Add("Gas Volume Fraction", 0.5);
  f.Blank();
  CParameterCategories c;
  c.Assign(f.list);
  using L = std::vector<std::pair<std::string, std::vector<std::string>>>;
  EXPECT_EQ(Layout(c), (L{{"Temperature", {"Min Temperature", "Max Temperature"}},
                          {"Miscellaneous", {"", "Gas Volume Fraction", "Total Gas Mass", "Solver Version"}},
                          {"Convergence Parameters", {"Number of Iterations"}},
                          {"Hidden Parameters", {"x Min Temperature"}}}));
  EXPECT_EQ(c.Find("Total Gas Mass"), f.list[1]);
  EXPECT_EQ(c.Find("total gas mass"), nullptr);
  EXPECT_EQ(c.Find("x Min Temperature"), f.list[5]);

  // The hidden category never shows; a blank alone empties its category.
  common::CUnitsTable units;
  units.SetDefaults();
  const std::string html = c.Format(false, units);
  EXPECT_EQ(html.find("x Min Temperature"), std::string::npos);
  EXPECT_NE(html.find("<h3>Convergence Parameters</h3><div class=\"indent\">\n<p>Number of Iterations : "
                      "<span class=\"value\">40</span></p>\n</div>\n"),
            std::string::npos);
  CategoryFixture g;
  g.Blank();
  g.Add("Min Temperature", 300);
  c.Assign(g.list);
  EXPECT_EQ(Layout(c), (L{{"Temperature", {"Min Temperature"}}}));
  EXPECT_EQ(c.Format(true, units),
            "\\par\\pard\\li300\\tx3500\\plain\\f2\\fs20\\cf0 \\par\\plain\\f2\\fs20\\cf0\\b\\ul Temperature "
            "\\plain\\f2\\fs20\\cf0\n\\par Min Temperature :\\tab \\plain\\f2\\fs20\\cf2 300\\plain\\f2\\fs20\\cf0 \n");
}

}  // namespace
}  // namespace viewer
