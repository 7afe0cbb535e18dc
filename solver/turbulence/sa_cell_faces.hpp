// What the Spalart-Allmaras step reads of a fluid cell's six faces that only the codes decide,
// formed once from the cell and face codes instead of testing them again at every cell each
// pass: how the velocity derivatives of the vorticity and shear take each face, and whether
// the flux pass may take a face as interior without classing it. The codes are set at start-up
// and do not change during a run; a new allocation of the pools or Forget_CellFaces forms the
// table again on its next use.
#pragma once

#include <cstdint>

#include "turbulence/turb_block.hpp"

namespace solver::turb {

// How the velocity derivatives take face (axis a, side high) of a fluid cell.
enum class DerivFace : std::uint32_t {
  central = 0,        // across the face to the neighbour's value
  skipped = 1,        // a symmetry plane: no contribution
  one_sided = 2,      // the one-sided weights with the face value 0 (a wall)
  extrapolated = 3,   // the one-sided weights with the face value extrapolated (inflow faces)
};

// Bits of one cell's word: the derivative kind of face 2 a + high at bits 2 (2 a + high), and
// bit 12 + 2 a + high when the face is interior whatever the velocities and elements (a plain
// face to a fluid, ghost or covered cell).
inline constexpr int kInteriorBit = 12;

inline DerivFace Deriv_Face(std::uint32_t word, int a, bool high) {
  return static_cast<DerivFace>((word >> (2 * (2 * a + (high ? 1 : 0)))) & 3u);
}
inline bool Interior_Face(std::uint32_t word, int a, bool high) {
  return ((word >> (kInteriorBit + 2 * a + (high ? 1 : 0))) & 1u) != 0;
}

// The word of fluid cell (i, j, k) formed from the codes now.
std::uint32_t Cell_FaceWord(const BlockGeometry& g, int i, int j, int k);

// The words of the current block at each cell's pool index (0 for other cells), formed on the
// first call after the pools are allocated or Forget_CellFaces, on the calling thread: call it
// outside parallel regions.
const std::uint32_t* Cell_FaceWords(const BlockGeometry& g);

// The codes may have changed (start-up's marking is done, a restart's fields are read).
void Forget_CellFaces();
// How many times Forget_CellFaces was called: other tables formed from the codes keep the count
// they were formed at.
std::uint64_t CellFaces_Forgets();

}  // namespace solver::turb
