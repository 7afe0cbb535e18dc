// Benchmark of the viewer's animations and movies (not a test; needs a display with GLX): on the
// solver's benchmark result (200 x 200 x 250 cells, ten volume variables) written with three
// frames, opened in the running viewer:
// - the transient bar's playback, seconds a frame (its timer's step: the frame read, then every
//   view shown and painted), against LoadTimeStep alone;
// - the streamline animation of 2 x 512 regular-grid streamlines, frames a second of the 3D
//   view (a tick and its repaint, the frame at the given size);
// - its movie at 1280 x 1024, frames a second (rendered off-screen, coded, written), Motion JPEG
//   and uncompressed.
//   viewer_movie_bench [ni nj nk] [--keep]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "document/plot_document.hpp"
#include "platform/gui/testing/scripted_prompt.hpp"
#include "platform/gui/testing/wx_session.hpp"
#include "reader/time_steps.hpp"
#include "shell/app_obj.hpp"
#include "shell/floating_frames.hpp"
#include "shell/main_frame.hpp"
#include "shell/movie_export.hpp"
#include "shell/transient_bar.hpp"
#include "views/scene/scene_view.hpp"

namespace {

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

void ShowAndPaint(viewer::shell::CAppObj& app) {
  for (viewer::shell::CFloatingFrame* f : app.MainFrame()->Frames().ByCreation()) f->Update();
  gui::testing::WxSession::Pump();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace viewer;
  using namespace viewer::shell;
  const bool keep = argc > 1 && std::string(argv[argc - 1]) == "--keep";
  if (keep) --argc;
  const std::string dims = argc > 3 ? std::string(argv[1]) + " " + argv[2] + " " + argv[3] : "200 200 250";
  const auto folder = std::filesystem::temp_directory_path();
  const std::string path =
      (folder / ("viewer_movie_bench-" + std::string(keep ? "kept" : std::to_string(getpid())) + ".plt")).string();
  const std::string command = std::string("\"") + RESULTS_BENCH + "\" " + dims + " 10 \"" + path + "\" 3 >/dev/null";
  if (!(keep && std::filesystem::exists(path)) && std::system(command.c_str()) != 0 && !std::filesystem::exists(path)) {
    std::fprintf(stderr, "viewer_movie_bench: the solver's benchmark wrote no file\n");
    return 1;
  }
  const double mb = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
  const std::filesystem::path config = folder / ("viewer_movie_bench_config-" + std::to_string(getpid()));
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  {
    auto* app = new CAppObj;
    gui::testing::WxSession session(app);
    if (!session.Started()) {
      std::fprintf(stderr, "viewer_movie_bench: no display\n");
      return 1;
    }
    app->SetPrompt(std::make_unique<gui::testing::ScriptedPrompt>());
    if (!app->OpenDocumentFile(path) || app->Doc().frame_count() != 3) {
      std::fprintf(stderr, "viewer_movie_bench: the viewer refused the file\n");
      return 1;
    }
    ShowAndPaint(*app);
    CPlot3DDoc& doc = app->Doc();
    std::printf("file: %.1f MB, 3 frames\n", mb);

    // LoadTimeStep alone, then the bar's playback step, six frames each.
    constexpr int kSteps = 6;
    auto t0 = Clock::now();
    for (int n = 1; n <= kSteps; ++n) LoadTimeStep(doc, n % 3);
    const double load = Since(t0) / kSteps;
    CTransientInfoBar& bar = *app->MainFrame()->TransientBar();
    bar.Play();
    bar.playback_timer().Stop();  // the steps are ours
    t0 = Clock::now();
    for (int n = 0; n < kSteps; ++n) {
      wxTimerEvent tick(bar.playback_timer());
      bar.ProcessWindowEvent(tick);
      ShowAndPaint(*app);
    }
    const double played = Since(t0) / kSteps;
    bar.StopPlayback(true);
    std::printf("playback: %.3f s a frame; LoadTimeStep alone: %.3f s (%.0f%% of the step)\n", played, load,
                100 * load / played);

    // The streamline animation of 1024 lines.
    const int made = doc.RunRegularGridAnimation() + doc.RunRegularGridAnimation();
    app->MainFrame()->ShowDocument();
    CFloatingFrame* scene = app->MainFrame()->FindFrame(FrameKind::model);
    if (made <= 0 || scene == nullptr) {
      std::fprintf(stderr, "viewer_movie_bench: no streamlines (%d)\n", made);
      return 1;
    }
    scene->SetSize(800, 600);
    ShowAndPaint(*app);
    scene->ToggleStreamlineAnimation();
    scene->AnimationTimer().Stop();
    constexpr int kTicks = 60;
    t0 = Clock::now();
    for (int n = 0; n < kTicks; ++n) {
      scene->StreamlineAnimationTick();
      scene->Scene()->Update();
    }
    const double fps = kTicks / Since(t0);
    const wxSize client = scene->Scene()->GetClientSize();
    std::printf("animation of %d streamlines (%zu particles), view %d x %d: %.1f frames a second\n", made,
                scene->Scene()->ParticleCount(), client.x, client.y, fps);
    scene->ToggleStreamlineAnimation();

    // Its movie at 1280 x 1024: 30 frames (a film of one second at 30 a second).
    app->ExportImageSize().width = 1280;
    app->ExportImageSize().height = 1024;
    AviExportOptions& avi = app->MiscSettings().avi;
    avi.frame_rate = 30;
    for (const bool jpeg : {true, false}) {
      avi.compression.handler = jpeg ? ('M' | 'J' << 8 | 'P' << 16 | 'G' << 24) : ('D' | 'I' << 8 | 'B' << 16 | ' ' << 24);
      const std::string movie = (folder / ("viewer_movie_bench-" + std::to_string(getpid()) + ".avi")).string();
      int frames = 0;
      t0 = Clock::now();
      const bool ok = ExportStreamlineMovieTo(*app, movie, [&](gui::ProgressWindow&) { ++frames; });
      const double seconds = Since(t0);
      const double size = ok ? static_cast<double>(std::filesystem::file_size(movie)) / 1e6 : 0;
      std::printf("movie 1280 x 1024, %s: %.1f frames a second (%d frames, %.1f MB)%s\n",
                  jpeg ? "Motion JPEG" : "uncompressed", (frames - 1) / seconds, frames - 1, size, ok ? "" : " FAILED");
      std::filesystem::remove(movie);
    }
    app->MainFrame()->Close(true);
    gui::testing::WxSession::Pump();
  }
  std::filesystem::remove_all(config);
  if (!keep) std::filesystem::remove(path);
  return 0;
}
