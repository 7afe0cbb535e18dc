#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "resultfile/model_params.hpp"
#include "fields/variables.hpp"

namespace viewer {
namespace {

TEST(ModelParams, LinesInHtmlAndRtfWithUnits) {
  common::CUnitsTable units;
  units.SetDefaults();
  const int temperature = UnitCategoryIndex("Temperature");
  ASSERT_GE(temperature, 0);
  units.Category(temperature).current = 0;
  const auto& unit = units.Category(temperature).CurrentUnit();
  const double shown = unit.FromSI(300.0, false);
  char expect[256];
  std::snprintf(expect, sizeof expect, "<p>Average (<span class=\"unit\">%s</span>) : <span class=\"value\">%g</span></p>\n",
                unit.name.c_str(), shown);
  EXPECT_EQ(CScalarModelParam("Average", temperature, 300.0).FormatValue(false, units), expect);
  EXPECT_EQ(CIntModelParam("Iterations", -1, 40).FormatValue(false, units),
            "<p>Iterations : <span class=\"value\">40</span></p>\n");
  EXPECT_EQ(CIntModelParam("Iterations", -1, 40).FormatValue(true, units),
            "\\par Iterations :\\tab \\plain\\f2\\fs20\\cf2 40\\plain\\f2\\fs20\\cf0 \n");
  EXPECT_EQ(CVectorModelParam("g", -1, {0, 0, -9.81}).FormatValue(false, units),
            "<p>g : <span class=\"value\">(0, 0, -9.81)</span></p>\n");
  EXPECT_EQ(CStringModelParam("File", "C:\\run\\a.hcb").FormatValue(true, units),
            "\\par File :\\tab \\plain\\f2\\fs20\\cf2 C:\\\\run\\\\a.hcb\\plain\\f2\\fs20\\cf0 \n");
  EXPECT_EQ(CStringModelParam("", "").FormatValue(false, units), "<p><br></p>\n");
}

}  // namespace
}  // namespace viewer
