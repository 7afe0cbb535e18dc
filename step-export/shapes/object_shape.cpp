#include "shapes/object_shape.hpp"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Precision.hxx>
#include <gp_Ax2.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <string>

#include "shapes/planar_faces.hpp"

namespace meshford {

namespace {

enum class Form { None, Box, ExtrudedQuadrilateral, EllipticCylinder, ExtrudedTriangle, Tetrahedron, Pyramid };

Form form_of(std::uint32_t kind) {
  switch (kind) {
    case 0: case 1: case 4: case 8: return Form::Box;
    case 2: case 11: return Form::ExtrudedQuadrilateral;
    case 3: case 10: return Form::EllipticCylinder;
    case 5: return Form::ExtrudedTriangle;
    case 6: return Form::Tetrahedron;
    case 7: return Form::Pyramid;
    default: return Form::None;
  }
}

gp_Dir axis_direction(std::int32_t axis) {
  switch (axis) {
    case 0: return gp_Dir(1, 0, 0);
    case 1: return gp_Dir(0, 1, 0);
    case 2: return gp_Dir(0, 0, 1);
    default: throw ShapeError("axis " + std::to_string(axis) + " is not 0, 1 or 2");
  }
}

TopoDS_Shape box(const gp_Pnt& p1, const gp_Pnt& p2) {
  for (int c = 1; c <= 3; ++c) {
    if (std::abs(p2.Coord(c) - p1.Coord(c)) <= Precision::Confusion()) throw ShapeError("box has a zero extent");
  }
  return BRepPrimAPI_MakeBox(p1, p2).Shape();
}

// The elliptic cylinder inscribed in the box from P1 (low corner) to P2 (high corner) along the
// axis: its section touches the four side faces, its ends lie on the two faces across the axis.
TopoDS_Shape elliptic_cylinder(const gp_Pnt& p1, const gp_Pnt& p2, std::int32_t axis) {
  const gp_Dir along = axis_direction(axis);
  const gp_XYZ middle = (p1.XYZ() + p2.XYZ()) * 0.5;
  const gp_XYZ half = (p2.XYZ() - p1.XYZ()) * 0.5;
  gp_Pnt centre(middle);
  centre.SetCoord(axis + 1, p1.Coord(axis + 1));
  // The first half-extent lies along Z for the X and Y axes and along X for the Z axis, the
  // second along the remaining axis.
  const int first = axis == 2 ? 1 : 3;
  const int second = axis == 1 ? 1 : 2;
  const double a = half.Coord(first);
  const double b = half.Coord(second);
  if (a <= Precision::Confusion() || b <= Precision::Confusion()) {
    throw ShapeError("elliptic cylinder has a non-positive half-extent");
  }
  gp_XYZ major_direction(0, 0, 0);
  major_direction.SetCoord(b > a ? second : first, 1.0);
  const gp_Elips ellipse(gp_Ax2(centre, along, gp_Dir(major_direction)), std::max(a, b), std::min(a, b));
  BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(ellipse).Edge());
  BRepBuilderAPI_MakeFace face(wire.Wire(), /*OnlyPlane=*/false);
  if (!face.IsDone()) throw ShapeError("elliptic section failed");
  gp_Vec length(0, 0, 0);
  length.SetCoord(axis + 1, p2.Coord(axis + 1) - p1.Coord(axis + 1));
  return ExtrudeFace(face.Face(), length);
}

gp_Vec extrusion(double height, std::int32_t axis) { return gp_Vec(axis_direction(axis)) * height; }

}  // namespace

std::optional<TopoDS_Shape> BuildObjectShape(const ObjectDescription& d) {
  const auto& p = d.points;
  switch (form_of(d.kind)) {
    case Form::None:
      return std::nullopt;
    case Form::Box:
      return box(p[0], p[1]);
    case Form::ExtrudedQuadrilateral:
      return ExtrudeFace(PolygonFace({p[0], p[1], p[2], p[3]}), extrusion(d.height, d.axis));
    case Form::ExtrudedTriangle:
      return ExtrudeFace(PolygonFace({p[0], p[1], p[2]}), extrusion(d.height, d.axis));
    case Form::EllipticCylinder:
      return elliptic_cylinder(p[0], p[1], d.axis);
    case Form::Tetrahedron:
      return SewFaces({PolygonFace({p[0], p[1], p[2]}), PolygonFace({p[0], p[1], p[3]}),
                       PolygonFace({p[0], p[2], p[3]}), PolygonFace({p[1], p[2], p[3]})});
    case Form::Pyramid:
      // The base runs P1 P2 P4 P3; the apex P5 joins the base edges P1 P3, P2 P4, P1 P2, P4 P3.
      return SewFaces({PolygonFace({p[0], p[1], p[3], p[2]}), PolygonFace({p[4], p[0], p[2]}),
                       PolygonFace({p[4], p[1], p[3]}), PolygonFace({p[4], p[0], p[1]}),
                       PolygonFace({p[4], p[3], p[2]})});
  }
  return std::nullopt;
}

}  // namespace meshford
