// The main window's rows of the program's settings and libraries: Units Setup, Materials, the
// PCB components, data-centre and IC package libraries, Global Settings, Options, Grid and
// Solver Settings, the optimisation parameters and centre, Parameterization, Enclosure and
// Room. Each dialog opens over the main window; those of the project only while one is open.
#pragma once

#include <functional>

#include <wx/window.h>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
struct FrameWindows;
struct WindowPlacementRecord;
}  // namespace modeller

namespace modeller::ui {

struct SettingsDialogRowsHost {
  wxWindow& owner;
  CAppObj& app;
  FrameWindows& windows;                    // the optimisation centre's and Global Settings' one each
  WindowPlacementRecord& centre_placement;  // where the optimisation centre stands
  std::function<int()> settings_page;       // the page the objects manager asked for, -1 none
  std::function<void(int command)> command;
  const actions::ActionRegistry& registry;  // the commands the optimisation centre asks about
  std::function<void()> help;               // the optimisation centre's Help
  std::function<void()> close_monitor;      // the centre's runs show their own convergence
};

void AddSettingsDialogRows(actions::ActionTable& table, SettingsDialogRowsHost host);

}  // namespace modeller::ui
