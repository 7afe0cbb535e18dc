// The main window's rows of its panels: Configure Panels... (also the view label's "More..."),
// Maximize View, the view-caption menu's projections for the active panel, and the model views'
// own rows on the panels' views.
#pragma once

#include <functional>
#include <vector>

#include <wx/window.h>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

class CMultiPanelWnd;

struct PanelRowsHost {
  wxWindow& owner;
  CAppObj& app;
  std::function<CMultiPanelWnd*()> panels;          // made after the rows
  std::function<std::vector<wxWindow*>()> all_views;  // this window's and the second window's
};

void AddPanelRows(actions::ActionTable& table, PanelRowsHost host);

}  // namespace modeller::ui
