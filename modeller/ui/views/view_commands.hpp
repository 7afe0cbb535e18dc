// The main window's rows that act on the model views: Previous and Next View on the active
// panel's view, and the preferences that change what every 2D view draws over the model.
#pragma once

#include <wx/window.h>

#include <functional>

#include "platform/actions/action_table.hpp"

namespace modeller {
class CAppObj;
}

namespace modeller::ui {

// `active_view`: the active panel's view (null: none); `refresh`: every view repaints.
void AddModelViewRows(actions::ActionTable& t, CAppObj& app, std::function<wxWindow*()> active_view,
                      std::function<void()> refresh);

}  // namespace modeller::ui
