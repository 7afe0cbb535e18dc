// The objects' clipboard of the windows: the block under the program's own format
// "Kelvia-PCB-Object-or-Component" on the desktop's clipboard, where any running modeller can
// paste it, and the copy notice "[copied()]" to every running modeller.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "modeller/commands/clipboard_actions.hpp"

class wxEvtHandler;

namespace modeller::ui {

inline constexpr char kObjectClipboardFormat[] = "Kelvia-PCB-Object-or-Component";
inline constexpr char kModellerService[] = "Boardwise";
// The largest block taken from the clipboard (another program put it there).
inline constexpr std::size_t kMaxClipboardBlock = 64u << 20;

// `own_socket` is where this modeller serves (the others are told through theirs); its own
// record is cleared as theirs are, once the event loop comes round to `owner` (which holds
// `clipboard`).
void UseDesktopClipboard(ObjectClipboard& clipboard, wxEvtHandler& owner,
                         std::function<std::filesystem::path()> own_socket);

}  // namespace modeller::ui
