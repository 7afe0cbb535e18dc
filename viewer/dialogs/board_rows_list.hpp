// The board table's list: a virtual list that shows the rows already computed, in the order of
// the last heading click, so a board of thousands of components opens and sorts at once.
#pragma once

#include <wx/listctrl.h>

#include <vector>

#include "forms/board_table.hpp"

namespace viewer::dialogs {

class CBoardRowsList : public wxListCtrl {
 public:
  CBoardRowsList(wxWindow* parent, int id, const wxSize& size);
  // The rows shown, in their own order; the selection cleared.
  void ShowRows(const forms::CBoardTable* table);
  // The rows by the column, the selected one kept selected and in view.
  void Sort(int column, bool ascending);
  // The table's row at the list's line (none outside).
  const forms::BoardRow* RowAt(long line) const;

 private:
  wxString OnGetItemText(long item, long column) const override;
  const forms::CBoardTable* table_ = nullptr;
  std::vector<std::size_t> order_;
};

}  // namespace viewer::dialogs
