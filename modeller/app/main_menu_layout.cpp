#include "modeller/app/main_menu_layout.hpp"

#include <algorithm>
#include <set>
#include <string_view>

#include "modeller/profile/command_stat_table.hpp"

namespace modeller {
namespace {

constexpr std::string_view kMainMenu = "Main menu/";

std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  while (!path.empty()) {
    const std::size_t cut = path.find('/');
    parts.emplace_back(path.substr(0, cut));
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  return parts;
}

bool HoldsItem(const MenuNode& menu, std::int32_t id) {
  return std::any_of(menu.children.begin(), menu.children.end(), [id](const MenuNode& n) {
    return n.kind == MenuNode::Kind::kMenu ? HoldsItem(n, id) : n.id == id;
  });
}

// The submenu at `titles` below `menu`, made at the end when it is not there yet.
MenuNode& MenuAt(MenuNode& menu, const std::vector<std::string>& titles, std::size_t count) {
  MenuNode* at = &menu;
  for (std::size_t i = 0; i < count; ++i) {
    auto& children = at->children;
    auto found = std::find_if(children.begin(), children.end(), [&](const MenuNode& n) {
      return n.kind == MenuNode::Kind::kMenu && n.label == titles[i];
    });
    if (found == children.end()) {
      children.push_back(MenuNode{MenuNode::Kind::kMenu, 0, titles[i], {}});
      found = children.end() - 1;
    }
    at = &*found;
  }
  return *at;
}

void InsertEntry(MenuNode& menu, std::size_t at, MenuNode entry, bool separated) {
  // A separator at a menu's top, or after another, separates nothing.
  const bool after_item = at > 0 && menu.children[at - 1].kind != MenuNode::Kind::kSeparator;
  if (separated && after_item) {
    menu.children.insert(menu.children.begin() + static_cast<std::ptrdiff_t>(at), MenuNode{MenuNode::Kind::kSeparator, 0, {}, {}});
    ++at;
  }
  menu.children.insert(menu.children.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
}

MenuNode ItemNode(std::int32_t id, std::string label) {
  return MenuNode{id == kRecentFileRow ? MenuNode::Kind::kRecentFiles : MenuNode::Kind::kItem, id, std::move(label), {}};
}

void CollectItems(const MenuNode& menu, const std::string& path, std::vector<MenuItemPath>& out) {
  for (const MenuNode& n : menu.children) {
    if (n.kind == MenuNode::Kind::kMenu) CollectItems(n, path.empty() ? n.label : path + "/" + n.label, out);
    if (n.kind == MenuNode::Kind::kItem || n.kind == MenuNode::Kind::kRecentFiles) out.push_back({n.id, path + "/" + n.label});
  }
}

}  // namespace

MenuNode MainMenuLayout() {
  const std::set<std::int32_t> separated(MenuSeparatorsBefore().begin(), MenuSeparatorsBefore().end());
  MenuNode bar;
  for (const CommandStatRow& row : CommandStatTable()) {
    std::string_view text(row.description);
    if (row.id == 0 || text.substr(0, kMainMenu.size()) != kMainMenu) continue;
    text.remove_prefix(kMainMenu.size());
    // The command's symbol in parentheses closes the path.
    const std::size_t symbol = text.rfind(" (");
    std::vector<std::string> parts = SplitPath(symbol == std::string_view::npos ? text : text.substr(0, symbol));
    if (parts.size() < 2) continue;
    MenuNode& menu = MenuAt(bar, parts, parts.size() - 1);
    InsertEntry(menu, menu.children.size(), ItemNode(row.id, parts.back()), separated.count(row.id) != 0);
  }
  for (const MenuPlace& place : ExtraMenuPlaces()) {
    const std::vector<std::string> titles = SplitPath(place.menu);
    MenuNode& menu = MenuAt(bar, titles, titles.size());
    std::size_t at = menu.children.size();
    // After an item, or after the submenu that holds it.
    for (std::size_t i = 0; i < menu.children.size() && place.after != 0; ++i)
      if (menu.children[i].kind != MenuNode::Kind::kMenu ? menu.children[i].id == place.after
                                                          : HoldsItem(menu.children[i], place.after))
        at = i + 1;
    InsertEntry(menu, at, ItemNode(place.id, place.label), separated.count(place.id) != 0);
  }
  // Help stays the last menu of the bar, however late its rows come in the table.
  std::stable_partition(bar.children.begin(), bar.children.end(), [](const MenuNode& n) { return n.label != "Help"; });
  return bar;
}

std::vector<MenuItemPath> MainMenuItems(const MenuNode& bar) {
  std::vector<MenuItemPath> out;
  CollectItems(bar, {}, out);
  return out;
}

}  // namespace modeller
