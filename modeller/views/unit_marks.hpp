// Marks a unit draws over its outline in the views, in the frame of its outline component: a
// failed data-centre unit's red cross, and the rectangles and flow arrows of its openings. The
// units live in a layer above: it registers the lookup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "common/model-base/geometry.hpp"
#include "common/model-base/transform.hpp"

namespace modeller {

class CNodeObj;
class CPreprocObj;

// One opening of a unit: its rectangle on the face (flat along the face's axis), and its flow
// arrow from the rectangle's centre, `along` pointing into the unit for an inlet and out of it
// for an outlet, 8 x the unit's depth long (an arrow is drawn a twentieth of that).
struct OpeningMark {
  common::TBox3D rect;
  common::TPoint3D at, along;
  bool incoming = false;
  bool arrowIn2D = true;  // off where the 2D views show the unit's profile alone
};

struct UnitMarks {
  std::vector<std::array<common::TPoint3D, 2>> lines;
  std::uint32_t colour = 0x0000FF;  // 0x00BBGGRR, of the lines
  std::vector<OpeningMark> openings;  // inlets first
  // The box face (axis x 2 + side) each triangle of the outline stands for, in the outline's
  // order, so that a face painted on the outline shows on the triangles; empty: none.
  std::vector<std::int8_t> triangleFaces;
};

// The marks of the unit whose outline `component` is, in the component's frame; false when none.
using UnitMarksLookup = std::function<bool(const CNodeObj* component, UnitMarks& out)>;
void SetUnitMarksLookup(UnitMarksLookup lookup);

// The marks of an object, placed (an opening's rectangle as its placed bounds); false when it
// has none.
bool CollectUnitMarks(const CPreprocObj& object, const common::CTransform& placement, UnitMarks& out);

// A box's four space diagonals: every view of the box sees them cross.
void AddBoxCross(const double size[3], UnitMarks& out);

// The 3D direction mark of an opening at `at` whose face looks along `outward` (any length): a
// shaft of length `size` out of the face, its head 0.3 x `size` long at the far end for an
// outlet; an inlet's starts `size` outside and points back at `at`. Three lines: the shaft, then
// the head's two strokes from the tip.
std::array<std::array<common::TPoint3D, 2>, 3> DirectionMarkLines(const common::TPoint3D& at,
                                                                  const common::TPoint3D& outward, bool incoming,
                                                                  double size);

// The opening of a box unit of `size` on face `face` (axis x 2 + side: 1 the high side), over the
// face coordinates u from `u0` to `u0 + w` and v from `v0` to `v0 + h`: (z, y) on the x faces,
// (x, z) on the y faces, (x, y) on the z faces. A face outside 0..5 adds nothing.
void AddBoxOpening(const double size[3], int face, double u0, double v0, double w, double h, bool incoming,
                   UnitMarks& out);

}  // namespace modeller
