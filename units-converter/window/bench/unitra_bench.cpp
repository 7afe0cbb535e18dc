// unitra_bench [quantities] [units]: a units file of that size (10,000 quantities of 10 units by
// default) named by the settings; prints the seconds from the start to the main window shown,
// and the milliseconds to open the units editor and to refill its lists after an Add. Run it on
// a display (for instance under scripts/xvfb-fixture), on an idle machine.
#include <stdlib.h>
#include <wx/display.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "window/editor_dialog.hpp"
#include "window/main_dialog.hpp"
#include "window/unitra_app.hpp"
#include "window/window_ids.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

void WriteUnitsFile(const std::filesystem::path& path, int quantities, int units) {
  std::ofstream out(path);
  out << "Unitra-ASCII--V1.000\nBench\n" << quantities << "\n";
  for (int q = 0; q < quantities; ++q) {
    out << "Quantity " << (q * 7919) % quantities << "\n" << units << "\n";
    for (int u = 0; u < units; ++u) out << "unit " << u << "\n" << (u + 1) * 0.5 << "\n0\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int quantities = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int units = argc > 2 ? std::atoi(argv[2]) : 10;
  std::string name = (std::filesystem::temp_directory_path() / "unitra-bench-XXXXXX").string();
  if (!mkdtemp(name.data())) return 1;
  const std::filesystem::path folder = name;
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  WriteUnitsFile(folder / "bench.var", quantities, units);
  std::ofstream(folder / "unitra.ini") << "[Units]\nUnitsFile=" << (folder / "bench.var").string() << "\n";

  auto* app = new unitra::window::UnitraApp;
  app->SetIniPath(folder / "unitra.ini");
  const Clock::time_point start = Clock::now();
  int status = 0;
  {
    gui::testing::WxSession session(app);
    if (!session.Started() || app->Main() == nullptr) return 1;
    gui::testing::WxSession::PumpUntil([&] { return app->Main()->IsShownOnScreen(); }, 60000);
    const double shown = Seconds(start);
    app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());

    const Clock::time_point open = Clock::now();
    auto* editor = new unitra::window::EditorDialog(app->Main(), *app);
    const double opened = Seconds(open);
    const Clock::time_point add = Clock::now();
    wxCommandEvent click(wxEVT_BUTTON, unitra::window::kAddQuantity);
    editor->FindWindow(unitra::window::kAddQuantity)->GetEventHandler()->ProcessEvent(click);
    const double refilled = Seconds(add);
    status = editor->Editor().Table().QuantityCount() == quantities + 1 ? 0 : 2;
    editor->Destroy();
    std::printf("quantities %d, units %d: start to window shown %.3f s, open the editor %.1f ms, "
                "refill after an Add %.1f ms\n",
                quantities, units, shown, 1000 * opened, 1000 * refilled);
  }
  std::filesystem::remove_all(folder);
  return status;
}
