// The bars as the user left them, from one run to the next: whether each bar shows and each of
// its buttons' shown state, as one text of the layout ("NAME SHOWN COMMAND:SHOWN ...", the bars
// apart by ";"). The text is read back strictly: anything that is not of that form, or beyond
// the sizes below, spoils the whole record and the bars come as installed.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "modeller/commands/tool_bar_buttons.hpp"

namespace modeller {

struct ToolBarState {
  std::string name;
  bool shown = true;
  std::vector<std::pair<int, bool>> buttons;  // command, shown
};

inline constexpr std::size_t kToolBarStatesMaxText = 16384, kToolBarStatesMaxBars = 16,
                             kToolBarStatesMaxButtons = 128;
inline constexpr char kToolBarStatesDamaged[] =
    "The toolbars' stored layout could not be read. The toolbars are shown as installed.";

ToolBarState ToolBarStateOf(const std::string& name, bool shown, const ToolBarButtons& buttons);
std::string ToolBarStatesText(const std::vector<ToolBarState>& bars);
// Nothing for a damaged text; an empty text is an empty list.
std::optional<std::vector<ToolBarState>> ParseToolBarStates(const std::string& text);
// The stored states of the buttons the bar has (others are left out), separators tidied.
void ApplyToolBarState(const ToolBarState& state, ToolBarButtons& buttons);
const ToolBarState* FindToolBarState(const std::vector<ToolBarState>& bars, const std::string& name);

}  // namespace modeller
