#include "modeller/ui/views/view_commands.hpp"

#include <algorithm>
#include <filesystem>

#include "common/text/user_prompt.hpp"
#include "modeller/app/app_obj.hpp"
#include "modeller/profile/app_profile.hpp"
#include "modeller/app/kept_files.hpp"
#include "modeller/app/project_session.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/ui/views/view_2d.hpp"
#include "modeller/ui/views/view_3d.hpp"
#include "modeller/views/view_config_file.hpp"
#include "platform/gui/app.hpp"
#include "platform/gui/profile.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller::ui {

namespace {

constexpr const char* kConfigFilter = "Kelvia Configuration Files (*.qvl)|*.qvl|";  // 1801

IViewStateHolder* StateHolder(wxWindow* w) {
  if (auto* v = dynamic_cast<C2DView*>(w)) return v;
  if (auto* v = dynamic_cast<C3DView*>(w)) return v;
  return nullptr;
}

const CViewUndoQueue* HistoryOf(wxWindow* w) {
  if (auto* v = dynamic_cast<C2DView*>(w)) return &v->History();
  if (auto* v = dynamic_cast<C3DView*>(w)) return &v->History();
  return nullptr;
}

void Step(wxWindow* w, bool back) {
  if (auto* v = dynamic_cast<C2DView*>(w)) back ? v->ViewPrevious() : v->ViewNext();
  if (auto* v = dynamic_cast<C3DView*>(w)) back ? v->ViewPrevious() : v->ViewNext();
}

// The file the user picks, proposed beside the project.
std::optional<std::string> ChooseConfigFile(CAppObj& app, bool save) {
  gui::FileRequest request;
  request.filter = kConfigFilter;
  request.save = save;
  request.default_extension = "qvl";
  request.overwrite_prompt = save;
  request.must_exist = !save;
  if (app.HasSession())
    if (CKelviaDoc* doc = app.Session().OpenDocument()) request.initial_path = ViewConfigPath(doc->GetPathName(), false);
  std::optional<std::string> path = gui::TheApp().GetPrompt().ChooseFile(request);
  if (path && path->empty()) return std::nullopt;
  return path;
}

}  // namespace

bool SaveViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path) {
  std::array<CViewUndoState, kViewConfigSlots> states{};
  for (std::size_t i = 0; i < views.size() && i < states.size(); ++i)
    if (IViewStateHolder* holder = StateHolder(views[i])) holder->CaptureViewState(states[i]);
  if (WriteViewConfig(path, states)) return true;
  common::ShowErrorMessage(app.Context().Prompt(), kViewConfigSaveError);
  return false;
}

bool LoadViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path) {
  std::vector<CViewUndoState> states;
  const bool whole = ReadViewConfig(path, states);
  if (!whole) common::ShowErrorMessage(app.Context().Prompt(), kViewConfigLoadError);
  // What was read is used, as far as it goes; a view looks in its own window's group of four.
  constexpr std::size_t kGroup = 4;
  for (std::size_t slot = 0; slot < views.size() && slot < kViewConfigSlots; ++slot) {
    IViewStateHolder* holder = StateHolder(views[slot]);
    if (holder == nullptr) continue;
    CViewUndoState own;
    holder->CaptureViewState(own);
    const std::size_t first = slot / kGroup * kGroup, end = std::min(states.size(), first + kGroup);
    for (std::size_t i = first; i < end; ++i)
      if (states[i].view_kind == own.view_kind) {
        holder->ApplyViewState(states[i]);
        break;
      }
  }
  return whole;
}

namespace {

std::array<CViewUndoState, kViewConfigSlots> CaptureStates(const std::vector<wxWindow*>& views) {
  std::array<CViewUndoState, kViewConfigSlots> states{};
  for (std::size_t i = 0; i < views.size() && i < states.size(); ++i)
    if (IViewStateHolder* holder = StateHolder(views[i])) holder->CaptureViewState(states[i]);
  return states;
}

// The automatic file's place in the profile's folder, for a project whose folder takes no file.
std::string KeptViewConfigPath(const std::string& project_path) {
  const std::filesystem::path name = std::filesystem::path(ViewConfigPath(project_path, true)).filename();
  return (gui::UserConfigFolder() / "Vornholt" / "views" / ProjectFolderKey(project_path) / name).string();
}

}  // namespace

std::vector<std::uint8_t> CaptureViewConfiguration(const std::vector<wxWindow*>& views) {
  return ViewConfigBytes(CaptureStates(views));
}

