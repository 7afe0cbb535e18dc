#include "modeller/commands/waiting_rows.hpp"

#include <utility>

#include "modeller/app/main_menu_layout.hpp"
#include "modeller/command-ids/command_ids.hpp"
#include "modeller/commands/tool_bar_buttons.hpp"
#include "modeller/profile/command_stat_table.hpp"

namespace modeller {

void AddWaitingRows(actions::ActionTable& waiting, const actions::ActionRegistry& registry) {
  const auto answered = [&registry](int id) { return registry.Find(id) != nullptr; };
  for (const ToolBarContents& contents : MainWindowToolBars())
    for (int id : contents.buttons)
      if (id != kBarSeparator && !answered(id) && waiting.Find(id) == nullptr)
        waiting.Add(actions::Action(id).Tip(ToolBarButtonTip(id)));
  // The menu rows still waiting whose label is not their path's text.
  const std::pair<int, const char*> labels[] = {{cmd::kCut, "Cu&t"},          {cmd::kCopy, "&Copy"},
                                               {cmd::kPaste, "&Paste"},       {cmd::kDelete, "&Delete"},
                                               {cmd::kModelCheck, "&Model Check"}};
  for (const auto& [id, label] : labels) {
    if (answered(id)) continue;
    if (waiting.Find(id) == nullptr) waiting.Add(actions::Action(id));
    waiting.Find(id)->label = label;
  }
  // Every other row of the menu whose command is not built yet, by its path's text.
  for (const MenuItemPath& item : MainMenuItems(MainMenuLayout())) {
    if (item.id == kRecentFileRow || answered(item.id) || waiting.Find(item.id) != nullptr) continue;
    waiting.Add(actions::Action(item.id, item.path.substr(item.path.rfind('/') + 1)));
  }
}

}  // namespace modeller
