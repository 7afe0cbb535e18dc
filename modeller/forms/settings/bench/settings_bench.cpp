// Timings of the settings sheets on a large model (run by hand on an idle machine, not in CI):
// Global Settings' OK after a changed reference temperature answered Yes (the components' initial
// temperatures reset in one undo step, then the sheet's own step) on 100,000 components, beside
// the walk that sets the temperatures alone and one undo snapshot of the model; the sheet's
// opening on its Heat Transfer page on 50,000 components, with the model's data rebuilt first
// (as after an edit) and as built, beside the rebuild alone.
// Usage: settings_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <memory>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/commit.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/settings/global_settings_form.hpp"
#include "modeller/grid/pipeline/doc_grid.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/objects/parametric/initial_temperatures.hpp"

namespace {

using namespace modeller;

// The best of `rounds` runs, in milliseconds.
double Best(int rounds, const std::function<void()>& timed) {
  double best = 1e300;
  for (int r = 0; r < rounds; ++r) {
    const auto start = std::chrono::steady_clock::now();
    timed();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

constexpr int kComponents = 100000, kHeatPageComponents = 50000;
constexpr int kHeatPage = 3;

// Small blocks apart from each other on a lattice of 400 a row (objects that all overlap
// would time the overlap search instead).
void Fill(CKelviaDoc& doc, int components) {
  doc.InitNewDocument();
  const double box[3] = {0.2, 0.2, 0.01};
  doc.ResizeModel(box, nullptr, false);
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  for (int i = 0; i < components; ++i) {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName("B" + std::to_string(i));
    const double size[3] = {0.0001, 0.0001, 0.0001};
    block->SetSize(size);
    CTransform at;
    at.Trans = {0.0004 * (i % 400), 0.0004 * (i / 400), 0.001};
    block->SetTransform(at);
    interior->AddChild(block.get());
  }
  doc.ClearHistory();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  CAppContext app;
  app.Preferences().undoDepth = 10;
  CKelviaDoc doc(app);
  Fill(doc, kComponents);
  double temperature = 300.0;
  const double sheet = Best(rounds, [&] {
        common::ScriptedPrompt prompt;
        prompt.Then(common::PromptAnswer::Yes);
        SheetHost host{.doc = &doc, .units = &app.Units(), .prompt = &prompt, .unitsChanged = {}};
        CGlobalSettingsDlgForm form(doc, host, 0);
        form.Open();
        temperature += 1.0;
        form.SetText(env_controls::kTemperature, std::to_string(temperature));
        if (!form.Press(form_buttons::kOk).closed) std::printf("the sheet did not close\n");
      });
  const double walk = Best(rounds, [&] { SetInitialTemperatures(doc.GetRoot(), temperature += 1.0); });
  const double step = Best(rounds, [&] {
    CCommit commit = doc.Commit(CommitKind::kProject, "Snapshot");
    commit.Stage(Change::kSettings);
    commit.Push();
  });
  std::printf("%d components: Global Settings OK with Yes %.1f ms; the walk alone %.1f ms; one undo step %.1f ms\n",
              kComponents, sheet, walk, step);

  CKelviaDoc model(app);
  Fill(model, kHeatPageComponents);
  CDocGrid grid(model);
  common::ScriptedPrompt prompt;
  SheetHost host{.doc = &model, .units = &app.Units(), .prompt = &prompt, .unitsChanged = {}};
  // The opening alone: the sheet's Cancel (its closing step) is not timed.
  const auto open_heat_page = [&](bool rebuild) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
      grid.GetModelData();
      if (rebuild) grid.GetModelData()->ForceRebuild();
      const auto start = std::chrono::steady_clock::now();
      CGlobalSettingsDlgForm form(model, host, kHeatPage, HeatModelOfData(grid.GetModelData()));
      form.Open();
      best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      form.Press(form_buttons::kCancel);
    }
    return best;
  };
  const double rebuilt = open_heat_page(true);
  const double built = open_heat_page(false);
  const double rebuild = Best(rounds, [&] {
    grid.GetModelData()->ForceRebuild();
    grid.GetModelData();
  });
  std::printf("%d components: the Heat Transfer page opening %.1f ms with the model data rebuilt, %.2f ms as built; "
              "the rebuild alone %.1f ms\n",
              kHeatPageComponents, rebuilt, built, rebuild);
  return 0;
}
