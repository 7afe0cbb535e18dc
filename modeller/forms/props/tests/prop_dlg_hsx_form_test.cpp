#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/model/tree/piece_linear_func.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/forms/frame/tests/probe_source_support.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {
namespace prop_dlg_hsx_form_test {

using doc_testing::DocFixture;
namespace hc = hsx_controls;

// A heat source's form on a document whose run is steady or transient; the popup answers with
// the commands queued.
struct World {
  explicit World(bool transient = false) {
    f.app.Preferences().temporalBehaviour = transient ? 1 : 0;
    f.doc.InitNewDocument();
    source.SetPower(2.0);
    probe = probe_source_support::AddProbe(f.doc);  // a T curve's table names it
  }
  static void NameTheProbe(CPropDlgBaseForm& table, const char* t2) { probe_source_support::NameTheProbe(table, t2); }
  std::unique_ptr<CPropDlgHSxForm> Open() {
    FormHost host{.doc = &f.doc, .units = &f.app.Units()};
    host.selectPowerType = [this](int current, bool transient) {
      asked.push_back({current, transient});
      if (menu.empty()) return 0;
      const int chosen = menu.front();
      menu.erase(menu.begin());
      return chosen;
    };
    auto form = std::make_unique<CPropDlgHSxForm>(host, source);
    form->Open();
    return form;
  }
  DocFixture f;
  CProps_HS3 source;
  std::vector<int> menu;
  std::vector<std::pair<int, bool>> asked;
  CNodeObj* probe = nullptr;
};

TEST(PropDlgHSxFormTest, ThePowerKindsShowTheirControlsAndCancelKeepsTheSetAsItWas) {
  World w;
  auto form = w.Open();
  const auto shown = [&](int id) { return form->Control(id)->shown; };
  EXPECT_TRUE(shown(hc::kPower));
  EXPECT_FALSE(shown(hc::kEditJoule));
  EXPECT_EQ(form->Control(hc::kJoule)->text, "Constant");
  EXPECT_FALSE(form->Control(hc::kJoule)->enabled);
  EXPECT_EQ(form->Control(hc::kPower)->text, "2");
  w.menu = {hc::kJouleItem};
  EXPECT_TRUE(form->Press(hc::kMenuButton).known);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kJoule);
  EXPECT_TRUE(shown(hc::kEditJoule));
  EXPECT_FALSE(shown(hc::kPower));
  EXPECT_EQ(form->Control(hc::kJoule)->text, "Joule");
  // The Joule dialog edits the form's copy: a current of -1 A is refused, 3 A taken.
  PressOutcome joule = form->Press(hc::kEditJoule);
  ASSERT_NE(joule.child, nullptr);
  EXPECT_EQ(joule.child->Caption(), "Joule Heating Properties");
  ASSERT_TRUE(joule.child->SetText(hc::kCurrent, "-1"));
  const PressOutcome refused = joule.child->Press(1);
  ASSERT_TRUE(refused.refusal);
  EXPECT_EQ(refused.refusal->text, "Please enter a number greater than or equal to 0.");
  EXPECT_EQ(refused.refusal->control, hc::kCurrent);
  ASSERT_TRUE(joule.child->SetText(hc::kCurrent, "3"));
  EXPECT_FALSE(joule.child->Choose(hc::kCurrentDir, 2));
  EXPECT_TRUE(joule.child->Press(1).closed);
  // Cancel: neither the kind nor the current reach the set.
  EXPECT_TRUE(form->Press(2).closed);
  EXPECT_EQ(w.source.powerMode, CProps_HSx::kConstant);
  EXPECT_EQ(w.source.current, 0.0);
  // OK: both do.
  auto again = w.Open();
  w.menu = {hc::kJouleItem};
  again->Press(hc::kMenuButton);
  auto child = again->Press(hc::kEditJoule).child;
  ASSERT_TRUE(child->SetText(hc::kCurrent, "3"));
  child->Choose(hc::kCurrentDir, 1);
  child->Press(1);
  EXPECT_TRUE(again->Press(1).closed);
  EXPECT_EQ(w.source.powerMode, CProps_HSx::kJoule);
  EXPECT_EQ(w.source.current, 3.0);
  EXPECT_EQ(w.source.currentAxis, 1);
}

