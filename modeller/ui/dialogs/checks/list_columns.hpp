// The check window's report lists show their lines whole: a column is widened to its widest
// cell (a horizontal scroll bar takes what lies beyond the list) instead of cutting it with "...".
#pragma once

class wxListCtrl;

namespace modeller::ui {

// Every column as wide as its widest cell and its title, never narrower than it is; a column of
// width 0 stays hidden.
void WidenColumnsToText(wxListCtrl& list);

}  // namespace modeller::ui
