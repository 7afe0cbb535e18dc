#include "modeller/ui/dialogs/checks/list_columns.hpp"

#include <wx/listctrl.h>

#include <algorithm>

namespace modeller::ui {

void WidenColumnsToText(wxListCtrl& list) {
  // The cell's margins and, in the first column, room for a row's image.
  constexpr int kMargin = 16;
  for (int c = 0; c < list.GetColumnCount(); ++c) {
    if (list.GetColumnWidth(c) == 0) continue;  // a hidden column (a row's key) stays hidden
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    list.GetColumn(c, column);
    int widest = column.GetText().empty() ? 0 : list.GetTextExtent(column.GetText()).x + kMargin;
    for (long row = 0; row < list.GetItemCount(); ++row)
      widest = std::max(widest, list.GetTextExtent(list.GetItemText(row, c)).x + kMargin + (c == 0 ? 20 : 0));
    if (widest > list.GetColumnWidth(c)) list.SetColumnWidth(c, widest);
  }
}

}  // namespace modeller::ui
