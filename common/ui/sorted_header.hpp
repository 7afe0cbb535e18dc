#pragma once
// The sort mark of a report list's heading: the column sorted and its direction, shown by the
// list's own sort indicator.
#include <wx/listctrl.h>

namespace common {

class CSortedHeaderCtrl {
 public:
  explicit CSortedHeaderCtrl(wxListCtrl& list) : list_(list) {}
  void SetSortColumn(int column, bool ascending);
  void ClearSortMarks();
  int SortColumn() const { return column_; }
  bool Ascending() const { return ascending_; }
  // The order a click on `column` asks for: ascending for a new column or after descending.
  bool NextOrderFor(int column) const { return column != column_ || !ascending_; }

 private:
  wxListCtrl& list_;
  int column_ = -1;
  bool ascending_ = true;
};

}  // namespace common
