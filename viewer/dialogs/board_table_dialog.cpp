#include "dialogs/board_table_dialog.hpp"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/component_nodes.hpp"
#include "document/plot_document.hpp"
#include "platform/gui/wx_text.hpp"

namespace viewer::dialogs {

CPcbComponentsDlg::CPcbComponentsDlg(wxWindow* parent, CPlot3DDoc& doc, CObjManGroupComp* board, TableLayout layout,
                                     gui::Prompt& prompt)
    : CComponentTableWindow(parent, "Printed Circuit Board", doc, layout, prompt) {
  if (doc.component_root) all_ = forms::CollectBoards(*doc.component_root);
  board_ = board != nullptr ? board : all_.empty() ? nullptr : all_.front();
  // Esc closes this table without keeping its layout.
  esc_keeps_layout_ = false;
  auto* list = rows_ = new CBoardRowsList(this, kBoardList, wxSize(760, 200));
  Build(list, kBoardCopy, forms::BoardTableCaptions(doc.units),
        [list](long c, const wxString& caption, int width) { list->InsertColumn(c, caption, wxLIST_FORMAT_LEFT, width); });
  auto* chooser = new wxBoxSizer(wxHORIZONTAL);
  chooser->Add(new wxStaticText(this, 1434, "Select PCB:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  boards_ = new wxChoice(this, kBoardChooser);
  for (CObjManGroupComp* b : all_) boards_->Append(gui::ToWx(b->name));
  chooser->Add(boards_, 0);
  GetSizer()->Insert(1, chooser, 0, wxLEFT | wxBOTTOM, 6);
  for (std::size_t i = 0; i < all_.size(); ++i)
    if (all_[i] == board_) boards_->SetSelection(static_cast<int>(i));
  boards_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { ChooseBoard(e.GetSelection()); });
  list->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortBy(e.GetColumn()); });
  list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { ChooseRow(e.GetIndex()); });
  FillRows();
}

void CPcbComponentsDlg::FillRows() {
  table_ = std::make_unique<forms::CBoardTable>(doc_, board_);
  rows_->ShowRows(table_.get());
  header_->ClearSortMarks();
  // The board's path on the chooser's tip.
  boards_->SetToolTip(board_ != nullptr ? gui::ToWx(GetPathName(*board_)) : wxString());
}

void CPcbComponentsDlg::ChooseBoard(int entry) {
  if (entry < 0 || static_cast<std::size_t>(entry) >= all_.size()) return;
  board_ = all_[static_cast<std::size_t>(entry)];
  FillRows();
}

void CPcbComponentsDlg::SortBy(int column) {
  wxListCtrl* list = List();
  if (forms::CBoardTable::Sortable(column)) {
    const bool ascending = header_->NextOrderFor(column);
    header_->SetSortColumn(column, ascending);
    rows_->Sort(column, ascending);
  }
  if (const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); selected >= 0) list->EnsureVisible(selected);
}

void CPcbComponentsDlg::ChooseRow(long row) {
  if (const forms::BoardRow* shown = rows_->RowAt(row)) SelectObject(shown->node);
}

}  // namespace viewer::dialogs
