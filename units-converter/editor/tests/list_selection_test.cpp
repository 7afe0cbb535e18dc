#include <gtest/gtest.h>

#include <vector>

#include "editor/list_selection.hpp"

namespace unitra {
namespace {

TEST(Reselect, KeepsTheDataElseThePositionLimitedToTheLastItem) {
  struct Case {
    std::vector<int> before, after;
    int selected, expected;
  };
  const Case cases[] = {
      {{2, 0, 1}, {0, 2, 1}, 2, 2},     // renamed: same data at another place
      {{2, 0, 3, 1}, {2, 0, 1}, 3, 1},  // data gone: the item now at its position
      {{0, 1, 2}, {0, 1}, 2, 1},        // data gone from the end: limited to the last item
      {{0}, {}, 0, -1},                 // emptied
      {{}, {4, 5}, -1, 4},              // nothing was selected: the first position
  };
  for (const Case& c : cases) EXPECT_EQ(Reselect(c.before, c.after, c.selected), c.expected) << c.selected;
}

}  // namespace
}  // namespace unitra
