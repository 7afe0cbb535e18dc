// The cell and face code word: element kind in bits 24..31, element index in bits 0..23,
// 0 for plain fluid or a free face. Written by the cell marking, tested by every kernel; the
// one place that knows its layout and the numbers of its kinds.
// A negative word reads as the negation of a non-negative one (kind -k, index -n), so it
// never equals a positive kind and always counts as occupied.
#pragma once

#include <cstdint>

namespace solver {

using CodeWord = std::int32_t;

inline constexpr std::int32_t kKindUnit = 16777216;      // 2^24
// The largest element index a cell or face code word can carry (its low 24 bits).
inline constexpr std::int32_t kMaxElementIndex = 16777215;  // 0xFFFFFF

// Cell kinds (idCell).
enum CellKind : std::int32_t {
  kCellFluid = 0,
  kCellGhost = 1,
  kCellSolid = 2,
  kCellPorous = 3,
  kCellCovered = 5,  // a nested grid block or a stub block
};

// Face kinds (idFaceX/Y/Z): a free face, the kind of the face element that covers it (the
// element lists' face-element kinds are these numbers), or the outer face of a nested block.
inline constexpr std::int32_t kFaceFree = 0;
inline constexpr std::int32_t kFaceFan = 1, kFaceOpen = 2, kFaceVent = 3, kFacePerf = 4, kFacePlate = 5,
                              kFaceWall = 6, kFaceSymm = 7, kFaceHole = 8, kFaceRadsrf = 9, kFaceMsrc = 10,
                              kFaceCyclic = 12;
inline constexpr std::int32_t kFaceInterface = 11;  // outer face of a nested block without an element

constexpr CodeWord Make_Code(std::int32_t kind, std::int32_t index) { return kind * kKindUnit + index; }

// Quotient by 2^24, truncated toward zero.
constexpr std::int32_t Code_Kind(CodeWord word) { return word / kKindUnit; }

// A cell kind that is a body (solid or porous).
constexpr bool Is_BodyKind(std::int32_t kind) { return kind == kCellSolid || kind == kCellPorous; }

// Bits 0..23 for a non-negative word; a negative word gives the negated index of its negation.
constexpr std::int32_t Code_Index(CodeWord word) {
  if (word >= 0) return word & kMaxElementIndex;
  // Keep the sign bit and the index bits, subtract 1, set the kind bits, add 1.
  const std::uint32_t kept = static_cast<std::uint32_t>(word) & 0x80FFFFFFu;
  const std::uint32_t value = ((kept - 1u) | 0xFF000000u) + 1u;
  return static_cast<std::int32_t>(value);
}

inline constexpr CodeWord kGhostCellWord = Make_Code(kCellGhost, 1);            // 0x01000001
inline constexpr CodeWord kBlockInterfaceWord = Make_Code(kFaceInterface, 0);   // 0x0B000000

// Axis marks of the zonal lists (the three high bits of a word; not code words).
inline constexpr std::int32_t kAxisCodeX = 0x20000000;
inline constexpr std::int32_t kAxisCodeY = 0x40000000;
inline constexpr std::int32_t kAxisCodeZ = static_cast<std::int32_t>(0x80000000u);

// Axis number (1 x, 2 y, 3 z) of an axis mark; any other mark counts as z.
constexpr int Axis_Of_Code(std::int32_t axis_code) {
  return axis_code == kAxisCodeX ? 1 : axis_code == kAxisCodeY ? 2 : 3;
}
constexpr std::int32_t Axis_Code(int axis) { return axis == 1 ? kAxisCodeX : axis == 2 ? kAxisCodeY : kAxisCodeZ; }

}  // namespace solver
