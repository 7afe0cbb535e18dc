// The bars' stored layout: a text read back is either refused whole or gives states that write
// and read back as they were and that every bar of the main window takes without a fault.
#include "fuzz_harness.hpp"

#include <string>

#include "modeller/commands/tool_bar_states.hpp"

namespace fuzz::tool_bar_states {

int Read(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto states = modeller::ParseToolBarStates(text);
  if (!states) return 0;
  if (states->size() > modeller::kToolBarStatesMaxBars) __builtin_trap();
  const auto again = modeller::ParseToolBarStates(modeller::ToolBarStatesText(*states));
  if (!again || modeller::ToolBarStatesText(*again) != modeller::ToolBarStatesText(*states)) __builtin_trap();
  for (const modeller::ToolBarContents& contents : modeller::MainWindowToolBars()) {
    modeller::ToolBarButtons buttons(contents);
    for (const modeller::ToolBarState& state : *states) modeller::ApplyToolBarState(state, buttons);
    const std::vector<int> shown = buttons.Shown();
    // The rule of the separators holds whatever was stored.
    if (!shown.empty() && (shown.front() == modeller::kBarSeparator || shown.back() == modeller::kBarSeparator))
      __builtin_trap();
    for (std::size_t i = 1; i < shown.size(); ++i)
      if (shown[i] == modeller::kBarSeparator && shown[i - 1] == modeller::kBarSeparator) __builtin_trap();
  }
  return 0;
}

}  // namespace fuzz::tool_bar_states
