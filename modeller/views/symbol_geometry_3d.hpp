// The 3D symbols of the kinds that are not plain solids, as triangles and lines in the object's
// own frame: the fan's figure (blades, hub, ring, mounting plate) with its flow and rotation
// arrows and the failed fan's cross, a vent's louvres, and the black arrows of flow sources,
// porous volumes and cooling pipes. The 3D view draws them; the 2D view shares the cross.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/model-base/geometry.hpp"

namespace modeller {

class CCompObj;

struct SymbolVertex {
  common::TPoint3D p, n;
};

struct SymbolMesh {
  std::vector<SymbolVertex> triangles;  // three a triangle
  std::vector<common::TPoint3D> lines;  // two a line
  void Triangle(const SymbolVertex& a, const SymbolVertex& b, const SymbolVertex& c);
  void Quad(const common::TPoint3D& n, const common::TPoint3D& a, const common::TPoint3D& b,
            const common::TPoint3D& c, const common::TPoint3D& d);
  void Line(const common::TPoint3D& a, const common::TPoint3D& b);
};

// The fan figure's proportions, in its unit frame where the ring's radius 1 is half the smaller
// side of the fan's face.
struct FanSymbolParams {
  double hub_radius = 0.4, hub_thickness = 0.01;
  int hub_sides = 10;
  double blade_tip_radius = 0.9, blade_root_half_width = 0.1, blade_tip_half_width = 0.2, blade_pitch = 25;
  int blade_count = 10;
  double ring_radius = 1.0, ring_height = 0.1;
  int ring_sides = 16;
  double plate_half_width = 1.0;
  int plate_hole_sides = 16;
  double axis_arrow_length = 0.4, rotation_arrow_radius = 0.3, arrow_offset = 0.15;
};
inline constexpr FanSymbolParams kFanSymbol{};

// The figure in its unit frame: solid (triangles) or as outlines (lines). Built once.
const SymbolMesh& FanFigure(bool solid);

// Where the figure goes on a face box (its z the face's lower z) and what goes with it: the
// face's strips beside the figure's square (solid only) and the arrows (black lines).
struct FanSymbolLayout {
  common::TPoint3D at;         // the unit frame's origin
  common::TPoint3D scale;      // (R, R, R / 2), R half the smaller side
  SymbolMesh fillers, arrows;  // in the face's frame
};
// `direction`: the flow direction with the flow's sign (zero: no arrows); `rotation_sign` the
// swirl's sign (0: no rotation arrow). A face without extent gets no figure (zero scale).
FanSymbolLayout PlaceFanSymbol(const common::TBox3D& face, const common::TPoint3D& direction, int rotation_sign,
                               bool solid, bool no_arrows);

// What the 3D view draws of a fan node: its face (a baffle's along its slope, `slope_degrees`
// about x), the flow direction times the flow's sign, the swirl's sign and the failed switch.
struct FanLook {
  common::TBox3D face;
  double slope_degrees = 0;
  common::TPoint3D direction;
  int rotation_sign = 0;
  bool failed = false;
};
FanLook FanLookOf(const CCompObj& node, std::int32_t geometry);

// The failed fan's cross over a face sx by sy at height z: its two strokes.
std::array<std::pair<common::TPoint3D, common::TPoint3D>, 2> FailedFanCross(double sx, double sy, double z);

// A vent's louvres: `count` cells along its longer side and as many whole cells of that pitch
// along the other (none when not even one fits: no slats that way).
struct LouvreCells {
  int columns = 0, rows = 0;
  double width = 0, height = 0;  // of a cell
};
LouvreCells LouvreCellsOf(double dx, double dy, int count = 15);
// The slats of a face box (its z the face's lower z), front and back.
SymbolMesh VentLouvres(const common::TBox3D& face);

// The triangles' parts inside the rectangle x0..x1 by y0..y1 (across z nothing is cut), each
// part a fan of triangles with the normals carried along the cut edges: a vent's slats on the
// pieces a cut-out leaves of it.
SymbolMesh ClipTrianglesToRect(const SymbolMesh& mesh, double x0, double y0, double x1, double y1);

// The column-major GL matrix that turns the unit vector of `axis` onto v; |v|, 0 (and the
// identity) for a zero v.
double RotationToVector(int axis, const common::TPoint3D& v, double m[16]);

// The black marks in the node's own frame: a flow source's direction mark (when its flow is not
// zero; into the face for a sink), a porous volume's two arrows along its flow axis, a cooling
// pipe's arrows at its ends; none for other kinds. `model_size`: the model's largest extent;
// `room`: the project is a data-centre room (smaller marks).
SymbolMesh FlowMarksOf(const CCompObj& node, std::int32_t props_kind, double model_size, bool room);

}  // namespace modeller
