// The main window's rows of what a result is written to: the image of the active view (saved,
// or loaded into the paint program), the time step, streamline and section movies, and the
// configuration file (opened or saved; it needs a result to give the state to or take it from).
#pragma once

#include <functional>

#include "platform/actions/action_table.hpp"

namespace viewer::shell {

class CAppObj;

struct PictureFileRowsHost {
  CAppObj& app;
  std::function<bool()> scene_active;  // the application's active view is a scene view
  std::function<bool()> model_shown;   // a 3D frame is there
};

void AddPictureFileRows(actions::ActionTable& table, PictureFileRowsHost host);

}  // namespace viewer::shell
