// The model views the main window's panels hold, by view type: 0-5 the 2D projections, 6 the
// 3D view.
#pragma once

#include <wx/window.h>

#include "modeller/ui/views/view_2d.hpp"

namespace modeller::ui {

// `post_command`: runs a command of the main window later (the object dialogs a double click
// opens, the label's commands); `maximised`: whether the view's panel is shown alone. Each view
// gets its label in the top-left corner.
wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app, GridEditorSource grid_editor,
                          CommandPoster post_command = {}, std::function<bool()> maximised = {});

}  // namespace modeller::ui
