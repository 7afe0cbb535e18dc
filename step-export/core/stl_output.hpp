// Meshing and binary STL writing with the module's settings, shared by the board conversion and
// the STEP-to-STL conversion.
#pragma once

#include <TopoDS_Shape.hxx>

#include <string>

namespace meshford {

// The mesher's chord height for `shape`: a tenth of its smallest bounding extent, so that a curve
// keeps its roundness whatever the length unit (a fixed height made a 0.1 m disc in metres a
// hexagon). A flat or planar body counts as one a hundredth as thick as it is long, so that its
// outline is not cut into dust.
inline constexpr double kDeflectionPerExtent = 0.1;
inline constexpr double kFlattestExtent = 0.01;
double LinearDeflectionFor(const TopoDS_Shape& shape);

// Meshes `shape` (that linear deflection, angular deflection 0.5 rad, one thread) and
// writes its triangles as a binary STL file at `path`, replacing any older file only once the
// new one is complete. False when the mesh has no triangle or the file could not be written; the
// path is then left as it was.
bool MeshAndWriteStl(const TopoDS_Shape& shape, const std::string& path);

}  // namespace meshford
