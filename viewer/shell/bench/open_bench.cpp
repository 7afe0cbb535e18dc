// Benchmark of opening a large result file in the viewer (not a test; needs a display): the
// solver's benchmark frame (200 x 200 x 250 cells, ten volume variables, about 406 MB) opened by
// the reader alone and by the running viewer until its frames show the result. Prints both in
// seconds and the viewer's share on top of the reader.
//   viewer_open_bench [ni nj nk] [--keep]
// With --keep the file stays in the temporary folder and a kept one is read again (writing it
// takes minutes; for profiling runs).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <time.h>
#include <unistd.h>

#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "reader/plot_reader.hpp"
#include "shell/app_obj.hpp"
#include "shell/main_frame.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }
// The processor time of this thread (the reader and the viewer both work on it): less at the
// mercy of the machine's other work than the clock.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const bool keep = argc > 1 && std::string(argv[argc - 1]) == "--keep";
  if (keep) --argc;
  const std::string dims = argc > 3 ? std::string(argv[1]) + " " + argv[2] + " " + argv[3] : "200 200 250";
  const auto folder = std::filesystem::temp_directory_path();
  const std::string path = (folder / ("viewer_open_bench-" + std::string(keep ? "kept" : std::to_string(getpid())) +
                                      ".plt")).string();
  const std::string command = std::string("\"") + RESULTS_BENCH + "\" " + dims + " 10 \"" + path + "\" 1 >/dev/null";
  const bool reuse = keep && std::filesystem::exists(path);
  if (!reuse && std::system(command.c_str()) != 0 && !std::filesystem::exists(path)) {
    std::fprintf(stderr, "viewer_open_bench: the solver's benchmark wrote no file\n");
    return 1;
  }
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;

  // The reader alone, once to bring the file into the page cache.
  double reader_cpu = 1e30;
  const auto read_alone = [&]() -> double {
    viewer::CPlot3DDoc doc;
    const auto t0 = Clock::now();
    const double c0 = ThreadSeconds();
    if (viewer::LoadPlotFile(doc, path) != 0) return -1;
    reader_cpu = std::min(reader_cpu, ThreadSeconds() - c0);
    return Since(t0);
  };
  if (read_alone() < 0) {
    std::fprintf(stderr, "viewer_open_bench: the reader refused the file\n");
    return 1;
  }

  // The viewer's own profile stays out of the user's.
  const std::filesystem::path config = folder / ("viewer_open_bench_config-" + std::to_string(getpid()));
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Taken in turns, the reader and the viewer, best of two each: on a shared machine a single
  // pass against a best of two is a comparison of luck.
  double reader = 1e30, shown = 1e30, shown_cpu = 1e30;
  {
    auto* app = new viewer::shell::CAppObj;
    gui::testing::WxSession session(app);
    if (!session.Started()) {
      std::fprintf(stderr, "viewer_open_bench: no display\n");
      return 1;
    }
    app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
    gui::testing::WxSession::Pump();
    for (int pass = 0; pass < 2; ++pass) {
      const double alone = read_alone();
      if (alone < 0) {
        std::fprintf(stderr, "viewer_open_bench: the reader refused the file\n");
        return 1;
      }
      reader = std::min(reader, alone);
      const auto t0 = Clock::now();
      const double c0 = ThreadSeconds();
      // The second pass is the reread of the open file (its frames stay).
      const bool ok = app->OpenDocumentFile(path);
      // Shown: every frame painted once.
      for (viewer::shell::CFloatingFrame* f : app->MainFrame()->Frames().ByCreation()) f->Update();
      gui::testing::WxSession::Pump();
      shown = std::min(shown, Since(t0));
      shown_cpu = std::min(shown_cpu, ThreadSeconds() - c0);
      if (!ok) {
        std::fprintf(stderr, "viewer_open_bench: the viewer refused the file\n");
        return 1;
      }
    }
    app->MainFrame()->Close(true);
    gui::testing::WxSession::Pump();
  }
  std::filesystem::remove_all(config);
  if (!keep) std::filesystem::remove(path);
  std::printf("%10s %12s %12s %12s %12s %12s %12s\n", "MB", "reader s", "shown s", "viewer s", "reader cpu", "shown cpu",
              "viewer cpu");
  std::printf("%10.1f %12.2f %12.2f %12.2f %12.2f %12.2f %12.2f\n", mb, reader, shown, shown - reader, reader_cpu, shown_cpu,
              shown_cpu - reader_cpu);
  return 0;
}
