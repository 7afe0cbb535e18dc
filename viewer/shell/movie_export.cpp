#include "shell/movie_export.hpp"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "platform/gui/progress.hpp"
#include "platform/video/movie_export.hpp"
#include "reader/time_steps.hpp"
#include "shell/app_obj.hpp"
#include "shell/avi_file_dialog.hpp"
#include "shell/main_frame.hpp"
#include "document/update_hints.hpp"
#include "sections/plot_section.hpp"
#include "tracing/particle_animation.hpp"
#include "fields/shown_units.hpp"
#include "views/palette/palette_legend.hpp"
#include "xyplots/bar_rules.hpp"

namespace viewer::shell {

std::string CompressionCode(const AviExportOptions& options) {
  std::string code(4, ' ');
  for (int i = 0; i < 4; ++i) code[static_cast<std::size_t>(i)] = static_cast<char>((options.compression.handler >> (8 * i)) & 0xFF);
  return code;
}

void DibToImage(const gui::TDIBMem& dib, wxImage& image) {
  image.Create(dib.Width(), dib.Height(), false);
  if (dib.BitsPerPixel() == 24 || dib.BitsPerPixel() == 32) {
    // The views' pictures: rows copied without a call a pixel (each frame of a movie).
    const std::size_t bytes = static_cast<std::size_t>(dib.BitsPerPixel() / 8);
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < dib.Height(); ++y) {
      // DIB rows run bottom-up, blue first.
      const std::uint8_t* row = dib.Bits() + dib.Stride() * static_cast<std::size_t>(dib.Height() - 1 - y);
      unsigned char* to = rgb + 3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(dib.Width());
      for (int x = 0; x < dib.Width(); ++x, row += bytes, to += 3) to[0] = row[2], to[1] = row[1], to[2] = row[0];
    }
    return;
  }
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      image.SetRGB(x, y, p.red, p.green, p.blue);
    }
}

void DrawMovieOverlays(wxImage& frame, const MovieOverlays& overlays) {
  if (!overlays.scale && overlays.stamp.empty()) return;
  wxBitmap bitmap(frame);
  {
    wxMemoryDC dc(bitmap);
    dc.SetFont(*wxNORMAL_FONT);
    if (overlays.scale && overlays.palette != nullptr) {
      const wxRect area = MovieLegendArea(frame.GetWidth(), frame.GetHeight());
      DrawPaletteLegend(dc, area, *overlays.palette, overlays.min, overlays.max);
    }
    if (!overlays.stamp.empty()) {
      const int m = frame.GetWidth() / 50 + 4;
      dc.SetTextForeground(*wxBLACK);
      dc.DrawText(wxString::FromUTF8(overlays.stamp.c_str()), m, m);
    }
  }
  frame = bitmap.ConvertToImage();
}

wxRect MovieLegendArea(int width, int height) {
  const int m = width / 50;
  const int w = std::min(80, width / 3), top = m + height / 10;
  return wxRect(width - m - w - 2, top, w, std::max(1, height - 2 * top));
}

constexpr int kStampTimeCategory = 23;

// The colour scale and the time stamp as the options ask: the palette over the range of the
// variable the palette frame shows (the current section's, else the 3D view's), the time of the
// frame shown when the result has more than one.
MovieOverlays ColourScaleOf(CAppObj& app) {
  MovieOverlays o;
  CPlot3DDoc& doc = app.Doc();
  const CPlotSection* section = doc.GetCurrentSection();
  const CSVarDescriptor* v = section != nullptr && section->scalar_variable() != nullptr ? section->scalar_variable()
                                                                                          : SceneVariableOf(doc);
  if (v != nullptr) {
    o.scale = true;
    o.palette = &app.CurrentPalette();
    // In the unit the program shows, as the palette frame's legend reads.
    o.min = ShownValue(&app.Units(), *v, v->palette_min);
    o.max = ShownValue(&app.Units(), *v, v->palette_max);
  }
  return o;
}

MovieOverlays MovieOverlaysOf(CAppObj& app) {
  const AviExportOptions& options = app.MiscSettings().avi;
  MovieOverlays o = options.display_scale != 0 ? ColourScaleOf(app) : MovieOverlays{};
  CPlot3DDoc& doc = app.Doc();
  const FrameRecord* frame = doc.current_frame >= 0 ? doc.GetFrame(doc.current_frame) : nullptr;
  if (options.time_stamp != 0 && doc.frame_count() > 1 && frame != nullptr) {
    const common::CUnitsTable& units = app.Units();
    o.stamp = wxString::Format("Time: %g %s", units.FromSICurrent(kStampTimeCategory, frame->time, false),
                               wxString::FromUTF8(units.Category(kStampTimeCategory).CurrentUnit().name.c_str()))
                  .utf8_string();
  }
  return o;
}

