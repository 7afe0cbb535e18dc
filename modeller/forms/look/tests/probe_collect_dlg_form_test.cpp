// The probe choice: the project's temperature sources by path, the current object and plain
// components left out; OK gives the selected line's path, nothing selected gives an empty
// choice, which leaves the table dialog's T1 as typed.
#include <gtest/gtest.h>

#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/linear_func_form.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/look/probe_collect_dlg_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/tree/dependent_prop.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller {
namespace probe_collect_dlg_form_test {

namespace pc = probe_collect_controls;
namespace c = linear_func_controls;

struct Project {
  Project() {
    f.doc.InitNewDocument();
    probe = Add(kPropsMPO, "Probe");
    gauge = Add(kPropsGAU, "Gauge");
    Add(kPropsSBL, "Block");  // no monitor: no source
    host.units = &f.app.Units();
  }
  CCompObj* Add(std::int32_t kind, const char* name) {
    Ref<CCompObj> comp(CreateCompObj(kind, kGeomBox));
    comp->Release();
    comp->SetName(name);
    f.doc.GetRoot()->GetInterior()->AddChild(comp.get());
    return comp.get();
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const ProbeLine& line : CollectProbeLines(f.doc)) paths.push_back(line.path);
    return paths;
  }
  doc_testing::DocFixture f;
  CCompObj* probe = nullptr;
  CCompObj* gauge = nullptr;
  FormHost host;
};

TEST(ProbeCollectDlgForm, ListsProbesAndGaugesByPathWithoutTheCurrentObject) {
  Project w;
  const std::vector<ProbeLine> lines = CollectProbeLines(w.f.doc);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].path, "/Interior/Probe");
  EXPECT_EQ(lines[0].image, pc::kProbeImage);
  EXPECT_EQ(lines[0].comp, w.probe);
  EXPECT_EQ(lines[1].path, "/Interior/Gauge");
  EXPECT_EQ(lines[1].image, pc::kOtherImage);
  // The object being edited cannot follow its own temperature.
  ASSERT_TRUE(w.f.doc.SetCurrentObject(w.probe, false, false, false));
  EXPECT_EQ(w.Paths(), std::vector<std::string>{"/Interior/Gauge"});
  // Below a group hidden from the listings a path cannot name the gauge: it is not offered.
  Ref<CGroupObj> hidden(new CGroupObj);
  hidden->SetName("Hidden");
  hidden->SetFlags(node_flags::kUnlisted, 0);
  Ref<CCompObj> inner(CreateCompObj(kPropsGAU, kGeomBox));
  inner->Release();
  inner->SetName("Inner");
  hidden->AddChild(inner.get());
  w.f.doc.GetRoot()->GetInterior()->AddChild(hidden.get());
  EXPECT_EQ(w.Paths(), std::vector<std::string>{"/Interior/Gauge"});
  hidden->SetFlags(0, node_flags::kUnlisted);
  EXPECT_EQ(w.Paths(), (std::vector<std::string>{"/Interior/Gauge", "/Interior/Hidden/Inner"}));
}

TEST(ProbeCollectDlgForm, OkGivesTheSelectedPathAndNothingWithoutASelection) {
  Project w;
  struct Case {
    const char* what;
    int line;  // -1: none selected
    int button;
    const char* chosen;
  };
  const Case cases[] = {
      {"the second line", 1, form_buttons::kOk, "/Interior/Gauge"},
      {"no line selected", -1, form_buttons::kOk, ""},
      {"cancelled", 0, form_buttons::kCancel, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    CProbeCollectDlgForm form(w.host, w.f.doc);
    form.Open();
    EXPECT_EQ(form.Caption(), pc::kCaption);
    EXPECT_EQ(form.Control(pc::kList)->items.size(), 2u);
    if (k.line >= 0) EXPECT_FALSE(form.Choose(pc::kList, k.line));
    ASSERT_TRUE(form.Press(k.button).closed);
    EXPECT_EQ(form.ChosenName(), k.chosen);
  }
}

// The table dialog of a power following T1 - T2: "Select..." runs the probe choice; a chosen
// line fills T1 and the table's OK stores it, while OK without a line keeps the T1 typed before.
TEST(ProbeCollectDlgForm, TheTableDialogsSelectFillsT1OnlyWithAChoice) {
  Project w;
  int line = -1;
  FormHost plain = w.host;
  w.host.chooseProbe = [&] {
    CProbeCollectDlgForm choice(plain, w.f.doc);
    choice.Open();
    if (line >= 0) choice.Choose(pc::kList, line);
    choice.Press(form_buttons::kOk);
    return choice.ChosenName();
  };
  CDependentPropObjImpl power;
  auto* points = new CPieceLinearFunc;
  points->Add(0, 1);
  points->Add(10, 3);
  power.SetDependenceFunc(points);
  power.SetObject(0, w.gauge);
  power.SetMode(1);
  ValueTable table;
  table.value = &power;
  table.title = "Temperature Dependent Power = F(T1 - T2)";
  table.argument = {"T1 - T2", 19};
  table.result = {"Power", 3};
  table.argumentDifference = true;
  w.host.doc = &w.f.doc;
  CTableDlgForm form(w.host, table, 10448, [] {});
  form.Open();
  ASSERT_TRUE(form.Control(c::kT1Select)->enabled);
  EXPECT_EQ(form.Control(c::kT1)->text, "/Interior/Gauge");
  EXPECT_TRUE(form.Press(c::kT1Select).known);  // no line selected
  EXPECT_EQ(form.Control(c::kT1)->text, "/Interior/Gauge");
  line = 0;
  EXPECT_TRUE(form.Press(c::kT1Select).known);
  EXPECT_EQ(form.Control(c::kT1)->text, "/Interior/Probe");
  ASSERT_TRUE(form.Press(form_buttons::kOk).closed);
  EXPECT_EQ(power.GetObject(0), w.probe);
}

}  // namespace probe_collect_dlg_form_test
}  // namespace modeller
