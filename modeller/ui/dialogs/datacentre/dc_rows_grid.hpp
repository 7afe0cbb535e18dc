// A grid of a data-centre dialog's rows (a rack's servers, a unit's openings) over its form: the
// form holds the rows and says what each cell shows, whether it takes input and whether its value
// was derived (grey); a finished cell edit goes to the form, and the grid is filled again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/ui/grid_control.hpp"

namespace modeller {

struct DCRowsSource {
  std::function<std::vector<std::string>()> headings;
  std::function<int()> rows;
  std::function<std::string(int row, int column)> text;
  std::function<bool(int row, int column)> editable;
  std::function<bool(int row, int column)> grey;
  // The items of a list column (empty: typed).
  std::function<std::vector<std::string>(int row, int column)> items;
  // A typed text, or the chosen item's index in a list column; false: dropped.
  std::function<bool(int row, int column, const std::string& text, int item)> set;
  std::function<int()> current;
  std::function<void(int row)> setCurrent;
};

class CDCRowsGrid {
 public:
  // `changed`: after an edit the form took (the dialog shows the form again).
  CDCRowsGrid(wxWindow* parent, int id, DCRowsSource source, std::function<void()> changed);
  common::CMyUG* Window() const { return grid_; }
  void Fill();

 private:
  void CellChanged(int row, int column);

  common::CMyUG* grid_;
  DCRowsSource source_;
  std::function<void()> changed_;
  bool filling_ = false;
};

}  // namespace modeller
