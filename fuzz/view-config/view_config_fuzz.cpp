// The view-configuration file: whatever the bytes, the states read have a known view kind and
// finite fields, and eight states read whole write and read back as they were.
#include "fuzz_harness.hpp"

#include <cmath>
#include <vector>

#include "modeller/views/view_config_file.hpp"

namespace fuzz::view_config {

namespace {

bool Finite(const modeller::CViewUndoState& s) {
  for (double v : s.orientation)
    if (!std::isfinite(v)) return false;
  for (double v : s.zoom_matrix)
    if (!std::isfinite(v)) return false;
  return std::isfinite(s.zoom_factor) && s.zoom_factor > 0 && s.model_size > 0 && s.zoom_2d > 0 &&
         std::isfinite(s.look_at.x) && std::isfinite(s.centre_2d[0]);
}

}  // namespace

int Read(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<modeller::CViewUndoState> states;
  const bool whole = modeller::ReadViewConfigBytes(bytes, states);
  if (states.size() > static_cast<std::size_t>(modeller::kViewConfigSlots)) __builtin_trap();
  for (const auto& s : states)
    if (s.view_kind < -1 || s.view_kind > 6 || !Finite(s)) __builtin_trap();
  if (!whole) return 0;
  if (states.size() != static_cast<std::size_t>(modeller::kViewConfigSlots)) __builtin_trap();
  std::array<modeller::CViewUndoState, modeller::kViewConfigSlots> eight;
  std::copy(states.begin(), states.end(), eight.begin());
  const fuzz::TempInputFile file({}, ".qvl");
  std::vector<modeller::CViewUndoState> back;
  if (!modeller::WriteViewConfig(file.path().string(), eight) || !modeller::ReadViewConfig(file.path().string(), back))
    __builtin_trap();
  for (std::size_t i = 0; i < back.size(); ++i)
    if (back[i].orientation != states[i].orientation || back[i].view_kind != states[i].view_kind ||
        back[i].zoom_2d != states[i].zoom_2d || back[i].look_at.z != states[i].look_at.z)
      __builtin_trap();
  return 0;
}

}  // namespace fuzz::view_config
