#include <gtest/gtest.h>

#include <set>
#include <string>

#include "modeller/app/main_menu_layout.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/tool_bar_buttons.hpp"
#include "modeller/commands/waiting_rows.hpp"
#include "modeller/profile/command_stat_table.hpp"

namespace modeller {
namespace {

// Every id the bars and the menu show (the recent files' row aside).
std::set<int> ShownIds() {
  std::set<int> ids;
  for (const ToolBarContents& contents : MainWindowToolBars())
    for (int id : contents.buttons)
      if (id != kBarSeparator) ids.insert(id);
  for (const MenuItemPath& item : MainMenuItems(MainMenuLayout()))
    if (item.id != kRecentFileRow) ids.insert(item.id);
  return ids;
}

struct Rows {
  actions::ActionTable built{"built"};
  actions::ActionTable waiting{"waiting"};
  actions::ActionRegistry registry{cmd::kToolkitOffset};
  // `answered`: the ids another table of the program has built.
  explicit Rows(std::initializer_list<int> answered) {
    for (int id : answered) built.Add(actions::Action(id, "built"));
    registry.Register(built);
    AddWaitingRows(waiting, registry);
    registry.Register(waiting);
  }
};

TEST(WaitingRows, EveryButtonAndMenuRowHasExactlyOneRowWhateverTheOtherTablesBuilt) {
  const Rows rows({cmd::kCopy, cmd::kModelCheck, cmd::kObjectsManager});
  for (int id : ShownIds()) EXPECT_NE(rows.registry.Find(id), nullptr) << id;
  EXPECT_TRUE(rows.registry.DuplicateIds().empty());
  // A row built elsewhere is that table's, not a waiting one.
  for (int id : {cmd::kCopy, cmd::kModelCheck, cmd::kObjectsManager}) {
    EXPECT_EQ(rows.waiting.Find(id), nullptr) << id;
    EXPECT_EQ(rows.registry.TableOf(id), &rows.built) << id;
  }
}

TEST(WaitingRows, AButtonWaitsWithItsTipAndAMenuRowWithItsLabel) {
  const Rows rows({});
  const struct {
    int id;
    std::string label;
  } cases[] = {{cmd::kCut, "Cu&t"}, {cmd::kCopy, "&Copy"}, {cmd::kPaste, "&Paste"}, {cmd::kDelete, "&Delete"},
               {cmd::kModelCheck, "&Model Check"}};
  for (const auto& c : cases) {
    const actions::Action* row = rows.waiting.Find(c.id);
    ASSERT_NE(row, nullptr) << c.id;
    EXPECT_EQ(row->label, c.label) << c.id;
  }
  for (const ToolBarContents& contents : MainWindowToolBars())
    for (int id : contents.buttons)
      if (id != kBarSeparator) EXPECT_EQ(rows.waiting.Find(id)->tooltip, ToolBarButtonTip(id)) << id;
  // A menu row no bar shows is labelled by the last part of its path ("View/Toolbars/&Main" shows
  // "&Main").
  std::set<int> on_bars;
  for (const ToolBarContents& contents : MainWindowToolBars()) on_bars.insert(contents.buttons.begin(), contents.buttons.end());
  int checked = 0;
  for (const MenuItemPath& item : MainMenuItems(MainMenuLayout())) {
    if (item.id == kRecentFileRow || on_bars.count(item.id) != 0 || item.id == cmd::kDelete || item.id == cmd::kModelCheck ||
        item.id == cmd::kCut || item.id == cmd::kCopy || item.id == cmd::kPaste)
      continue;
    const actions::Action* row = rows.waiting.Find(item.id);
    ASSERT_NE(row, nullptr) << item.path;
    EXPECT_EQ(row->label, item.path.substr(item.path.rfind('/') + 1)) << item.path;
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace modeller
