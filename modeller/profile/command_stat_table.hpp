// The commands whose use the profile counts, in the order of its stored counters: each row a
// command id and the description the statistics text shows. Row 121 is a reserved slot
// without a command.
#pragma once

#include "modeller/command-ids/command_ids.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace modeller {

struct CommandStatRow {
  std::int32_t id;  // 0: the reserved slot
  const char* description;
};

inline constexpr std::size_t kCommandStatRows = 207;

std::span<const CommandStatRow> CommandStatTable();

// The main menu's places the table does not give, decided here once: a command of no
// "Main menu/" row (or one shown in a second place), in the menu at `menu` ("File/Export/Power"),
// right after the item of `after` (0: at the menu's end).
struct MenuPlace {
  std::int32_t id;
  const char* menu;
  std::int32_t after;
  const char* label;  // the submenu's or item's text when no command row gives one
};
std::span<const MenuPlace> ExtraMenuPlaces();
// The commands a separator stands before in the main menu.
std::span<const std::int32_t> MenuSeparatorsBefore();
// The command of "Main menu/File/Recent File": its place holds the recent-file list.
inline constexpr std::int32_t kRecentFileRow = cmd::kRecentFirst;
// The row of `id`; nothing for an id the table does not hold (and for 0).
std::optional<std::size_t> CommandStatRowOf(std::int32_t id);

}  // namespace modeller
