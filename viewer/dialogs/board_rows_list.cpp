#include "dialogs/board_rows_list.hpp"

#include <algorithm>

#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

CBoardRowsList::CBoardRowsList(wxWindow* parent, int id, const wxSize& size)
    : wxListCtrl(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_VIRTUAL) {}

void CBoardRowsList::ShowRows(const forms::CBoardTable* table) {
  table_ = table;
  order_.clear();
  if (table_ != nullptr)
    for (std::size_t r = 0; r < table_->Rows().size(); ++r) order_.push_back(r);
  SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  SetItemCount(static_cast<long>(order_.size()));
  Refresh();
}

void CBoardRowsList::Sort(int column, bool ascending) {
  if (table_ == nullptr) return;
  const long selected = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  const std::size_t kept = selected >= 0 && static_cast<std::size_t>(selected) < order_.size() ? order_[static_cast<std::size_t>(selected)] : order_.size();
  const auto& rows = table_->Rows();
  // Stable, as a second click on another column keeps the first one's order among equals.
  std::stable_sort(order_.begin(), order_.end(),
                   [&](std::size_t a, std::size_t b) { return forms::CBoardTable::Compare(rows[a], rows[b], column, ascending) < 0; });
  if (selected >= 0) {
    const long now = static_cast<long>(std::find(order_.begin(), order_.end(), kept) - order_.begin());
    if (now != selected) {
      // The selection follows its row without telling the owner again: its row is current already.
      SetEvtHandlerEnabled(false);
      SetItemState(selected, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      SetItemState(now, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
      SetEvtHandlerEnabled(true);
    }
  }
  RefreshItems(0, std::max<long>(0, GetItemCount() - 1));
}

const forms::BoardRow* CBoardRowsList::RowAt(long line) const {
  if (table_ == nullptr || line < 0 || static_cast<std::size_t>(line) >= order_.size()) return nullptr;
  return &table_->Rows()[order_[static_cast<std::size_t>(line)]];
}

wxString CBoardRowsList::OnGetItemText(long item, long column) const {
  const forms::BoardRow* row = RowAt(item);
  if (row == nullptr || column < 0 || column >= forms::kBoardColumns) return wxString();
  return gui::ToWx(row->cells[static_cast<std::size_t>(column)]);
}

}  // namespace viewer::dialogs
