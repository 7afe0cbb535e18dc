#include "shapes/planar_faces.hpp"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>

#include "shapes/object_shape.hpp"

#include <algorithm>
#include <iterator>

namespace meshford {

namespace {
constexpr double kSewingTolerance = 1e-6;

// True when the polygon has no width: its area (Newell's vector) is below the library's
// confusion tolerance times its size. The face builder accepts such polygons and gives faces
// and solids of no extent.
bool is_flat(std::initializer_list<gp_Pnt> corners) {
  gp_XYZ twice_area(0, 0, 0);
  double size = 0.0;
  const gp_Pnt* previous = std::prev(corners.end());
  for (const gp_Pnt& corner : corners) {
    twice_area += previous->XYZ().Crossed(corner.XYZ());
    size = std::max(size, previous->Distance(corner));
    previous = &corner;
  }
  return 0.5 * twice_area.Modulus() <= Precision::Confusion() * size;
}
}  // namespace

TopoDS_Face PolygonFace(std::initializer_list<gp_Pnt> corners) {
  if (is_flat(corners)) throw ShapeError("polygon has no area");
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& corner : corners) polygon.Add(corner);
  polygon.Close();
  if (!polygon.IsDone()) throw ShapeError("polygon corners coincide");
  BRepBuilderAPI_MakeFace face(polygon.Wire(), /*OnlyPlane=*/false);
  if (!face.IsDone()) throw ShapeError("polygon does not span a plane");
  return face.Face();
}

TopoDS_Shape ExtrudeFace(const TopoDS_Shape& face, const gp_Vec& direction) {
  if (direction.Magnitude() <= Precision::Confusion()) throw ShapeError("zero extrusion length");
  BRepPrimAPI_MakePrism prism(face, direction, /*Copy=*/false, /*Canonize=*/true);
  if (!prism.IsDone()) throw ShapeError("extrusion failed");
  return prism.Shape();
}

TopoDS_Shape SewFaces(const std::vector<TopoDS_Face>& faces) {
  BRepBuilderAPI_Sewing sewing(kSewingTolerance, /*option1 sewing=*/true, /*option2 analysis=*/true,
                               /*option3 cutting=*/true, /*option4 non-manifold=*/false);
  for (const auto& face : faces) sewing.Add(face);
  sewing.Perform();
  const TopoDS_Shape sewn = sewing.SewedShape();
  if (sewn.IsNull()) throw ShapeError("sewing gave no shape");
  if (sewn.ShapeType() != TopAbs_SHELL || !BRep_Tool::IsClosed(sewn)) return sewn;
  BRepBuilderAPI_MakeSolid make_solid(TopoDS::Shell(sewn));
  if (!make_solid.IsDone()) return sewn;
  TopoDS_Solid solid = make_solid.Solid();
  // Faces sewn in any corner order may leave the shell facing inwards; a solid that cannot be
  // oriented stays the shell it was.
  if (!BRepLib::OrientClosedSolid(solid)) return sewn;
  return solid;
}

}  // namespace meshford
