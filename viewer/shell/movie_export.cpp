#include "shell/movie_export.hpp"

#include <wx/image.h>

#include "platform/gui/progress.hpp"
#include "platform/video/movie_export.hpp"
#include "reader/time_steps.hpp"
#include "shell/app_obj.hpp"
#include "shell/main_frame.hpp"

namespace viewer::shell {

std::string CompressionCode(const AviExportOptions& options) {
  std::string code(4, ' ');
  for (int i = 0; i < 4; ++i) code[static_cast<std::size_t>(i)] = static_cast<char>((options.compression.handler >> (8 * i)) & 0xFF);
  return code;
}

void DibToImage(const gui::TDIBMem& dib, wxImage& image) {
  image.Create(dib.Width(), dib.Height(), false);
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      image.SetRGB(x, y, p.red, p.green, p.blue);
    }
}

bool ExportTimeStepMovie(CAppObj& app) {
  CMainFrame* main = app.MainFrame();
  if (main == nullptr || main->FindFrame(FrameKind::model) == nullptr || app.Doc().frame_count() < 2) return false;
  gui::FileRequest request;
  request.title = "Time Step animation to AVI file";
  request.filter = kMovieFilter;
  request.save = true;
  request.default_extension = "avi";
  request.overwrite_prompt = true;
  request.must_exist = true;
  request.owner = main;
  const std::optional<std::string> path = app.GetPrompt().ChooseFile(request);
  return path && ExportTimeStepMovieTo(app, *path);
}

bool ExportTimeStepMovieTo(CAppObj& app, const std::string& path, const std::function<void(gui::ProgressWindow&)>& watch) {
  CMainFrame* main = app.MainFrame();
  CFloatingFrame* scene = main != nullptr ? main->FindFrame(FrameKind::model) : nullptr;
  CPlot3DDoc& doc = app.Doc();
  if (scene == nullptr || doc.frame_count() < 2) return false;
  const AviExportOptions& options = app.MiscSettings().avi;
  video::AviStreamFormat format;
  format.width = app.ExportImageSize().width;
  format.height = app.ExportImageSize().height;
  format.frame_rate = options.time_step_frame_rate;
  format.coding = video::CodingForCompression(CompressionCode(options));
  const int quality = static_cast<int>(options.compression.quality / 100);
  const int shown = doc.current_frame;
  gui::ProgressWindow progress(main, "Vistrane", "Writing the movie...");
  progress.Show();
  const video::MovieResult result = video::ExportMovie(
      path, format, quality, doc.frame_count(),
      [&](int n, wxImage& image) {
        if (doc.current_frame != n && !LoadTimeStep(doc, n)) return false;
        main->ShowDocument();
        gui::TDIBMem dib;
        if (!dib.Create(format.width, format.height, 24, 0) || !scene->RenderImage(dib)) return false;
        DibToImage(dib, image);
        return true;
      },
      [&](int done, int total) {
        progress.SetLoadProgress(done, total);
        if (watch) watch(progress);
        return progress.Pump();
      });
  progress.Hide();
  if (doc.current_frame != shown && shown >= 0) LoadTimeStep(doc, shown);
  main->ShowDocument();
  if (result.outcome == video::MovieResult::kCancelled) return false;
  if (!result.message.empty())
    app.MessageBox(result.message, gui::Buttons::ok,
                   result.outcome == video::MovieResult::kStoppedAtLimit ? gui::Icon::warning : gui::Icon::error);
  return result.outcome == video::MovieResult::kDone || result.outcome == video::MovieResult::kStoppedAtLimit;
}

}  // namespace viewer::shell
