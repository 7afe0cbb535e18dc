// The main menu as the command statistics table lays it out: every "Main menu/..." row at its
// path, menus and items in the table's order (Help last), with the places and separators the
// table's file adds. The window builds its menu bar from this tree and nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace modeller {

struct MenuNode {
  enum class Kind { kMenu, kItem, kSeparator, kRecentFiles };
  Kind kind = Kind::kMenu;
  std::int32_t id = 0;     // an item's command
  std::string label;       // a menu's title, an item's text from its path
  std::vector<MenuNode> children;  // a menu's entries
};

// The menu bar: a menu whose children are the top menus.
MenuNode MainMenuLayout();

// Every command of the layout with its path ("Edit/Clone"), in menu order.
struct MenuItemPath {
  std::int32_t id;
  std::string path;
};
std::vector<MenuItemPath> MainMenuItems(const MenuNode& bar);

}  // namespace modeller