TEST(PropDlgHSxFormTest, TheMenuOffersTransientInATransientRunOnlyAndATableKindNeedsItsTable) {
  struct Case {
    const char* name;
    bool transient;
    bool time_table;
    int chosen;
    std::int32_t kind;
  };
  const Case cases[] = {
      {"steady: Transient is not taken", false, true, hc::kTransientItem, CProps_HSx::kConstant},
      {"transient, no table: stays constant", true, false, hc::kTransientItem, CProps_HSx::kConstant},
      {"transient with a table", true, true, hc::kTransientItem, CProps_HSx::kTime},
      {"dismissed", true, true, 0, CProps_HSx::kConstant},
  };
  for (const Case& k : cases) {
    World w(k.transient);
    if (k.time_table) {
      auto* table = new CPieceLinearFunc;
      table->Add(0, 1.0);
      table->Add(10, 4.0);
      w.source.timePower.SetDependenceFunc(table);
    }
    auto form = w.Open();
    w.menu = {k.chosen};
    form->Press(hc::kMenuButton);
    ASSERT_EQ(w.asked.size(), 1u) << k.name;
    EXPECT_EQ(w.asked[0].second, k.transient) << k.name;
    EXPECT_EQ(form->PowerKind(), k.kind) << k.name;
    if (k.kind == CProps_HSx::kTime) {
      EXPECT_EQ(form->Control(hc::kDependence)->text, "Transient") << k.name;
      EXPECT_EQ(form->Control(hc::kDependence)->value, 1) << k.name;
      EXPECT_FALSE(form->Control(hc::kPower)->enabled) << k.name;
      // Unchecking the box drops the table: the power is constant again.
      EXPECT_FALSE(form->SetCheck(hc::kDependence, false));
      EXPECT_EQ(form->PowerKind(), CProps_HSx::kConstant) << k.name;
      EXPECT_TRUE(form->Press(1).closed);
      EXPECT_FALSE(w.source.timePower.IsDependent()) << k.name;
    }
  }
}

// A negative power is taken; the two powers keep one constant.
TEST(PropDlgHSxFormTest, ANegativePowerIsStoredInBothPowers) {
  World w;
  auto form = w.Open();
  ASSERT_TRUE(form->SetText(hc::kPower, "-4"));
  EXPECT_TRUE(form->Press(1).closed);
  EXPECT_EQ(w.source.tempPower.GetIndependentValue(), -4.0);
  EXPECT_EQ(w.source.timePower.GetIndependentValue(), -4.0);
}

// A table confirmed for the power: from the constant kind it is the T curve (its argument a
// temperature difference); after "&Transient" is chosen without a table it is the transient
// table. An emptied table falls back to the constant.
TEST(PropDlgHSxFormTest, APowerTableSetsTheKindItBelongsTo) {
  World w(true);
  w.f.app.Units().Category(unit_categories::kTemperature).current = 1;  // °C: a difference stays 10
  auto form = w.Open();
  EXPECT_FALSE(form->SetTable(hc::kPower, {10, 3, 0, 1}).refusal);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kTemperature);
  EXPECT_EQ(form->Control(hc::kDependence)->value, 1);
  EXPECT_FALSE(w.source.tempPower.IsDependent());  // the set changes on OK only

  w.menu = {hc::kTransientItem};
  form->Press(hc::kMenuButton);
  EXPECT_FALSE(form->SetTable(hc::kPower, {0, 5, 60, 7}).refusal);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kTime);
  EXPECT_FALSE(form->Press(form_buttons::kOk).refusal);
  w.f.app.Units().Category(unit_categories::kTemperature).current = 0;
  EXPECT_EQ(w.source.powerMode, CProps_HSx::kTime);
  ASSERT_TRUE(w.source.timePower.IsDependent());
  EXPECT_EQ(w.source.timePower.GetFunction()->At(1), (TPlfPoint{60, 7}));
  ASSERT_NE(w.source.tempPower.GetFunction(), nullptr);
  EXPECT_EQ(w.source.tempPower.GetFunction()->At(0), (TPlfPoint{0, 1}));
  EXPECT_EQ(w.source.tempPower.GetFunction()->At(1), (TPlfPoint{10, 3}));

  auto again = w.Open();
  EXPECT_FALSE(again->SetTable(hc::kPower, {}).refusal);
  EXPECT_EQ(again->PowerKind(), CProps_HSx::kConstant);
  w.menu = {hc::kJouleItem};
  again->Press(hc::kMenuButton);
  EXPECT_FALSE(again->SetTable(hc::kPower, {0, 1}).known);  // Joule has no table
}

