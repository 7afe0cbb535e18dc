// Timings of the settings sheets on a large model (run by hand on an idle machine, not in CI):
// Global Settings' OK after a changed reference temperature answered Yes (the components' initial
// temperatures reset in one undo step, then the sheet's own step) on 100,000 components, beside
// the walk that sets the temperatures alone and one undo snapshot of the model.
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

constexpr int kComponents = 100000;

void Fill(CKelviaDoc& doc) {
  doc.InitNewDocument();
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  for (int i = 0; i < kComponents; ++i) {
    Ref<CCompObj> block(CreateCompObj(kPropsSBL, kGeomBox));
    block->Release();
    block->SetName("B" + std::to_string(i));
    const double size[3] = {0.0001, 0.0001, 0.0001};
    block->SetSize(size);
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
  Fill(doc);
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
  return 0;
}
