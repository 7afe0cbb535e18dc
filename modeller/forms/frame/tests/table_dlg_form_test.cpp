#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {
namespace table_dlg_form_test {

constexpr int kTemperature = 19, kPower = 3;

// The table dialog of a power depending on temperature, shown in °C, its value's table holding
// one point the paste must replace.
struct Fixture {
  Fixture() {
    units.SetDefaults();
    units.Category(kTemperature).current = 1;
    auto* old = new CPieceLinearFunc;
    old->Add(500, 9);
    value.SetDependenceFunc(old);
    table.value = &value;
    table.title = "Power";
    table.argument = {"T", kTemperature};
    table.result = {"P", kPower};
    host.units = &units;
  }
  CTableDlgForm Form() { return CTableDlgForm(host, table, 10448, [] {}); }
  std::vector<TPlfPoint> Points(const CTableDlgForm& form) const {
    std::vector<TPlfPoint> points;
    for (std::int32_t i = 0; i < form.Table().GetPointCount(); ++i) points.push_back(form.Table().Point(i));
    return points;
  }
  common::CUnitsTable units;
  CDependentPropImpl value;
  ValueTable table;
  FormHost host;
};

// "PS": each line's first two fields as numbers from their start, in the units shown; lines
// without two numbers or repeating a key add nothing; a text too long for the clipboard's block
// changes nothing at all.
TEST(TableDlgForm, APastedTableReplacesThePointsLineByLine) {
  struct Case {
    const char* what;
    std::string text;
    bool read;
    std::vector<TPlfPoint> points;  // in SI: K and W
  };
  const Case cases[] = {
      {"two rows", "20\t5\r\n30\t6\r\n", true, {{293.15, 5}, {303.15, 6}}},
      {"a decimal comma ends the number", "1,5\t2,5\n", true, {{274.15, 2}}},
      {"a third field is ignored", "10\t1\t99\n", true, {{283.15, 1}}},
      {"a line without its numbers adds nothing", "abc\t1\n5\n+5\t  2x\n", true, {{278.15, 2}}},
      {"a repeated temperature is left out", "5\t2\n5\t3\n", true, {{278.15, 2}}},
      {"not finite", "nan\t1\n1\tinf\n", true, {}},
      {"an empty text empties the table", "", true, {}},
      {"4095 bytes are not read", std::string(4094, '1') + "\n", false, {{500, 9}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    CTableDlgForm form = f.Form();
    EXPECT_EQ(form.PasteText(c.text), c.read) << c.what;
    const std::vector<TPlfPoint> points = f.Points(form);
    ASSERT_EQ(points.size(), c.points.size()) << c.what;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].argument, c.points[i].argument, 1e-9) << c.what;
      EXPECT_EQ(points[i].value, c.points[i].value) << c.what;
    }
  }
}

// "CP": the rows as shown, the row being typed in last, empty cells kept as empty fields.
TEST(TableDlgForm, CopiedRowsAreTheShownCellsWithThePendingRowLast) {
  Fixture f;
  CTableDlgForm form = f.Form();
  ASSERT_TRUE(form.PasteText("20\t5\n30\t6\n"));
  const std::string pending[2] = {"40", ""};
  EXPECT_EQ(form.CopyText(pending), "20\t5\r\n30\t6\r\n40\t\r\n");
  EXPECT_EQ(form.CopyText(nullptr), "20\t5\r\n30\t6\r\n");
  // What was copied pastes back to the same points.
  CTableDlgForm again = f.Form();
  ASSERT_TRUE(again.PasteText(form.CopyText(pending)));
  EXPECT_EQ(f.Points(again), f.Points(form));
}

}  // namespace table_dlg_form_test
}  // namespace modeller
