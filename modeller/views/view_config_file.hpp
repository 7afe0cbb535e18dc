// The view-configuration file (".qvl") beside a project: eight saved views, one per panel of
// the main window (slots 0 to 3) and of the second main window (4 to 7), each an object of class
// "CViewUndoState" in the object archive. Schema 1 is written; schema 0 (the orientation as an
// angle about an axis) is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/views/view_history.hpp"

namespace modeller {

inline constexpr int kViewConfigSlots = 8;
// The largest size a real of a saved view may have (a zoom, a matrix entry, a coordinate).
inline constexpr double kMaxViewValue = 1e9;
inline constexpr const char* kViewConfigSaveError = "Error saving configuration file!";  // 1799
inline constexpr const char* kViewConfigLoadError = "Error loading configuration file!";  // 1800

// One state's archive body as its class's serialize reads and writes it. A stored schema above
// 1, a view kind outside -1..6, a size or zoom that is not positive, a value that is not finite
// or beyond kMaxViewValue either way, or a schema-0 axis of length 0 fails the archive.
void SerializeViewState(common::Archive& ar, CViewUndoState& state, std::uint32_t schema);

// The project path with ".qvl" (".autosave.qvl" for the automatic file) in place of its
// extension; empty for a project without a path.
std::string ViewConfigPath(const std::string& project_path, bool automatic);

// The eight states into `path`, written beside it and renamed over it when whole; false on any
// failure (the old file stays).
bool WriteViewConfig(const std::string& path, const std::array<CViewUndoState, kViewConfigSlots>& states);
// The bytes WriteViewConfig writes for these states: two arrangements of the views are the same
// when their bytes are.
std::vector<std::uint8_t> ViewConfigBytes(const std::array<CViewUndoState, kViewConfigSlots>& states);
// Up to eight states from `path` into `out`. False when the file could not be read to its last
// state or a state is refused; `out` then keeps the states read before the fault.
bool ReadViewConfig(const std::string& path, std::vector<CViewUndoState>& out);
// The same from bytes in memory.
bool ReadViewConfigBytes(const std::vector<std::uint8_t>& bytes, std::vector<CViewUndoState>& out);

}  // namespace modeller
