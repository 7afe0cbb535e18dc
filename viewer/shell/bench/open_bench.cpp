// Benchmark of opening a large result file in the viewer (not a test; needs a display): the
// solver's benchmark frame (200 x 200 x 250 cells, ten volume variables, about 406 MB) opened by
// the reader alone and by the running viewer until its frames show the result. Prints both in
// seconds and the viewer's share on top of the reader.
//   viewer_open_bench [ni nj nk]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "reader/plot_reader.hpp"
#include "shell/app_obj.hpp"
#include "shell/main_frame.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

int main(int argc, char** argv) {
  const std::string dims = argc > 3 ? std::string(argv[1]) + " " + argv[2] + " " + argv[3] : "200 200 250";
  const auto folder = std::filesystem::temp_directory_path();
  const std::string path = (folder / "viewer_open_bench.plt").string();
  const std::string command = std::string("\"") + RESULTS_BENCH + "\" " + dims + " 10 \"" + path + "\" 1 >/dev/null";
  if (std::system(command.c_str()) != 0 && !std::filesystem::exists(path)) {
    std::fprintf(stderr, "viewer_open_bench: the solver's benchmark wrote no file\n");
    return 1;
  }
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

  // The reader's best of two (the first brings the file into the page cache).
  double reader = 1e30;
  for (int pass = 0; pass < 2; ++pass) {
    viewer::CPlot3DDoc doc;
    const auto t0 = Clock::now();
    if (viewer::LoadPlotFile(doc, path) != 0) {
      std::fprintf(stderr, "viewer_open_bench: the reader refused the file\n");
      return 1;
    }
    reader = std::min(reader, Since(t0));
  }

  // The viewer's own profile stays out of the user's.
  const std::filesystem::path config = folder / "viewer_open_bench_config";
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  double shown = 0;
  {
    auto* app = new viewer::shell::CAppObj;
    gui::testing::WxSession session(app);
    if (!session.Started()) {
      std::fprintf(stderr, "viewer_open_bench: no display\n");
      return 1;
    }
    app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
    gui::testing::WxSession::Pump();
    const auto t0 = Clock::now();
    const bool ok = app->OpenDocumentFile(path);
    // Shown: every frame painted once.
    for (viewer::shell::CFloatingFrame* f : app->MainFrame()->Frames().ByCreation()) f->Update();
    gui::testing::WxSession::Pump();
    shown = Since(t0);
    if (!ok) {
      std::fprintf(stderr, "viewer_open_bench: the viewer refused the file\n");
      return 1;
    }
    app->MainFrame()->Close(true);
    gui::testing::WxSession::Pump();
  }
  std::filesystem::remove_all(config);
  std::filesystem::remove(path);
  std::printf("%10s %12s %12s %12s\n", "MB", "reader s", "shown s", "viewer s");
  std::printf("%10.1f %12.2f %12.2f %12.2f\n", mb, reader, shown, shown - reader);
  return 0;
}