// "T C&urve" from the popup of a power without a table opens the table dialog at once; its
// Cancel leaves the power constant, its OK makes the kind the T curve of the points taken, in
// the temperature unit without its offset (a difference T1 - T2).
TEST(PropDlgHSxFormTest, ATableKindChosenWithoutATableOpensTheTableDialog) {
  World w;
  w.f.app.Units().Category(unit_categories::kTemperature).current = 1;  // degrees C
  auto form = w.Open();
  w.menu = {hc::kCurveItem};
  auto cancelled = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(hc::kMenuButton).child);
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->Caption(), "Temperature Dependent Power = F(T1 - T2)");
  EXPECT_TRUE(cancelled->Press(form_buttons::kCancel).closed);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kConstant);
  EXPECT_FALSE(form->Control(hc::kPower + kTableButtonOffset)->shown);

  w.menu = {hc::kCurveItem};
  auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->Press(hc::kMenuButton).child);
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->SetTable(hc::kPower, {10, 3, 0, 1}).failure.empty());
  // The points follow T1 - T2: without a probe named the table is refused at T1.
  const PressOutcome unnamed = table->Press(form_buttons::kOk);
  ASSERT_TRUE(unnamed.refusal);
  EXPECT_EQ(unnamed.refusal->message, linear_func_controls::kInvalidProbe);
  EXPECT_EQ(unnamed.refusal->control, linear_func_controls::kT1);
  World::NameTheProbe(*table, "25");
  EXPECT_TRUE(table->Press(form_buttons::kOk).closed);
  EXPECT_EQ(form->PowerKind(), CProps_HSx::kTemperature);
  EXPECT_TRUE(form->Control(hc::kPower + kTableButtonOffset)->shown);
  EXPECT_TRUE(form->Press(form_buttons::kOk).closed);
  ASSERT_TRUE(w.source.tempPower.IsDependent());
  const CPieceLinearFunc& power = *w.source.tempPower.GetFunction();
  ASSERT_EQ(power.GetCount(), 2);
  EXPECT_EQ(power.At(1), (TPlfPoint{10, 3}));  // 10 K of difference, not 283.15
  EXPECT_EQ(w.source.tempPower.GetObject(0), w.probe);
  EXPECT_EQ(w.source.tempPower.GetMode(), 1);
  EXPECT_DOUBLE_EQ(w.source.tempPower.GetConstantT2(), 298.15);  // the constant T2 is absolute
  w.f.app.Units().Category(unit_categories::kTemperature).current = 0;
}

// A set stored on a T curve or a transient whose table is switched off (a power set as a
// parameter leaves the table attached): its box shows unticked; ticking it opens the table
// dialog on the old points. Cancel there unticks it and the power is constant; OK with points
// makes the kind the table's, as the set holds it after the dialog's OK. The number shown stays.
TEST(PropDlgHSxFormTest, TickingTheBoxOfATableKindWithoutItsTableOpensTheTableDialog) {
  struct Case {
    const char* name;
    std::int32_t kind;
    const char* caption;
    bool confirm;
  };
  const Case cases[] = {
      {"T curve, cancelled", CProps_HSx::kTemperature, "Temperature Dependent Power = F(T1 - T2)", false},
      {"T curve, confirmed", CProps_HSx::kTemperature, "Temperature Dependent Power = F(T1 - T2)", true},
      {"transient, cancelled", CProps_HSx::kTime, "Transient Power", false},
      {"transient, confirmed", CProps_HSx::kTime, "Transient Power", true},
  };
  for (const Case& k : cases) {
    World w(true);
    w.source.SetPower(9.0);  // the constant kind's own number, not the one shown
    CDependentPropImpl& value = k.kind == CProps_HSx::kTime ? static_cast<CDependentPropImpl&>(w.source.timePower)
                                                            : w.source.tempPower;
    auto* old = new CPieceLinearFunc;
    old->Add(0, 1.0);
    old->Add(10, 4.0);
    value.SetDependenceFunc(old);
    value.SetValue(2.0);  // constant again, the table kept
    w.source.powerMode = k.kind;
    auto form = w.Open();
    ASSERT_TRUE(form->Control(hc::kDependence)->shown) << k.name;
    EXPECT_EQ(form->Control(hc::kDependence)->value, 0) << k.name;
    EXPECT_FALSE(form->SetCheck(hc::kDependence, true)) << k.name;
    auto table = std::dynamic_pointer_cast<CTableDlgForm>(form->TakeOpenedDialog());
    ASSERT_NE(table, nullptr) << k.name;
    EXPECT_EQ(form->TakeOpenedDialog(), nullptr) << k.name;  // taken once
    EXPECT_EQ(table->Caption(), k.caption) << k.name;
    EXPECT_EQ(table->Table().Edited().GetCount(), 2) << k.name;  // the old points to start from
    if (k.confirm) {
      EXPECT_TRUE(table->SetTable(hc::kPower, {0, 5, 20, 7}).failure.empty()) << k.name;
      if (k.kind == CProps_HSx::kTemperature) World::NameTheProbe(*table, "300");
      EXPECT_TRUE(table->Press(form_buttons::kOk).closed) << k.name;
    } else {
      EXPECT_TRUE(table->Press(form_buttons::kCancel).closed) << k.name;
    }
    const std::int32_t kind = k.confirm ? k.kind : CProps_HSx::kConstant;
    EXPECT_EQ(form->PowerKind(), kind) << k.name;
    EXPECT_EQ(form->Control(hc::kDependence)->value, k.confirm ? 1 : 0) << k.name;
    EXPECT_EQ(form->Control(hc::kPower + kTableButtonOffset)->shown, k.confirm) << k.name;
    EXPECT_TRUE(form->Press(form_buttons::kOk).closed) << k.name;
    EXPECT_EQ(w.source.powerMode, kind) << k.name;
    EXPECT_EQ(value.IsDependent(), k.confirm) << k.name;
    if (k.confirm) {
      EXPECT_EQ(value.GetFunction()->At(1), (TPlfPoint{20, 7})) << k.name;
    } else {
      EXPECT_EQ(w.source.tempPower.GetIndependentValue(), 2.0) << k.name;
    }
  }
}

}  // namespace prop_dlg_hsx_form_test
}  // namespace modeller
