// How the user left the main window: its placement, which of its windows show, where the other
// top-level windows sat and which view each of the four panels shows. Read from the profile's
// "Layout" section at start-up, written at exit.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "modeller/profile/profile_store.hpp"

namespace modeller {

// The window-placement record: length 44 when set, 0 when not.
struct WindowPlacementRecord {
  std::int32_t length = 0;
  std::int32_t flags = 0;
  std::int32_t show = 0;  // 1 normal, 2 minimised, 3 maximised
  std::int32_t min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool IsSet() const { return length == 44; }
};
// "%d %d %d %d %d %d %d %d %d %d %d": length, flags, show, the maximised position before the
// minimised one, then the normal rectangle.
std::string WindowPlacementText(const WindowPlacementRecord& record);
// Nothing unless the text holds exactly eleven numbers.
std::optional<WindowPlacementRecord> ParseWindowPlacement(const std::string& text);

struct FrameLayoutSettings {
  FrameLayoutSettings() { Reset(); }
  void Reset() { *this = FrameLayoutSettings(0); }
  // `screen`: the current screen's size; a layout saved on another size keeps no placement.
  void Load(const IProfileStore& store, const std::string& section, const std::string& prefix,
            std::array<int, 2> screen);
  void Save(IProfileStore& store, const std::string& section, const std::string& prefix,
            std::array<int, 2> screen) const;

  WindowPlacementRecord frame;
  std::int32_t objects_manager_shown = 1;
  WindowPlacementRecord objects_manager;
  std::int32_t splitter_position = -1;
  std::int32_t monitor_shown = 0;
  WindowPlacementRecord monitor, import_window, optimisation_centre;
  std::array<std::int32_t, 4> panel_types{0, 4, 2, 6};
  std::int32_t panel_layout = 0;
  std::array<std::int32_t, 4> default_panel_types{0, 4, 2, 6};
  std::int32_t second_panel_layout = 0;
  std::int32_t control_bar_shown = 1;
  // The tool bars and their buttons as the user left them (the frame reads the text).
  std::string tool_bars;

 private:
  explicit FrameLayoutSettings(int) {}
};

}  // namespace modeller
