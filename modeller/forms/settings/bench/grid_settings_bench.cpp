// Timings of the Grid Settings sheet on a large grid (run by hand on an idle machine, not in CI):
// 200 grid zones of about 25,000 cells each, some 5 million cells in all. The sheet's opening
// (its model, the pages and the two count lines) and a switch to another zone (the pages take
// its settings, the count lines are recounted), beside the count of the cells alone, which both
// of them make once.
// Usage: grid_settings_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/settings/grid_settings_form.hpp"
#include "modeller/forms/settings/grid_sheet_model.hpp"
#include "modeller/grid/gen/solver_grid.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/grid-zone/grid_gen_settings.hpp"
#include "modeller/model/grid-zone/object_grid.hpp"

namespace {

using namespace modeller;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// The best of `rounds` runs, in milliseconds.
double Best(int rounds, const std::function<void()>& timed) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    timed();
    best = std::min(best, Milliseconds(start));
  }
  return best;
}

constexpr int kZonesX = 20, kZonesY = 10;
constexpr double kZoneCells[3] = {30, 30, 28};

// Empty zones on a 20 x 10 lattice in a 1 m x 0.5 m x 0.1 m box, each with its own cell counts.
void Fill(CKelviaDoc& doc) {
  doc.InitNewDocument();
  const double size[3] = {1.0, 0.5, 0.1};
  doc.ResizeModel(size, nullptr, false);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  for (int i = 0; i < kZonesX; ++i)
    for (int j = 0; j < kZonesY; ++j) {
      Ref<CGroupObj> zone(new CGroupObj);
      zone->CreateObjectGrid(0);
      const double zone_size[3] = {0.04, 0.04, 0.05};
      zone->GetObjectGrid()->SetGridSizeClamped(zone_size);
      CTransform t;
      t.Trans = {0.005 + 0.05 * i, 0.005 + 0.05 * j, 0.02};
      zone->SetTransform(t);
      zone->SetName("Zone " + std::to_string(i * kZonesY + j));
      CGridGenSettings* settings = zone->GetObjectGrid()->GetSettings();
      settings->NodesDistrib.Isotropic = 0;
      for (int a = 0; a < 3; ++a) settings->NodesDistrib.Data[static_cast<std::size_t>(a)].CellSize = kZoneCells[a];
      interior->AddChild(zone.get());
    }
  doc.ClearHistory();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  CAppContext app;
  CKelviaDoc doc(app);
  Fill(doc);
  CDocGrid grid(doc);
  CGridAndElements& pipeline = grid.Pipeline();
  auto start = Clock::now();
  pipeline.GetElements(true);
  const double generation = Milliseconds(start);
  GridCellStats stats;
  CGridAndElements::CountCells(pipeline.GetRootGrid(), stats);
  const double count = Best(rounds, [&] {
    GridCellStats again;
    CGridAndElements::CountCells(pipeline.GetRootGrid(), again);
    if (again.total != stats.total) std::printf("the count changed: %lld\n", static_cast<long long>(again.total));
  });

  common::ScriptedPrompt prompt;
  SheetHost host{.doc = &doc, .units = &app.Units(), .prompt = &prompt, .unitsChanged = {}};
  std::string line;
  const double opening = Best(rounds, [&] {
    CGridSettingsDlgForm form(doc, host, GridSheetModelOf(doc, pipeline));
    form.Open();
    line = form.Control(grid_sheet_controls::kTotalCells)->text;
    form.Press(form_buttons::kCancel);
  });

  CGridSettingsDlgForm form(doc, host, GridSheetModelOf(doc, pipeline));
  form.Open();
  const int zones = static_cast<int>(form.Control(grid_sheet_controls::kZoneList)->items.size());
  constexpr int kSwitches = 20;
  int next = 0;
  std::string zone_line;
  const double switching = Best(rounds, [&] {
    for (int s = 0; s < kSwitches; ++s) {
      next = (next + 37) % zones;
      form.Choose(grid_sheet_controls::kZoneList, next);
    }
    zone_line = form.Control(grid_sheet_controls::kZoneCells)->text;
  }) / kSwitches;
  form.Press(form_buttons::kCancel);

  std::printf("%d zones (%d grids), %lld cells (\"%s\"); generation %.0f ms\n", zones, stats.grids,
              static_cast<long long>(stats.total), line.c_str(), generation);
  std::printf("CountCells alone %.4f ms; Grid Settings opening %.3f ms; a zone switch %.3f ms (last: \"%s\")\n", count,
              opening, switching, zone_line.c_str());
  return 0;
}
