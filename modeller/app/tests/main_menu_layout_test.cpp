#include <gtest/gtest.h>

#include <map>
#include <string>

#include "modeller/profile/command_stat_table.hpp"
#include "modeller/app/main_menu_layout.hpp"

namespace modeller {
namespace {

// Every "Main menu/" row of the statistics table is in the layout once, at its path.
TEST(MainMenuLayout, EveryMenuRowOfTheTableAtItsPathOnce) {
  const MenuNode bar = MainMenuLayout();
  std::map<std::int32_t, std::vector<std::string>> paths;
  for (const MenuItemPath& item : MainMenuItems(bar)) paths[item.id].push_back(item.path);
  std::size_t rows = 0;
  for (const CommandStatRow& row : CommandStatTable()) {
    const std::string text = row.description;
    if (row.id == 0 || text.rfind("Main menu/", 0) != 0) continue;
    ++rows;
    const std::string path = text.substr(10, text.rfind(" (") - 10);
    EXPECT_EQ(paths[row.id], std::vector<std::string>{path}) << row.id;
  }
  EXPECT_EQ(rows, 152u);
  for (const MenuPlace& place : ExtraMenuPlaces())
    EXPECT_EQ(paths[place.id], std::vector<std::string>{std::string(place.menu) + "/" + place.label}) << place.id;
}

std::vector<std::string> Titles(const MenuNode& menu) {
  std::vector<std::string> t;
  for (const MenuNode& n : menu.children) t.push_back(n.kind == MenuNode::Kind::kSeparator ? "-" : n.label);
  return t;
}

const MenuNode& Menu(const MenuNode& bar, const std::string& title) {
  for (const MenuNode& n : bar.children)
    if (n.kind == MenuNode::Kind::kMenu && n.label == title) return n;
  static const MenuNode none;
  ADD_FAILURE() << "no menu " << title;
  return none;
}

// Menus in the table's order with Help last; the recent files one block right above Exit.
TEST(MainMenuLayout, MenusInTheTablesOrderHelpLastRecentFilesAboveExit) {
  const MenuNode bar = MainMenuLayout();
  EXPECT_EQ(Titles(bar), (std::vector<std::string>{"File", "Edit", "View", "Build", "Solve", "Tools", "Components",
                                                    "Package", "Help"}));
  const std::vector<std::string> file = Titles(Menu(bar, "File"));
  ASSERT_GE(file.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(file.end() - 3, file.end()), (std::vector<std::string>{"Recent File", "-", "E&xit"}));
  EXPECT_EQ(Menu(bar, "File").children[file.size() - 3].kind, MenuNode::Kind::kRecentFiles);
  EXPECT_EQ(Titles(Menu(bar, "Solve")),
            (std::vector<std::string>{"Start", "Restart", "Output Plotting File", "Export Solver Input...", "-", "Stop",
                                      "Abort", "-", "Coarse Grid", "Average Grid", "Fine Grid", "-", "Batch Processing",
                                      "Vantrel", "Parameterization", "Optimization &Parameters..."}));
}

// The five constructors, the inclined block (no statistics row) last.
TEST(MainMenuLayout, ObjectConstructorsHoldAllFive) {
  const MenuNode bar = MainMenuLayout();
  const MenuNode* constructors = nullptr;
  for (const MenuNode& n : Menu(bar, "Components").children)
    if (n.kind == MenuNode::Kind::kMenu && n.label == "Object Constructors") constructors = &n;
  ASSERT_NE(constructors, nullptr);
  std::vector<std::int32_t> ids;
  for (const MenuNode& n : constructors->children) ids.push_back(n.id);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{32783, 32780, 32781, 32782, 32784}));
  EXPECT_EQ(constructors->children.back().label, "Inclined Block");
  EXPECT_FALSE(CommandStatRowOf(32784));
  EXPECT_EQ(CommandStatTable().size(), 207u);
}

// No menu starts or ends with a separator or holds two in a row; no menu is empty.
TEST(MainMenuLayout, SeparatorsOnlyBetweenItems) {
  std::vector<const MenuNode*> menus;
  const MenuNode bar = MainMenuLayout();
  for (const MenuNode& n : bar.children) menus.push_back(&n);
  while (!menus.empty()) {
    const MenuNode& m = *menus.back();
    menus.pop_back();
    ASSERT_FALSE(m.children.empty()) << m.label;
    EXPECT_NE(m.children.front().kind, MenuNode::Kind::kSeparator) << m.label;
    EXPECT_NE(m.children.back().kind, MenuNode::Kind::kSeparator) << m.label;
    for (std::size_t i = 0; i < m.children.size(); ++i) {
      if (i > 0 && m.children[i].kind == MenuNode::Kind::kSeparator)
        EXPECT_NE(m.children[i - 1].kind, MenuNode::Kind::kSeparator) << m.label;
      if (m.children[i].kind == MenuNode::Kind::kMenu) menus.push_back(&m.children[i]);
    }
  }
}

}  // namespace
}  // namespace modeller
