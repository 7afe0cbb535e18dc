// The arithmetic of the 2D views' align and equispace commands: from the extents of the objects
// along one world axis, the shift each needs. The view re-bases groups, turns the shifts into
// the parents' frames and makes them one undo step; refused objects (on an enclosure side facing
// the axis) keep their place.
#pragma once

#include <cstddef>
#include <vector>

#include "modeller/views/projections_2d.hpp"

namespace modeller {

// Align kinds as the commands number them; 6 and 7 equispace.
enum AlignKind {
  kAlignLeft = 0,
  kAlignRight = 1,
  kAlignTop = 2,
  kAlignBottom = 3,
  kAlignHorizontalCentres = 4,  // centres on the vertical axis
  kAlignVerticalCentres = 5,    // centres on the horizontal axis
  kEquispaceHorizontally = 6,
  kEquispaceVertically = 7,
};

// One object's extent on the alignment axis, in world coordinates.
struct AlignExtent {
  double low = 0, high = 0;
  bool refused = false;
};

struct AlignResult {
  int axis = -1;               // world axis of the shifts; -1 for an unknown kind
  std::vector<double> shifts;  // per object, in world units along the axis
  int refused = 0;             // objects that could not move (message 1442 when above 0)
};

// Kinds 0..5: the reference's edge or centre as the kinds' screen sense asks.
AlignResult AlignExtents(int kind, const ProjectionAxes& axes, const AlignExtent& reference,
                         const std::vector<AlignExtent>& objects);
// Kinds 6 and 7: equal gaps between the objects ordered by centre, the outer two fixed.
AlignResult EquispaceExtents(int kind, const ProjectionAxes& axes, const std::vector<AlignExtent>& objects);

}  // namespace modeller
