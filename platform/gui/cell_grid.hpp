// A table of cells edited where they stand: a cell is a text field or a drop-down of its items,
// or shown only. What the user types is handed to the owner before the cell takes it; an answer
// that refuses it: the cell keeps its old text and the words are shown (after the editor
// has gone). The columns are never narrower than their labels.
#pragma once

#include <wx/grid.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace gui {

struct GridCell {
  std::string text;
  bool editable = true;
  std::vector<std::string> choices;  // a drop-down cell's items; none: a text cell
};

class CellGrid : public wxGrid {
 public:
  // The typed text of a cell: nothing, taken; else refused with those words (none: silently).
  using Accept = std::function<std::optional<std::string>(int row, int column, const std::string& text)>;
  // Words of a refusal, shown once the editor has gone.
  using Refused = std::function<void(const std::string& words)>;

  CellGrid(wxWindow* parent, wxWindowID id, const std::vector<std::string>& columns);

  void SetColumnLabels(const std::vector<std::string>& columns);
  // All rows at once; `names` label the rows (none: numbered from 1).
  void SetRows(const std::vector<std::vector<GridCell>>& rows, const std::vector<std::string>& names = {});
  // The row of the cursor (-1 none); setting it moves the cursor there without telling the owner.
  int CurrentRow() const;
  void SetCurrentRow(int row);
  void OnAccept(Accept accept) { accept_ = std::move(accept); }
  void OnRefused(Refused refused) { refused_ = std::move(refused); }
  // The user moved the cursor to another row.
  void OnRowChosen(std::function<void(int row)> chosen) { chosen_ = std::move(chosen); }
  // After a taken edit, once the editor has gone (the owner shows its state again).
  void OnEdited(std::function<void()> edited) { edited_ = std::move(edited); }

 private:
  void FitColumns();
  void Changing(wxGridEvent& event);

  Accept accept_;
  Refused refused_;
  std::function<void(int)> chosen_;
  std::function<void()> edited_;
  bool filling_ = false;
};

}  // namespace gui
