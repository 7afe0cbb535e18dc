// The model views the main window's panels hold, by view type: 0-5 the 2D projections, 6 the
// 3D view.
#pragma once

#include <wx/window.h>

#include "modeller/ui/views/view_2d.hpp"

namespace modeller::ui {

wxWindow* CreateModelView(wxWindow* parent, wxWindowID id, int type, CAppObj& app, GridEditorSource grid_editor);

}  // namespace modeller::ui
