// The property dialogs' forms at size: a project of 20,000 objects (the block dialog opened,
// Apply with its hints sent, a unit change with the typed values kept), the table dialog over
// 2,000 points (the graph's fit and hit test, one drag step, the point check at OK) and the
// materials editor over 2,000 library materials (its form made, a selection, a drop). The windows'
// painting and the tree's fill are not timed here: they need a display.
// Run by hand on an optimised build: modeller_prop_dialogs_bench.
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/frame/graph_scale.hpp"
#include "modeller/forms/frame/table_dlg_form.hpp"
#include "modeller/forms/materials/edit_materials_form.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/libraries/materials_lib.hpp"
#include "modeller/model/materials/materials_container.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "common/testing/bench_timing.hpp"

namespace {
using Clock = std::chrono::steady_clock;
using namespace modeller;

constexpr int kObjects = 20000, kPoints = 2000, kMaterials = 2000, kRepeats = 20;

using common::testing::Ms;

template <class Step>
double MeanMs(Step step) {
  return common::testing::MeanMs(kRepeats, step);
}

void BlockDialog() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  CProps_SBL* first = nullptr;
  CCompObj* first_comp = nullptr;
  for (int i = 0; i < kObjects; ++i) {
    Ref<CCompObj> c(CreateCompObj(kPropsSBL, kGeomBox));
    c->Release();
    c->SetName("B" + std::to_string(i));
    f.doc.GetRoot()->GetInterior()->AddChild(c.get());
    if (first == nullptr) first = static_cast<CProps_SBL*>(c->GetProps()), first_comp = c.get();
  }
  f.doc.SetCurrentObject(first_comp, false, true, true);
  FormHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  const double open = MeanMs([&](int) {
    CPropDlgSBLForm form(host, *first);
    form.SetEditedObject(first_comp);
    form.Open();
  });
  CPropDlgSBLForm form(host, *first);
  form.SetEditedObject(first_comp);
  form.Open();
  const double apply = MeanMs([&](int i) {
    form.SetText(sbl_controls::kMaxTemp, std::to_string(400 + i));
    form.Press(form_buttons::kApply);
  });
  common::CUnitsCategory& temperature = f.app.Units().Category(unit_categories::kTemperature);
  const double units = MeanMs([&](int i) {
    form.OnUnitsChanging();
    temperature.current = i % 2;
    form.OnUnitsChanged();
  });
  temperature.current = 0;
  std::printf("block dialog, %d objects: open %.3f ms, Apply %.3f ms, unit change %.3f ms\n", kObjects, open, apply,
              units);
}

void TableDialog() {
  doc_testing::DocFixture f;
  CDependentPropImpl value(1);
  ValueTable table;
  table.value = &value;
  table.title = "k";
  table.argument = {"T", unit_categories::kTemperature};
  table.result = {"k", unit_categories::kThermalConductivity};
  table.check = CheckArgumentNotNegativeValuePositive;
  FormHost host;
  host.units = &f.app.Units();
  CTableDlgForm form(host, table, 11027, [] {});
  std::vector<double> pairs;
  for (int i = 0; i < kPoints; ++i) pairs.push_back(200 + i * 0.5), pairs.push_back(10 + (i % 17));
  const auto t0 = Clock::now();
  form.SetTable(linear_func_controls::kGrid, pairs);
  const double fill = Ms(Clock::now() - t0);
  std::vector<GraphPoint> points(kPoints);
  const double fit = MeanMs([&](int) {
    for (int i = 0; i < kPoints; ++i) form.Table().GetPoint(i, points[i].x, points[i].y);
    GraphScale scale;
    scale.Fit(points, PlotArea({0, 0, 380, 240}, 14));
    (void)scale.HitTest(points, 190, 120);
  });
  const double drag = MeanMs([&](int i) {
    double x = 0, y = 0;
    form.Table().GetPoint(kPoints / 2, x, y);
    if (form.Table().MovePoint(kPoints / 2, x, y + (i % 2 == 0 ? 1 : -1)) != kPoints / 2) std::puts("moved away");
  });
  const auto t1 = Clock::now();
  const bool refused = form.Press(form_buttons::kOk).refusal.has_value();
  std::printf("table dialog, %d points (%d taken): filled %.3f ms, points and fit with a hit test %.3f ms (a paint's data), "
              "drag step %.3f ms, OK with the point check %.3f ms%s\n",
              kPoints, static_cast<int>(form.Table().GetPointCount()), fill, fit, drag, Ms(Clock::now() - t1), refused ? " (refused)" : "");
}

void MaterialsEditor() {
  std::unique_ptr<CMaterialsContainer> builtin(CMaterialsContainer::CreateDefault());
  common::CUnitsTable units;
  units.SetDefaults();
  CMaterialsLib library;
  library.CreateContent();
  for (int i = 0; i < kMaterials; ++i) {
    auto* m = new CMaterialSolid;
    m->Init("Solid " + std::to_string(i), 1 + i % 50, 1 + i % 50, 1 + i % 50, 2000, 900, kSolidOthers);
    library.GetContent()->Add(m);
  }
  EditMaterialsHost host{builtin.get(), &library, &units, {}, {}};
  host.rename = [](const CMaterialNameChecker&, const std::string& name, std::string& out) {
    out = name + "-copy";
    return true;
  };
  const auto t0 = Clock::now();
  CEditMaterialsDlgForm form(host);
  const double made = Ms(Clock::now() - t0);
  const double select = MeanMs([&](int i) { form.SelectMaterial(library.GetContent()->GetAt(i * 97 % kMaterials)); });
  const double drop = MeanMs([&](int i) {
    form.Drop(builtin->GetAt(i % builtin->GetCount()), library.GetContent()->GetAt(kMaterials / 2), false);
  });
  std::printf("materials editor, %d library materials (%d after the drops): form %.3f ms, selection %.3f ms, drop %.3f ms\n", kMaterials,
              static_cast<int>(library.GetContent()->GetCount()), made, select, drop);
}

}  // namespace

int main() {
  BlockDialog();
  TableDialog();
  MaterialsEditor();
  return 0;
}
