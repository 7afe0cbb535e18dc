#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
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

namespace c = linear_func_controls;

// A power of T1 - T2 on a project holding a monitor probe, a gauge and a block without a
// convergence monitor; the form reads its names from the project's model root.
struct SourceFixture {
  SourceFixture() {
    f.doc.InitNewDocument();
    f.app.Units().Category(kTemperature).current = 1;  // °C
    probe = Add(kPropsMPO, "Probe");
    gauge = Add(kPropsGAU, "Gauge");
    Add(kPropsSBL, "Block");
    auto* old = new CPieceLinearFunc;
    old->Add(0, 1);
    old->Add(10, 3);
    power.SetDependenceFunc(old);
    power.SetObject(0, gauge);
    power.SetMode(0);
    table.value = &power;
    table.title = "Temperature Dependent Power = F(T1 - T2)";
    table.argument = {"T1 - T2", kTemperature};
    table.result = {"Power", kPower};
    table.argumentDifference = true;
    host.doc = &f.doc;
    host.units = &f.app.Units();
  }
  ~SourceFixture() { f.app.Units().Category(kTemperature).current = 0; }
  CCompObj* Add(std::int32_t kind, const char* name) {
    Ref<CCompObj> comp(CreateCompObj(kind, kGeomBox));
    comp->Release();
    comp->SetName(name);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    return comp.get();
  }
  doc_testing::DocFixture f;
  CCompObj* probe = nullptr;
  CCompObj* gauge = nullptr;
  CDependentPropObjImpl power;
  ValueTable table;
  FormHost host;
};

