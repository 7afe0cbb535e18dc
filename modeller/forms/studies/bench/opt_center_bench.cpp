// The optimisation centre's Case Map page over a map of 10,000 cases and 20 columns (18 of them
// parameters): the page's fill, one row's update during a run and Copy. Run by hand on an
// optimised build, machine idle; not a test.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "common/text/user_prompt.hpp"
#include "modeller/document/core/tests/doc_test_support.hpp"
#include "modeller/forms/studies/opt_center_form.hpp"
#include "modeller/forms/studies/opt_center_ids.hpp"
#include "modeller/model/context/param_ids.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/studies/opt_center.hpp"

using namespace modeller;

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

int main() {
  doc_testing::DocFixture f;
  f.doc.InitNewDocument();
  common::Ref<CCompObj> chip(CreateCompObj(kPropsSBL, kGeomBox));
  chip->Release();
  chip->SetName("Chip");
  COptCenter center;
  constexpr int kCases = 10000, kParams = 18;
  for (int i = 0; i < kCases; ++i) {
    auto c = std::make_unique<COptCenterCase>();
    c->name = DefaultCaseName(i);
    c->state = 1;
    for (int p = 0; p < kParams; ++p) {
      auto part = std::make_unique<COptCenterCasePart>();
      part->object.reset(chip.get());
      part->property = param_ids::kPower;
      part->value = i + p;
      c->params.push_back(std::move(part));
    }
    center.AddCase(std::move(c));
  }
  center.settingsChanged = 0;
  common::ScriptedPrompt prompt;
  std::string clipboard;
  OptCenterRuns runs;
  runs.setClipboardText = [&clipboard](const std::string& text) { clipboard = text; };
  f.app.Dialogs().KeepPage(COptCenterDlgForm::kMemoryName, COptCenterDlgForm::kTaskPage);
  SheetHost host;
  host.doc = &f.doc;
  host.units = &f.app.Units();
  host.prompt = &prompt;
  COptCenterDlgForm form(f.doc, center, host, runs);
  const auto t0 = Clock::now();
  form.Open();
  const auto t1 = Clock::now();
  center.GetCase(kCases / 2).state = 2;
  form.ShowCaseProgress(2, kCases / 2);
  const auto t2 = Clock::now();
  form.Press(opt_center_controls::kCopy);
  const auto t3 = Clock::now();
  std::printf("%d cases, %d columns: fill %.1f ms, one row %.3f ms, copy %.1f ms (%zu bytes)\n", kCases, kParams + 2,
              Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), clipboard.size());
  return 0;
}
