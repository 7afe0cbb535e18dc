#include "common/ui/sorted_header.hpp"

namespace common {

void CSortedHeaderCtrl::SetSortColumn(int column, bool ascending) {
  column_ = column;
  ascending_ = ascending;
  list_.ShowSortIndicator(column, ascending);
}

void CSortedHeaderCtrl::ClearSortMarks() {
  column_ = -1;
  ascending_ = true;
  list_.RemoveSortIndicator();
}

}  // namespace common
