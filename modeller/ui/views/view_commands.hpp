// The main window's rows that act on the model views: Previous and Next View on the active
// panel's view, the view-configuration file of the panels' views, and the preferences that
// change what every 2D view draws over the model.
#pragma once

#include <wx/window.h>

#include <functional>
#include <vector>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

struct ModelViewRowSources {
  std::function<wxWindow*()> active_view;                // null: none
  std::function<std::vector<wxWindow*>()> panel_views;  // the main window's four, in panel order
  std::function<void()> refresh;                         // every view repaints
};

void AddModelViewRows(actions::ActionTable& t, CAppObj& app, ModelViewRowSources sources);

// The panels' views saved into the file at `path` (slots 0 to 3; the rest as constructed), and
// back: each view takes the first state of its kind. False, after message 1799 or 1800, on failure.
bool SaveViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path);
bool LoadViewConfiguration(CAppObj& app, const std::vector<wxWindow*>& views, const std::string& path);

}  // namespace modeller::ui