void SaveAutomaticViewConfiguration(CAppObj& app, const std::string& project_path, const std::vector<wxWindow*>& views,
                                    const std::vector<std::uint8_t>& as_opened) {
  // A project never saved has only its proposed name in the current folder: no file of its own
  // to sit beside.
  std::error_code ignored;
  if (project_path.empty() || !std::filesystem::is_regular_file(project_path, ignored)) return;
  const std::array<CViewUndoState, kViewConfigSlots> states = CaptureStates(views);
  // Views as they opened are no change: nothing is written beside a project only looked at.
  if (ViewConfigBytes(states) == as_opened) return;
  const std::string path = ViewConfigPath(project_path, true);
  if (path.empty()) return;
  if (WriteViewConfig(path, states)) return;
  // The project's folder takes no file: the profile's folder keeps it.
  const std::string kept = KeptViewConfigPath(project_path);
  std::filesystem::create_directories(std::filesystem::path(kept).parent_path(), ignored);
  if (!WriteViewConfig(kept, states)) common::ShowErrorMessage(app.Context().Prompt(), kViewConfigSaveError);
}

void LoadAutomaticViewConfiguration(CAppObj& app, const std::string& project_path, const std::vector<wxWindow*>& views) {
  std::error_code ignored;
  for (const std::string& path : {ViewConfigPath(project_path, true), project_path.empty() ? std::string() : KeptViewConfigPath(project_path)})
    if (!path.empty() && std::filesystem::is_regular_file(path, ignored)) {
      LoadViewConfiguration(app, views, path);
      return;
    }
}

void AddModelViewRows(actions::ActionTable& t, CAppObj& app, ModelViewRowSources sources) {
  using actions::Action;
  const auto active = sources.active_view;
  const auto history = [active]() { return active ? HistoryOf(active()) : nullptr; };
  t.Add(Action(cmd::kViewUndo, "&Previous View")
            .Key("Alt+Left")
            .Tip("Previous View (Alt+LeftArrow)")
            .EnabledWhen([history] { return history() != nullptr && history()->CanStepBack(); })
            .Does([active] {
              if (active) Step(active(), true);
            }));
  t.Add(Action(cmd::kViewRedo, "&Next View")
            .Key("Alt+Right")
            .Tip("Next View (Alt+RightArrow)")
            .EnabledWhen([history] { return history() != nullptr && history()->CanStepForward(); })
            .Does([active] {
              if (active) Step(active(), false);
            }));
  const auto views = sources.panel_views;
  t.Add(Action(cmd::kOpenConfigurationFile, "Open Co&nfiguration File...").Does([&app, views] {
    if (const auto path = ChooseConfigFile(app, false); path && views) LoadViewConfiguration(app, views(), *path);
  }));
  t.Add(Action(cmd::kSaveConfigurationFile, "Save Con&figuration File...").Does([&app, views] {
    if (const auto path = ChooseConfigFile(app, true); path && views) SaveViewConfiguration(app, views(), *path);
  }));
  // The anchor lines and the snap grid: options of the build and components modes; in grid mode
  // their rows are disabled and shown unchecked. Showing repaints the views; snapping changes
  // how the next drag moves (the document's preference), nothing to repaint.
  const std::tuple<int, const char*, std::size_t, bool> options[] = {
      {cmd::kShowAnchorLines, "Show &Anchor Lines", misc::kShowAnchors, true},
      {cmd::kSnapToAnchorLines, "Snap To Anchor &Lines", misc::kSnapToAnchors, false},
      {cmd::kShowSnapGrid, "Show Snap &Grid", misc::kShowSnapGrid, true},
      {cmd::kSnapToGrid, "S&nap To Grid", misc::kSnapToGrid, false}};
  const auto refresh = sources.refresh;
  const auto grid_mode = [&app] {
    const CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
    return doc != nullptr && doc->GetEditMode() == 2;
  };
  for (const auto& [id, label, option, shown] : options) {
    const std::size_t offset = option;
    const bool repaint = shown;
    std::string tip = label;
    tip.erase(tip.find('&'), 1);
    t.Add(Action(id, label).Tip(tip)
              .EnabledWhen([grid_mode] { return !grid_mode(); })
              .CheckedWhen([&app, offset, grid_mode] { return !grid_mode() && app.Profile().MiscInt(offset) != 0; })
              .Does([&app, offset, repaint, refresh] {
                const bool on = app.Profile().MiscInt(offset) == 0;
                app.Profile().SetMiscInt(offset, on ? 1 : 0);
                if (offset == misc::kSnapToAnchors) app.Context().Preferences().snapToObjects = on;
                if (offset == misc::kSnapToGrid) app.Context().Preferences().snapToSteps = on;
                if (repaint && refresh) refresh();
              }));
  }
}

}  // namespace modeller::ui
