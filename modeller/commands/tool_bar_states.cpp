#include "modeller/commands/tool_bar_states.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace modeller {
namespace {

std::vector<std::string_view> Split(std::string_view text, char by) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == by) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

bool ReadFlag(std::string_view text, bool& flag) {
  if (text != "0" && text != "1") return false;
  flag = text == "1";
  return true;
}

bool IsName(std::string_view text) {
  return !text.empty() && text.size() <= 64 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
  });
}

// "COMMAND:0" or "COMMAND:1", the command a positive number below 65536.
bool ReadButton(std::string_view text, std::pair<int, bool>& button) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 5) return false;
  int command = 0;
  const char* end = text.data() + colon;
  const auto [at, error] = std::from_chars(text.data(), end, command);
  if (error != std::errc() || at != end || command <= 0 || command > 0xFFFF) return false;
  button.first = command;
  return ReadFlag(text.substr(colon + 1), button.second);
}

std::optional<ToolBarState> ReadBar(std::string_view text) {
  std::vector<std::string_view> words = Split(text, ' ');
  if (words.size() < 2 || words.size() - 2 > kToolBarStatesMaxButtons || !IsName(words[0])) return std::nullopt;
  ToolBarState bar;
  bar.name = std::string(words[0]);
  if (!ReadFlag(words[1], bar.shown)) return std::nullopt;
  for (std::size_t i = 2; i < words.size(); ++i) {
    std::pair<int, bool> button;
    if (!ReadButton(words[i], button)) return std::nullopt;
    bar.buttons.push_back(button);
  }
  return bar;
}

}  // namespace

ToolBarState ToolBarStateOf(const std::string& name, bool shown, const ToolBarButtons& buttons) {
  ToolBarState state{name, shown, {}};
  for (const ToolBarButtons::Item& item : buttons.Items())
    if (!item.separator) state.buttons.emplace_back(item.command, item.visible);
  return state;
}

std::string ToolBarStatesText(const std::vector<ToolBarState>& bars) {
  std::string text;
  for (const ToolBarState& bar : bars) {
    if (!text.empty()) text += ';';
    text += bar.name + (bar.shown ? " 1" : " 0");
    for (const auto& [command, shown] : bar.buttons) text += ' ' + std::to_string(command) + (shown ? ":1" : ":0");
  }
  return text;
}

std::optional<std::vector<ToolBarState>> ParseToolBarStates(const std::string& text) {
  std::vector<ToolBarState> bars;
  if (text.empty()) return bars;
  if (text.size() > kToolBarStatesMaxText) return std::nullopt;
  const std::vector<std::string_view> parts = Split(text, ';');
  if (parts.size() > kToolBarStatesMaxBars) return std::nullopt;
  for (std::string_view part : parts) {
    std::optional<ToolBarState> bar = ReadBar(part);
    if (!bar || FindToolBarState(bars, bar->name) != nullptr) return std::nullopt;
    bars.push_back(std::move(*bar));
  }
  return bars;
}

void ApplyToolBarState(const ToolBarState& state, ToolBarButtons& buttons) {
  for (const auto& [command, shown] : state.buttons) buttons.Show(command, shown);
  buttons.TidySeparators();
}

const ToolBarState* FindToolBarState(const std::vector<ToolBarState>& bars, const std::string& name) {
  for (const ToolBarState& bar : bars)
    if (bar.name == name) return &bar;
  return nullptr;
}

}  // namespace modeller
