#include <gtest/gtest.h>

#include "common/units/units_table.hpp"
#include "modeller/forms/frame/linear_func_form.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {
namespace linear_func_form_test {

constexpr int kTemperature = 19, kPower = 3;

Ref<CPieceLinearFunc> Table(std::initializer_list<TPlfPoint> points) {
  Ref<CPieceLinearFunc> t(new CPieceLinearFunc);
  for (const TPlfPoint& p : points) t->Add(p.argument, p.value);
  return t;
}

struct Fixture {
  Fixture() {
    units.SetDefaults();
    units.Category(kTemperature).current = 1;  // °C
  }
  common::CUnitsTable units;
};

TEST(LinearFuncForm, EditsACopyInShownUnitsAndKeepsItSorted) {
  Fixture f;
  Ref<CPieceLinearFunc> original = Table({{373.15, 20}, {293.15, 10}});
  CLinearFuncDlgForm form(&f.units, original.get(), false);
  form.SetColumns("Power", {"Temperature", kTemperature}, {"Power", kPower}, false);
  EXPECT_EQ(form.ColumnCaption(0), "Temperature (" + f.units.Category(kTemperature).CurrentUnit().name + ")");
  ASSERT_EQ(form.GetPointCount(), 2);
  double x = 0, y = 0;
  form.GetPoint(0, x, y);
  EXPECT_NEAR(x, 20, 1e-9);  // 293.15 K shown in °C, sorted first
  EXPECT_NEAR(y, 10, 1e-12);
  // Dragged past the other point in x: the point takes the other index, the caller's table is untouched.
  EXPECT_EQ(form.MovePoint(0, 150, 12), 1);
  EXPECT_NEAR(form.Point(1).argument, 423.15, 1e-9);
  EXPECT_EQ(form.GetSelectedPoint(), 1);
  EXPECT_NEAR(original->At(0).argument, 373.15, 1e-12);
  // Onto an existing argument: refused, the point stays.
  EXPECT_EQ(form.MovePoint(1, 100, 5), 1);
  EXPECT_NEAR(form.Point(1).value, 12, 1e-12);
  EXPECT_LT(form.AddPoint(100, 1), 0);
  EXPECT_EQ(form.AddPoint(120, 1), 1);
  EXPECT_EQ(form.GetPointCount(), 3);
  form.SelectPoint(2);
  form.DeletePoint(2);
  EXPECT_EQ(form.GetPointCount(), 2);
  EXPECT_EQ(form.GetSelectedPoint(), 1);  // the selection follows the shorter table
}

TEST(LinearFuncForm, SwappedAxesAndDifferenceArgument) {
  Fixture f;
  Ref<CPieceLinearFunc> original = Table({{10, 2}});
  CLinearFuncDlgForm form(&f.units, original.get(), true);
  form.SetColumns("Flow", {"Temperature rise", kTemperature}, {"Power", kPower}, true);
  form.SetArgumentIsDifference(true);
  double x = 0, y = 0;
  form.GetPoint(0, x, y);
  EXPECT_NEAR(x, 2, 1e-12);   // the value on the horizontal axis
  EXPECT_NEAR(y, 10, 1e-12);  // a difference of 10 K is 10 °C
  EXPECT_EQ(form.AddPoint(4, 30), 1);
  EXPECT_NEAR(form.Point(1).argument, 30, 1e-12);
  EXPECT_NEAR(form.Point(1).value, 4, 1e-12);
}

TEST(LinearFuncForm, ConfirmRefusesThePointTheCheckRejectsAtItsRow) {
  Fixture f;
  struct Case {
    const char* name;
    std::initializer_list<TPlfPoint> points;
    int message;  // 0: accepted
    std::int32_t row;
  };
  const Case cases[] = {
      {"all fine", {{0, 1}, {5, 2}}, 0, 0},
      {"negative argument in row 1", {{-2, 1}, {-1, 1}, {3, 1}}, 1489, 0},
      {"value not above 0 in row 2", {{0, 1}, {1, 2}, {2, 0}}, 1490, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<CPieceLinearFunc> t = Table(c.points);
    CLinearFuncDlgForm form(&f.units, t.get(), false);
    form.SetPointCheck([](double argument, double value) { return argument < 0 ? 1489 : value <= 0 ? 1490 : 0; });
    const Check refused = form.Confirm();
    if (c.message == 0) {
      EXPECT_FALSE(refused);
      continue;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, c.message);
    EXPECT_EQ(refused->text, FormMessageText(c.message));
    EXPECT_EQ(refused->control, linear_func_controls::kGrid);
    EXPECT_EQ(form.GetSelectedPoint(), c.row);
    EXPECT_EQ(form.GetPointCount(), static_cast<std::int32_t>(c.points.size()));  // nothing dropped
  }
  EXPECT_EQ(FormMessageText(1489), "Please specify table function argument >= 0.");
}

TEST(LinearFuncForm, ATableWithoutPointsMakesTheValueConstant) {
  CDependentPropImpl value(7);
  value.SetDependenceFunc(Table({{0, 1}, {1, 2}}).get());
  ASSERT_TRUE(value.IsDependent());
  CLinearFuncDlgForm form(nullptr, value.GetFunction(), false);
  form.RemoveAll();
  ApplyEditedTable(value, form.Edited());
  EXPECT_FALSE(value.IsDependent());
  EXPECT_EQ(value.GetFunction(), nullptr);
  EXPECT_EQ(value.GetIndependentValue(), 7);

  CLinearFuncDlgForm fresh(nullptr, nullptr, false);
  EXPECT_EQ(fresh.InsertPoint({3, 4}), 0);
  ApplyEditedTable(value, fresh.Edited());
  ASSERT_TRUE(value.IsDependent());
  EXPECT_EQ(value.GetFunction()->At(0), (TPlfPoint{3, 4}));
  fresh.InsertPoint({5, 6});  // the value keeps its own copy
  EXPECT_EQ(value.GetFunction()->GetCount(), 1);
}

}  // namespace linear_func_form_test
}  // namespace modeller
