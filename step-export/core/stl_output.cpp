#include "core/stl_output.hpp"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <StlAPI_Writer.hxx>

#include "core/replacing_file.hpp"

namespace meshford {

namespace {
constexpr double kLinearDeflection = 1.0;   // absolute, in the model's length unit
constexpr double kAngularDeflection = 0.5;  // radians
}  // namespace

namespace {
bool MeshAndWrite(const TopoDS_Shape& shape, const std::string& path) {
  BRepMesh_IncrementalMesh mesh(shape, kLinearDeflection, /*isRelative=*/false, kAngularDeflection,
                                /*isInParallel=*/false);
  if (!mesh.IsDone()) return false;
  ReplacingFile file(path);
  StlAPI_Writer writer;
  writer.ASCIIMode() = false;
  // The writer orients every triangle by its face and writes the facet normals; it reports
  // false for a shape without triangles and for a file it cannot write.
  if (!writer.Write(shape, file.temporary().c_str())) return false;
  return file.commit();
}
}  // namespace

bool MeshAndWriteStl(const TopoDS_Shape& shape, const std::string& path) {
  if (shape.IsNull()) return false;
  const bool written = MeshAndWrite(shape, path);
  // The mesher leaves its triangulations and the edges' polygons on them in the shape; where it
  // skipped faces some of those polygons are held by nothing that the shape frees. Removing the
  // mesh from the shape hands them back.
  BRepTools::Clean(shape);
  return written;
}

}  // namespace meshford
