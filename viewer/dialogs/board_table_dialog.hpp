// "Printed Circuit Board": the heat-dissipating components of one board with their place on
// it and their results, a board chooser, sorting by a heading click, and the copy.
#pragma once

#include <wx/choice.h>

#include "dialogs/board_rows_list.hpp"
#include "dialogs/component_table_window.hpp"
#include "forms/board_table.hpp"

namespace viewer::dialogs {

inline constexpr int kBoardList = 1362, kBoardCopy = 1363, kBoardChooser = 1433;

class CPcbComponentsDlg : public CComponentTableWindow {
 public:
  // `board` none: the first board of the model.
  CPcbComponentsDlg(wxWindow* parent, CPlot3DDoc& doc, CObjManGroupComp* board, TableLayout layout, gui::Prompt& prompt);
  wxChoice* Boards() const { return boards_; }
  CObjManGroupComp* Board() const { return board_; }
  // The chooser's entry becomes the board shown.
  void ChooseBoard(int entry);
  // A heading click: name, power and the results sort (again: the other way); every click
  // scrolls the selected row into view.
  void SortBy(int column);
  // A click on a row: its component becomes the document's current node.
  void ChooseRow(long row);
  const forms::CBoardTable& Table() const { return *table_; }

 private:
  void FillRows();
  std::vector<CObjManGroupComp*> all_;
  CObjManGroupComp* board_ = nullptr;
  std::unique_ptr<forms::CBoardTable> table_;
  wxChoice* boards_ = nullptr;
  CBoardRowsList* rows_ = nullptr;
};

}  // namespace viewer::dialogs
