// The main window's rows that act on the model views: Previous and Next View on the active
// panel's view, the view-configuration file of the panels' views, and the preferences that
// change what every 2D view draws over the model.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

struct ModelViewRowSources {
  std::function<wxWindow*()> active_view;                // null: none
  // The main window's four in panel order, then the second window's four (none: null).
  std::function<std::vector<wxWindow*>()> panel_views;
  std::function<void()> refresh;                         // every view repaints
};

void AddModelViewRows(actions::ActionTable& t, CAppObj& app, ModelViewRowSources sources);

// The panels' views (by slot: the main window's 0 to 3, the second window's 4 to 7; null or
// missing slots as constructed) saved into the file at `path`, and back: each view takes the
// first state of its kind in its window's group of four. False, after message 1799 or 1800, on
// failure.
bool SaveViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path);
bool LoadViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path);
// The views' arrangement as the automatic file would hold it.
std::vector<std::uint8_t> CaptureViewConfiguration(const std::vector<wxWindow*>& views);
// The automatic file beside a project (its path with ".autosave.qvl"): written when the project
// is left with its views changed since `as_opened` (CaptureViewConfiguration after the open),
// into the profile's folder when the project's folder takes no file; read after an open, from
// beside the project or else from the profile's folder. Nothing for a project never saved.
void SaveAutomaticViewConfiguration(CAppObj& app, const std::string& project_path, const std::vector<wxWindow*>& views,
                                    const std::vector<std::uint8_t>& as_opened);
void LoadAutomaticViewConfiguration(CAppObj& app, const std::string& project_path, const std::vector<wxWindow*>& views);

}  // namespace modeller::ui
