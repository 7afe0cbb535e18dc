// Rings of box pieces: the pieces a box is cut into, each with a face-flag word telling which
// of its faces and edges lie on the surface of the box it was cut from. Views fill the flagged
// faces and draw the outline; the grid pre-processing sums their volumes and areas.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/geometry.hpp"

namespace common {

// Face-flag word: bits 0..5 the faces xmin, xmax, ymin, ymax, zmin, zmax; bits 8..19 the twelve
// edges (set only while both faces of the edge lie on the original surface); bit 31 marks the
// middle piece of a subtraction.
namespace box_flags {
constexpr std::uint32_t kAllFacesAndEdges = 0xFFF3F;
constexpr std::uint32_t kMiddlePiece = 0x80000000u;
constexpr std::uint32_t kFaceBits = 0x3F;
// One face's bit together with the bits of the four edges that lie on it, by face 0..5.
constexpr std::uint32_t kFaceWithEdges[6] = {
    (1u << 0) | (1u << 12) | (1u << 13) | (1u << 16) | (1u << 19),
    (1u << 1) | (1u << 14) | (1u << 15) | (1u << 17) | (1u << 18),
    (1u << 2) | (1u << 8) | (1u << 11) | (1u << 16) | (1u << 17),
    (1u << 3) | (1u << 9) | (1u << 10) | (1u << 18) | (1u << 19),
    (1u << 4) | (1u << 8) | (1u << 9) | (1u << 12) | (1u << 15),
    (1u << 5) | (1u << 10) | (1u << 11) | (1u << 13) | (1u << 14),
};
}  // namespace box_flags

struct TBoxNode {
  TBox3D box;
  std::uint32_t flags = box_flags::kAllFacesAndEdges;
};

// Pieces in the order they were appended. Only appending and walking in order are ever
// needed, so the ring is a plain owning sequence.
struct TBoxRing {
  std::vector<TBoxNode> nodes;
  bool empty() const { return nodes.empty(); }
  auto begin() const { return nodes.begin(); }
  auto end() const { return nodes.end(); }
};

void BoxRingAppend(TBoxRing& ring, const TBox3D& box, std::uint32_t flags);
int BoxRingCount(const TBoxRing& ring);
void FreeBoxRing(TBoxRing& ring);
double BoxRingSumVolumes(const TBoxRing& ring);
// Sum over the pieces of the extent along axis i times the extent along axis j.
double BoxRingSumFaceAreas(const TBoxRing& ring, int i, int j);

// Hands every piece, with the face bits `mask & flags`, to the painter of the views.
using BoxFacePainter = std::function<void(const TBoxNode& node, std::uint32_t faces, int side)>;
void MarkBoxRingFaces(const TBoxRing& ring, std::uint32_t mask, int side, const BoxFacePainter& painter);

}  // namespace common
