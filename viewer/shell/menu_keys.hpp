// The main menu's letters (Alt+F for "&File") from windows that have no menu of their own: the
// menu whose title carries the letter, and a copy of it to show as a pop-up under its title.
#pragma once

#include <memory>

class wxMenu;
class wxMenuBar;

namespace viewer::shell {

// The index of the menu whose title marks `letter` ("&&" is a plain "&"); -1 when none does.
int MenuIndexForLetter(const wxMenuBar& bar, int letter);
// The menu's items (submenus too) with their ids, texts, kinds and states.
std::unique_ptr<wxMenu> CopyMenu(const wxMenu& menu);

}  // namespace viewer::shell
