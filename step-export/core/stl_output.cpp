#include "core/stl_output.hpp"

#include <BRepMesh_IncrementalMesh.hxx>
#include <StlAPI_Writer.hxx>

#include "core/replacing_file.hpp"

namespace meshford {

namespace {
constexpr double kLinearDeflection = 1.0;   // absolute, in the model's length unit
constexpr double kAngularDeflection = 0.5;  // radians
}  // namespace

bool MeshAndWriteStl(const TopoDS_Shape& shape, const std::string& path) {
  if (shape.IsNull()) return false;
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

}  // namespace meshford
