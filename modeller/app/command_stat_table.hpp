// The commands whose use the profile counts, in the order of its stored counters: each row a
// command id and the description the statistics text shows. Row 121 is a reserved slot
// without a command.
#pragma once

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
// The row of `id`; nothing for an id the table does not hold (and for 0).
std::optional<std::size_t> CommandStatRowOf(std::int32_t id);

}  // namespace modeller
