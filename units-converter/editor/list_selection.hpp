// Which item of a refilled list stays selected. The items carry data (a quantity or unit
// index); after a refill the selection stays on the item with the same data when it still
// exists, else on the same position, limited to the last item.
#pragma once

#include <span>

namespace unitra {

// `before` and `after` are the lists' data in shown order; `selected` is the data selected
// before (-1 for none). Returns the data to select, or -1 for an empty list.
int Reselect(std::span<const int> before, std::span<const int> after, int selected);

}  // namespace unitra
