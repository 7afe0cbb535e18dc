// The node flags the document's command rules test beside the tree's own marks.
#pragma once

#include <cstdint>

namespace modeller::rule_flags {

inline constexpr std::uint32_t kNoDelete = 0x80;
inline constexpr std::uint32_t kNoRename = 0x100;
inline constexpr std::uint32_t kNoDisassemble = 0x200;
inline constexpr std::uint32_t kLockedGroup = 0x800;
inline constexpr std::uint32_t kNoCopy = 0x1000;
inline constexpr std::uint32_t kNoPropertyDialog = 0x8000;
inline constexpr std::uint32_t kNoEditableColours = 0x10000;
// The marks a parametric object's parts carry that plain parts do not.
inline constexpr std::uint32_t kGeneratedMarks = 0x1DFE0;

}  // namespace modeller::rule_flags
