// Meshing and binary STL writing with the module's settings, shared by the board conversion and
// the STEP-to-STL conversion.
#pragma once

#include <TopoDS_Shape.hxx>

#include <string>

namespace meshford {

// Meshes `shape` (chord height a tenth of its smallest bounding extent, so that curves stay
// round in every length unit; angular deflection 0.5 rad; one thread) and
// writes its triangles as a binary STL file at `path`, replacing any older file only once the
// new one is complete. False when the mesh has no triangle or the file could not be written; the
// path is then left as it was.
bool MeshAndWriteStl(const TopoDS_Shape& shape, const std::string& path);

}  // namespace meshford