// The "Temperature Source" group: the stored T1 shown by its path; OK takes T1 always and T2
// when it comes from an object, each a probe object or a gauge, else 1027 at its name; the
// constant T2 is an absolute temperature while the table's argument is a difference.
TEST(TableDlgForm, TheTemperatureSourceNamesProbesAndAConstantT2) {
  struct Case {
    const char* what;
    const char* t1;
    int mode;
    const char* t2;
    const char* constant;
    int refused;  // the message, 0: taken
    int control;
  };
  const Case cases[] = {
      {"T2 from a probe", "/Interior/Gauge", 0, "/Interior/Probe", "0", 0, 0},
      {"a constant T2 needs no second object", "/Interior/Probe", 1, "", "25", 0, 0},
      {"T2 from an object left empty", "/Interior/Probe", 0, "", "0", c::kInvalidProbe, c::kT2},
      {"a block without its monitor is no source", "/Interior/Block", 1, "", "0", c::kInvalidProbe, c::kT1},
      {"a name of nothing", "/Interior/None", 1, "", "0", c::kInvalidProbe, c::kT1},
      {"no T1", "", 1, "", "0", c::kInvalidProbe, c::kT1},
      {"a constant that is no number", "/Interior/Probe", 1, "", "warm", form_messages::kNotANumber, c::kConstantT2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    SourceFixture w;
    CTableDlgForm form(w.host, w.table, 10448, [] {});
    form.Open();
    EXPECT_EQ(form.Control(c::kT1)->text, "/Interior/Gauge");
    EXPECT_FALSE(form.Control(c::kConstantT2)->enabled);  // T2 from an object
    ASSERT_TRUE(form.SetText(c::kT1, k.t1));
    EXPECT_FALSE(form.Choose(c::kT2Mode, k.mode));
    EXPECT_EQ(form.Control(c::kT2)->enabled, k.mode == 0);
    EXPECT_EQ(form.Control(c::kConstantT2)->enabled, k.mode == 1);
    EXPECT_FALSE(form.Control(c::kT1Select)->enabled);  // no probe choice here
    if (k.mode == 0) ASSERT_TRUE(form.SetText(c::kT2, k.t2));
    if (k.mode == 1) ASSERT_TRUE(form.SetText(c::kConstantT2, k.constant));
    const PressOutcome ok = form.Press(form_buttons::kOk);
    if (k.refused != 0) {
      ASSERT_TRUE(ok.refusal);
      EXPECT_EQ(ok.refusal->message, k.refused);
      EXPECT_EQ(ok.refusal->control, k.control);
      if (k.refused == c::kInvalidProbe) EXPECT_EQ(ok.refusal->text, "Invalid probe name specified.");
      EXPECT_FALSE(form.Closed());
      EXPECT_EQ(w.power.GetObject(0), w.gauge);  // nothing stored
      continue;
    }
    ASSERT_TRUE(ok.closed);
    EXPECT_EQ(w.power.GetMode(), k.mode);
    EXPECT_EQ(w.power.GetObject(0)->GetName(), std::string(k.t1).substr(10));
    if (k.mode == 0) EXPECT_EQ(w.power.GetObject(1), w.probe);
    if (k.mode == 1) EXPECT_DOUBLE_EQ(w.power.GetConstantT2(), 298.15);
    EXPECT_EQ(w.power.GetFunction()->At(1), (TPlfPoint{10, 3}));  // a difference: 10 K, not 283.15
  }
  // A table emptied makes the power constant again and names no probe.
  SourceFixture w;
  CTableDlgForm emptied(w.host, w.table, 10448, [] {});
  emptied.Open();
  ASSERT_TRUE(emptied.SetText(c::kT1, ""));
  EXPECT_FALSE(emptied.Press(c::kRemoveAll).refusal);
  ASSERT_TRUE(emptied.Press(form_buttons::kOk).closed);
  EXPECT_FALSE(w.power.IsDependent());
}

// "Altit&ude Adjust" with a factor of 2: the arguments shown doubled and not editable while it is
// on; OK stores the points unadjusted and the switch. Without a factor it is not offered.
TEST(TableDlgForm, AltitudeAdjustShowsTheArgumentsScaledAndStoresThemUnadjusted) {
  Fixture w;
  w.table.argument = {"dP", -1};
  std::int32_t correction = 0;
  w.table.altitudeFactor = 2;
  w.table.altitudeOn = &correction;
  CTableDlgForm form = w.Form();
  form.Open();
  ASSERT_NE(form.Control(c::kAltitude), nullptr);
  EXPECT_EQ(form.Control(c::kAltitude)->value, 0);
  EXPECT_TRUE(form.SetTable(c::kGrid, {100, 5, 200, 4}).failure.empty());
  EXPECT_FALSE(form.SetCheck(c::kAltitude, true));
  double x = 0, y = 0;
  form.Table().GetPoint(0, x, y);
  EXPECT_EQ(x, 200);
  EXPECT_EQ(y, 5);
  EXPECT_FALSE(form.SetTable(c::kGrid, {1, 1}).failure.empty());
  EXPECT_FALSE(form.Control(c::kRemoveAll)->enabled);
  EXPECT_EQ(form.Table().AddPoint(300, 1), -1);
  EXPECT_EQ(form.Table().MovePoint(0, 50, 5), 0);
  ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_EQ(correction, 1);
  ASSERT_EQ(w.value.GetFunction()->GetCount(), 2);
  EXPECT_EQ(w.value.GetFunction()->At(0), (TPlfPoint{100, 5}));
  EXPECT_EQ(w.value.GetFunction()->At(1), (TPlfPoint{200, 4}));

  // Switched off again the points edit as before; the table's OK stores the switch off.
  correction = 1;
  CTableDlgForm again = w.Form();
  again.Open();
  EXPECT_EQ(again.Control(c::kAltitude)->value, 1);
  EXPECT_FALSE(again.SetCheck(c::kAltitude, false));
  EXPECT_TRUE(again.Control(c::kRemoveAll)->enabled);
  EXPECT_TRUE(again.SetTable(c::kGrid, {10, 1}).failure.empty());
  ASSERT_TRUE(again.Press(form_buttons::kOk).closed);
  EXPECT_EQ(correction, 0);

  w.table.altitudeFactor = 0;
  CTableDlgForm without = w.Form();
  without.Open();
  EXPECT_EQ(without.Control(c::kAltitude), nullptr);
}

}  // namespace table_dlg_form_test
}  // namespace modeller
