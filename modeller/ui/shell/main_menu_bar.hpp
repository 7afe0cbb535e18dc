// The main window's menu bar from the menu layout of the command statistics table: every row
// at its path, with the record's label and key where a table declares one, else the path's
// text; the recent-file list in its block above Exit.
#pragma once

#include <wx/event.h>
#include <wx/menu.h>

#include "modeller/app/main_menu_layout.hpp"
#include "platform/actions/action_table.hpp"
#include "platform/gui/recent_files_block.hpp"

namespace modeller::ui {

wxMenuBar* BuildMainMenuBar(const MenuNode& layout, const actions::ActionRegistry& registry, gui::RecentFilesBlock& recent,
                            int exit_toolkit_id);

// The rows whose command is not built yet show disabled: no rule of theirs answers the
// toolkit's update events otherwise, and an enabled item would do nothing.
void DisableWaitingRows(wxEvtHandler& handler, const actions::ActionTable& waiting, const actions::ActionRegistry& registry);

}  // namespace modeller::ui