namespace {

gui::FileRequest MovieFileRequest(const char* title, wxWindow* owner) {
  gui::FileRequest request;
  request.title = title;
  request.filter = kMovieFilter;
  request.save = true;
  request.default_extension = "avi";
  request.overwrite_prompt = true;
  request.must_exist = true;
  request.owner = owner;
  return request;
}

// Writes `count` frames of the view at the export size, each after `show` (n) put the document
// in its state (false: the export fails) and, when `redraw_document`, the views showed it again;
// the progress window can cancel. Tells the user of a failure or of the size limit.
bool WriteViewMovie(CAppObj& app, CFloatingFrame& view, const std::string& path, double frame_rate, int count,
                    const std::function<bool(int)>& show, const std::function<void(gui::ProgressWindow&)>& watch,
                    bool redraw_document = true, std::uint64_t size_limit = video::AviStreamFormat().size_limit) {
  CMainFrame* main = app.MainFrame();
  const AviExportOptions& options = app.MiscSettings().avi;
  video::AviStreamFormat format;
  format.width = app.ExportImageSize().width;
  format.height = app.ExportImageSize().height;
  format.frame_rate = frame_rate;
  format.coding = video::CodingForCompression(CompressionCode(options));
  format.size_limit = size_limit;
  format.max_bytes_per_second = MovieDataRate(options.compression);
  const int quality = static_cast<int>(options.compression.quality / 100);
  gui::ProgressWindow progress(main, "Vistrane", "Writing the movie...");
  progress.Show();
  const video::MovieResult result = video::ExportMovie(
      path, format, quality, count,
      [&](int n, wxImage& image) {
        if (!show(n)) return false;
        if (redraw_document) main->ShowDocument();
        gui::TDIBMem dib;
        if (!dib.Create(format.width, format.height, 24, 0) || !view.RenderImage(dib)) return false;
        DibToImage(dib, image);
        DrawMovieOverlays(image, MovieOverlaysOf(app));
        return true;
      },
      [&](int done, int total) {
        progress.SetLoadProgress(done, total);
        if (watch) watch(progress);
        return progress.Pump();
      });
  progress.Hide();
  if (result.outcome == video::MovieResult::kCancelled) return false;
  if (!result.message.empty())
    app.MessageBox(result.message, gui::Buttons::ok,
                   result.outcome == video::MovieResult::kStoppedAtLimit ? gui::Icon::warning : gui::Icon::error);
  return result.outcome == video::MovieResult::kDone || result.outcome == video::MovieResult::kStoppedAtLimit;
}

// The view a sweep is seen in: the active scene view, else the 3D view.
CFloatingFrame* SweepView(CMainFrame& main) {
  if (CFloatingFrame* active = main.ActiveSceneFrame()) return active;
  return main.FindFrame(FrameKind::model);
}

// "AVI File Settings" for the kind: false on Cancel; OK keeps the settings in the options.
bool AskMovieSettings(CAppObj& app, MovieKind kind, const MovieFacts& facts, AviFileFields& fields) {
  CMainFrame* main = app.MainFrame();
  const auto tell = [&app](const std::string& text) { app.MessageBox(text, gui::Buttons::ok, gui::Icon::warning); };
  const std::function<void(CAviFileDlg&)> hook = main->on_avi_dialog;
  return RunAviFileDialog(main, app.MiscSettings().avi, kind, facts, app.Units(), app.Doc().frame_count() > 1, tell,
                          hook, fields);
}

bool CanExportStreamlineMovie(CAppObj& app, CFloatingFrame*& scene) {
  CMainFrame* main = app.MainFrame();
  scene = main != nullptr ? main->FindFrame(FrameKind::model) : nullptr;
  return scene != nullptr && app.Doc().streamlines != nullptr && app.Doc().streamlines->CountLeaves() > 0;
}

}  // namespace

bool ExportStreamlineMovie(CAppObj& app) {
  CFloatingFrame* scene = nullptr;
  if (!CanExportStreamlineMovie(app, scene)) return false;
  const std::optional<std::string> path =
      app.GetPrompt().ChooseFile(MovieFileRequest("Streamline animation to AVI file", app.MainFrame()));
  if (!path) return false;
  MovieFacts facts;
  facts.streamline_seconds = StreamlineMovieSeconds(scene->LongestAnimatedTime(), scene->particle_rules().speed);
  AviFileFields fields;
  return AskMovieSettings(app, MovieKind::kStreamlines, facts, fields) &&
         ExportStreamlineMovieTo(app, *path, {}, video::AviStreamFormat().size_limit, fields.duration);
}

