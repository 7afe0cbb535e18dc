// Planar faces on closed polygons and the shapes made of them: prisms and sewn polyhedra.
#pragma once

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <initializer_list>
#include <vector>

namespace meshford {

// The planar face bounded by the closed polygon through `corners`; throws ShapeError when the
// corners do not span a plane.
TopoDS_Face PolygonFace(std::initializer_list<gp_Pnt> corners);

// The face swept along `direction` (not copied, canonized); throws ShapeError on a null sweep.
TopoDS_Shape ExtrudeFace(const TopoDS_Shape& face, const gp_Vec& direction);

// Sews the faces (tolerance 1e-6). A closed shell becomes a solid oriented outwards, so that it
// fuses as a volume; an open shell stays a shell.
TopoDS_Shape SewFaces(const std::vector<TopoDS_Face>& faces);

}  // namespace meshford
