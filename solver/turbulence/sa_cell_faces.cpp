#include "turbulence/sa_cell_faces.hpp"

#include <memory>
#include <vector>

#include "elements/mass_sources.hpp"

namespace solver::turb {
// Named for the file: the area compiles in unity batches.
namespace sa_cell_faces {

using Cell = std::array<int, 3>;

Cell shifted(Cell c, int axis, int by) {
  c[static_cast<std::size_t>(axis)] += by;
  return c;
}

// The derivative kind of the face on side `high` of P along a: the tests the vorticity and shear
// made at every face of every cell each pass.
DerivFace deriv_face(const BlockGeometry& g, const Cell& P, int a, bool high) {
  const double s = high ? 1.0 : -1.0;
  const Cell fc = shifted(P, a, high ? 0 : -1);
  const Cell n = shifted(P, a, high ? 1 : -1);
  const std::int32_t word = g.face[a](fc[0], fc[1], fc[2]);
  const std::int32_t kf = Code_Kind(word), kn = Code_Kind(g.cell(n[0], n[1], n[2]));
  const bool plain = kn == kCellFluid || kn == kCellCovered || (kn == kCellGhost && kf == kFaceInterface) ||
                     (kn == kCellPorous && (kf == kFaceFree || kf == kFaceFan)) || kf == kFaceCyclic;
  if (plain) return DerivFace::central;
  if (kf == kFaceSymm) return DerivFace::skipped;
  const bool extrapolate = (kn == kCellGhost && (kf == kFaceFan || kf == kFaceOpen)) ||
                           (kf == kFaceMsrc && s * mass_sources().Side_MSRC(Code_Index(word), g.ib) < 0);
  return extrapolate ? DerivFace::extrapolated : DerivFace::one_sided;
}

// Whether the flux pass classes the face as interior whatever the velocities and the elements'
// values: a neighbour that is neither solid nor porous across a face of no element kind the
// classing treats apart.
bool interior_face(const BlockGeometry& g, const Cell& P, int a, bool high) {
  const Cell fc = shifted(P, a, high ? 0 : -1);
  const Cell n = shifted(P, a, high ? 1 : -1);
  const std::int32_t kf = Code_Kind(g.face[a](fc[0], fc[1], fc[2])), kn = Code_Kind(g.cell(n[0], n[1], n[2]));
  if (kn == kCellSolid || kn == kCellPorous) return false;
  switch (kf) {
    case kFaceFan:
    case kFaceOpen:
    case kFaceVent:
    case kFacePerf:
    case kFacePlate:
    case kFaceWall:
    case kFaceSymm:
    case kFaceMsrc: return false;
    default: return true;
  }
}

struct Words {
  std::int32_t ib = 0;
  std::uint64_t pools = 0, forgets = 0;
  std::vector<std::uint32_t> word;
};

struct Store {
  std::uint64_t forgets = 0;
  std::vector<std::unique_ptr<Words>> blocks;
};

Store& store() {
  static Store s;
  return s;
}

void form(const BlockGeometry& g, Words& w) {
  w.word.assign(static_cast<std::size_t>(g.cell.size()), 0u);
  for (int k = 1; k <= g.n(2); ++k)
    for (int j = 1; j <= g.n(1); ++j)
      for (int i = 1; i <= g.n(0); ++i)
        if (Code_Kind(g.cell(i, j, k)) == kCellFluid)
          w.word[static_cast<std::size_t>(g.cell.index(i, j, k))] = Cell_FaceWord(g, i, j, k);
}

}  // namespace sa_cell_faces

std::uint32_t Cell_FaceWord(const BlockGeometry& g, int i, int j, int k) {
  const sa_cell_faces::Cell P{i, j, k};
  std::uint32_t word = 0;
  for (int a = 0; a < 3; ++a)
    for (int side = 0; side < 2; ++side) {
      const int face = 2 * a + side;
      word |= static_cast<std::uint32_t>(sa_cell_faces::deriv_face(g, P, a, side == 1)) << (2 * face);
      if (sa_cell_faces::interior_face(g, P, a, side == 1)) word |= 1u << (kInteriorBit + face);
    }
  return word;
}

const std::uint32_t* Cell_FaceWords(const BlockGeometry& g) {
  sa_cell_faces::Store& s = sa_cell_faces::store();
  const std::uint64_t pools = Pools_Generation();
  sa_cell_faces::Words* found = nullptr;
  for (const auto& w : s.blocks)
    if (w->ib == g.ib) found = w.get();
  if (found == nullptr) {
    s.blocks.push_back(std::make_unique<sa_cell_faces::Words>());
    found = s.blocks.back().get();
    found->ib = g.ib;
    found->pools = pools - 1;
  }
  if (found->pools != pools || found->forgets != s.forgets ||
      found->word.size() != static_cast<std::size_t>(g.cell.size())) {
    sa_cell_faces::form(g, *found);
    found->pools = pools;
    found->forgets = s.forgets;
  }
  return found->word.data();
}

void Forget_CellFaces() { ++sa_cell_faces::store().forgets; }

std::uint64_t CellFaces_Forgets() { return sa_cell_faces::store().forgets; }

}  // namespace solver::turb