bool ExportStreamlineMovieTo(CAppObj& app, const std::string& path, const std::function<void(gui::ProgressWindow&)>& watch,
                             std::uint64_t size_limit, double seconds) {
  CFloatingFrame* scene = nullptr;
  if (!CanExportStreamlineMovie(app, scene)) return false;
  // The running animation waits while its frames are written, then goes on from where it was.
  const bool running = scene->StreamlineAnimationRunning();
  scene->AnimationTimer().Stop();
  const ParticleRules& rules = scene->particle_rules();
  const double rate = app.MiscSettings().avi.frame_rate;
  const double film = seconds > 0 ? seconds : StreamlineMovieSeconds(scene->LongestAnimatedTime(), rules.speed);
  const int count = StreamlineMovieFrameCount(film, rate);
  const bool written = WriteViewMovie(app, *scene, path, rate, count,
                                      [&](int n) {
                                        scene->ShowParticlesAt(AdvanceFlowTime(0, n / rate, rules));
                                        return true;
                                      },
                                      watch, false, size_limit);
  if (running)
    scene->AnimationTimer().Start(40);
  else
    scene->ClearParticles();
  return written;
}

bool ExportTimeStepMovie(CAppObj& app) {
  CMainFrame* main = app.MainFrame();
  if (main == nullptr || main->FindFrame(FrameKind::model) == nullptr || app.Doc().frame_count() < 2) return false;
  const std::optional<std::string> path = app.GetPrompt().ChooseFile(MovieFileRequest("Time Step animation to AVI file", main));
  if (!path) return false;
  MovieFacts facts;
  facts.time_steps = app.Doc().frame_count();
  AviFileFields fields;
  return AskMovieSettings(app, MovieKind::kTimeSteps, facts, fields) && ExportTimeStepMovieTo(app, *path);
}

bool ExportTimeStepMovieTo(CAppObj& app, const std::string& path, const std::function<void(gui::ProgressWindow&)>& watch) {
  CMainFrame* main = app.MainFrame();
  CFloatingFrame* scene = main != nullptr ? main->FindFrame(FrameKind::model) : nullptr;
  CPlot3DDoc& doc = app.Doc();
  if (scene == nullptr || doc.frame_count() < 2) return false;
  const int shown = doc.current_frame;
  const bool written = WriteViewMovie(app, *scene, path, app.MiscSettings().avi.time_step_frame_rate, doc.frame_count(),
                                      [&](int n) { return doc.current_frame == n || LoadTimeStep(doc, n); }, watch);
  if (doc.current_frame != shown && shown >= 0) LoadTimeStep(doc, shown);
  main->ShowDocument();
  return written;
}

bool ExportSectionMovie(CAppObj& app) {
  CMainFrame* main = app.MainFrame();
  if (main == nullptr || SweepView(*main) == nullptr || app.Doc().GetCurrentSection() == nullptr ||
      app.Doc().GetAnimationTimeCount() == 0)
    return false;
  const std::optional<std::string> path = app.GetPrompt().ChooseFile(MovieFileRequest("Section animation to AVI file", main));
  if (!path) return false;
  MovieFacts facts;
  facts.sweep_rate = app.Doc().animation_rate;
  facts.sweep_count = static_cast<int>(app.Doc().GetAnimationTimeCount());
  AviFileFields fields;
  return AskMovieSettings(app, MovieKind::kSectionSweep, facts, fields) && ExportSectionMovieTo(app, *path);
}

bool ExportSectionMovieTo(CAppObj& app, const std::string& path, const std::function<void(gui::ProgressWindow&)>& watch) {
  CMainFrame* main = app.MainFrame();
  CFloatingFrame* view = main != nullptr ? SweepView(*main) : nullptr;
  CPlot3DDoc& doc = app.Doc();
  CPlotSection* section = doc.GetCurrentSection();
  if (view == nullptr || section == nullptr || doc.GetAnimationTimeCount() == 0) return false;
  const int normal = section->normal();
  const double shown = section->position();
  // Each plane moves without an undo step of its own; the plane comes back where it stood.
  const auto move = [&](double position) {
    if (doc.MoveSectionTo(normal, position, section) != 0) doc.UpdateViews(hints::kSectionMoved | hints::kSectionDisplay);
  };
  const bool written = WriteViewMovie(app, *view, path, doc.animation_rate, static_cast<int>(doc.GetAnimationTimeCount()),
                                      [&](int n) {
                                        move(doc.GetAnimationTime(n));
                                        return true;
                                      },
                                      watch);
  move(shown);
  main->ShowDocument();
  return written;
}

}  // namespace viewer::shell
