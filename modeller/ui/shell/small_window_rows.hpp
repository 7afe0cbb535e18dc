// The main window's rows of its small windows: Help → About (57664) and Tip of the Day (32921,
// enabled while the tips file beside the program yields a tip), File → Properties (32814, the
// project's texts, one undo step); and the start-up's tip when the profile asks for it.
#pragma once

#include <wx/window.h>

#include "platform/actions/action_table.hpp"

namespace modeller {

class CAppObj;

void AddSmallWindowRows(actions::ActionTable& table, CAppObj& app, wxWindow* owner);
// The tip of the day at start-up, when the profile's switch is on and the file has tips.
void ShowStartupTip(CAppObj& app, wxWindow* owner);

}  // namespace modeller
