// A STEP file of 50 bodies (written through the STEP module): its conversion alone against the
// import window's Open of it (the parts joining the list and the tree one by one, the events
// going on). Run by hand under an X server, e.g.
//   scripts/xvfb-fixture own /tmp/bench.state build/modeller/ui/shell/modeller_step_import_bench [bodies] [runs]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/testing/temp_folder.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/app/meshford_module.hpp"
#include "modeller/app/step_conversion.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/ui/dialogs/imports/stl_import_wnd.hpp"
#include "modeller/ui/shell/boardwise_app.hpp"
#include "modeller/ui/shell/main_frame.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "step-export/library/meshford.h"

namespace modeller::ui::step_import_bench {
namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// `bodies` boxes of 10 x 10 x 20 mm in a row, one STEP body each.
bool WriteStep(const CMeshfordModule& module, const std::string& path, int bodies) {
  const auto begin = module.Find<ExportMeshfordBeginFn>("ExportMeshfordBegin");
  const auto object = module.Find<ExportMeshfordProcessObjectFn>("ExportMeshfordProcessObject");
  const auto end = module.Find<ExportMeshfordEndFn>("ExportMeshfordEnd");
  if (!begin || !object || !end || begin("bench") != 0) return false;
  for (int i = 0; i < bodies; ++i) {
    const double x = 0.03 * i;
    if (object(0, 0, 0, ("B" + std::to_string(i)).c_str(), 0x808080, x, 0.002, 0.002, x + 0.01, 0.012, 0.022, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 2) != 0)
      return false;
  }
  return end(path.c_str(), "bench", "bench", "bench") == 0;
}

double ConvertAlone(const CMeshfordModule& module, const std::string& step, const std::string& temp, int& parts) {
  const std::atomic<bool> cancel{false};
  parts = 0;
  const auto t = Clock::now();
  ConvertStepFile(module, step, temp, cancel, [&](std::unique_ptr<CStlObject>) { ++parts; });
  return Ms(t);
}

}  // namespace
}  // namespace modeller::ui::step_import_bench

int main(int argc, char** argv) {
  using namespace modeller;
  using namespace modeller::ui;
  using namespace modeller::ui::step_import_bench;
  const int bodies = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  common::testing::TempFolder temp{"boardwise-step-import-bench-"};
  const CMeshfordModule module(MESHFORD);
  const std::string step = temp.path() + "/bench.step";
  if (!module.IsLoaded() || !WriteStep(module, step, bodies)) {
    std::fprintf(stderr, "could not write the STEP file through %s\n", MESHFORD);
    return 1;
  }

  CAppObj app{ProgramPaths::Find("/nonexistent/boardwise")};
  ProfileFile profile;
  auto* gui_app = new BoardwiseApp(app, profile, std::string());
  auto owned = std::make_unique<gui::testing::ScriptedPrompt>();
  gui::testing::ScriptedPrompt* prompt = owned.get();
  gui_app->SetPrompt(std::move(owned));
  gui::testing::WxSession session(gui_app);
  if (!session.Started()) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  gui::testing::WxSession::PumpUntil([&] { return gui_app->MainFrame() != nullptr && gui_app->MainFrame()->IsShown(); });
  CMainFrameWnd& frame = *gui_app->MainFrame();

  std::printf("%d bodies, %d runs (ms)\n%-6s %14s %14s %8s\n", bodies, runs, "run", "convert alone", "window Open", "parts");
  for (int run = 0; run < runs; ++run) {
    int alone_parts = 0;
    const double alone = ConvertAlone(module, step, temp.path(), alone_parts);

    frame.SendCommand(cmd::kImportStep);
    gui::testing::WxSession::Pump();
    CStlImportWnd* window = frame.ImportWindow();
    if (window == nullptr) {
      std::fprintf(stderr, "no import window\n");
      return 1;
    }
    window->RunCommand(cmd::kStlNewAssembly);
    window->convertStep = [&](const std::string& path, const std::atomic<bool>& cancel,
                              const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                              const std::function<void()>& idle, std::string& why) {
      return ConvertStepFile(module, path, temp.path(), cancel, onPart, idle, &why);
    };
    prompt->files.push_back(step);
    const auto t = Clock::now();
    window->RunCommand(cmd::kStlOpenFile);
    gui::testing::WxSession::Pump();
    const double windowed = Ms(t);
    std::printf("%-6d %14.1f %14.1f %4d/%-4zu\n", run + 1, alone, windowed, alone_parts,
                window->Session().Count() - 1);
  }
  if (frame.ImportWindow() != nullptr) frame.ImportWindow()->Close();
  gui::testing::WxSession::Pump();
  return 0;
}
