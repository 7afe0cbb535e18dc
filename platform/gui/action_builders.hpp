#pragma once
// Menus, tool bars, keys and enable/check rules built from a program's action records
// (platform/actions): the toolkit's side of the one table per program.
#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/event.h>
#include <wx/menu.h>

#include <functional>
#include <vector>

#include "platform/actions/action_table.hpp"

namespace gui {

// In the lists of ids below: a separator.
inline constexpr int kSeparator = 0;

// The table's commands and update rules on the handler (a frame, a view, the document's
// handler in the routing chain). Records without a handler are left to whoever handles them.
// `after_each` runs after every handled command (the program shows what changed),
// `before_each` before it runs (a program counting its commands' use).
void BindActions(wxEvtHandler& handler, const actions::ActionTable& table, const actions::ActionRegistry& registry,
                 std::function<void()> after_each = {},
                 std::function<void(const actions::Action&)> before_each = {});

// The item text of a record: its label, and after a tab its key.
wxString MenuText(const actions::Action& action);
// A menu of the records of `ids` in that order (check records as check items). An id that
// no table declares is left out.
wxMenu* BuildMenu(const actions::ActionRegistry& registry, const std::vector<int>& ids);
void AppendItems(wxMenu& menu, const actions::ActionRegistry& registry, const std::vector<int>& ids);

// Tool buttons of the records of `ids` (tip: the record's tooltip; picture from `picture`).
using PictureOf = std::function<wxBitmap(const actions::Action&)>;
void AddTools(wxAuiToolBar& bar, const actions::ActionRegistry& registry, const std::vector<int>& ids,
              const PictureOf& picture);

// The keys of every registered record that has one and shows in no menu (a menu item's key is
// the menu's own): the frame's accelerator table. Keys the toolkit cannot read are left out.
wxAcceleratorTable BuildAccelerators(const actions::ActionRegistry& registry, const wxMenuBar* menus);

// The toolkit id of the registered record whose key the key event is (0: none). Keys without
// Ctrl or Alt (letters, Ins, Del) are left to text and list controls that have the focus.
int ActionIdForKey(const actions::ActionRegistry& registry, const wxKeyEvent& key);
// The same over some of the registered tables only.
int ActionIdForKey(const actions::ActionRegistry& registry, const std::vector<const actions::ActionTable*>& tables,
                   const wxKeyEvent& key);

// Every button of the bar takes its command's rule as the routing from `router` answers it; a
// button whose command no rule answers is disabled. True when a button changed.
bool UpdateToolBar(wxAuiToolBar& bar, wxEvtHandler& router);

}  // namespace gui
