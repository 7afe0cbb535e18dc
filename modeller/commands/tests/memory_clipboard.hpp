// Test support: the system clipboard as one block of bytes held in memory, the copy notices to
// other modellers counted.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modeller/commands/clipboard_actions.hpp"

namespace modeller::testing {

struct MemoryClipboard {
  MemoryClipboard() {
    clipboard.put = [this](const std::vector<std::uint8_t>& b) {
      held = b;
      return true;
    };
    clipboard.take = [this]() -> std::optional<std::vector<std::uint8_t>> {
      if (held.empty()) return std::nullopt;
      return held;
    };
    clipboard.holds = [this] { return !held.empty(); };
    clipboard.announce = [this] { ++announced; };
  }
  MemoryClipboard(const MemoryClipboard&) = delete;
  MemoryClipboard& operator=(const MemoryClipboard&) = delete;

  ObjectClipboard clipboard;
  std::vector<std::uint8_t> held;
  int announced = 0;
};

}  // namespace modeller::testing
