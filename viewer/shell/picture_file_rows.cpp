#include "shell/picture_file_rows.hpp"

#include <memory>

#include "document/plot_nodes.hpp"
#include "shell/app_obj.hpp"
#include "shell/command_ids.hpp"
#include "shell/movie_export.hpp"

namespace viewer::shell {

void AddPictureFileRows(actions::ActionTable& t, PictureFileRowsHost host) {
  using actions::Action;
  // The rows outlive this call: they share the host.
  const auto h = std::make_shared<const PictureFileRowsHost>(std::move(host));
  t.Add(Action(command::kSaveImageAs, "Save &Image As").Tip("Save Image As").EnabledWhen([h] {
    return h->scene_active();
  }).Does([h] { h->app.SaveImageAs(); }));
  t.Add(Action(command::kTimeStepMovie, "Time Step animation to &AVI file").EnabledWhen([h] {
    return h->model_shown() && h->app.Doc().frame_count() > 1;
  }).Does([h] { ExportTimeStepMovie(h->app); }));
  t.Add(Action(command::kStreamlineMovie, "&Streamline animation to AVI file").Tip("Export to AVI file").EnabledWhen([h] {
    return h->model_shown() && h->app.Doc().streamlines != nullptr &&
           h->app.Doc().streamlines->CountLeaves() > 0;
  }).Does([h] { ExportStreamlineMovie(h->app); }));
  t.Add(Action(command::kLoadImageIntoPaint, "&Load Image into Paint Program").EnabledWhen([h] {
    return h->scene_active();
  }).Does([h] { h->app.LoadImageIntoPaint(); }));
  // The settings file needs a result to take the state from or give it to.
  t.Add(Action(command::kOpenSettingsFile, "Open &Configuration File...").EnabledWhen([h] {
    return h->app.HasResult();
  }).Does([h] { h->app.ChooseSettingsFileToOpen(); }));
  t.Add(Action(command::kSaveSettingsFile, "Save &Configuration File...").Tip("Save").EnabledWhen([h] {
    return h->app.HasResult();
  }).Does([h] { h->app.ChooseSettingsFileToSave(); }));
  t.Add(Action(command::kSectionMovie).EnabledWhen([h] {
    return h->app.Doc().GetCurrentSection() != nullptr && h->app.Doc().GetAnimationTimeCount() > 0 &&
           (h->scene_active() || h->model_shown());
  }).Does([h] { ExportSectionMovie(h->app); }));
}

}  // namespace viewer::shell
