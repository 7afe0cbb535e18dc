#include "core/stl_output.hpp"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <StlAPI_Writer.hxx>

#include <algorithm>

#include "core/replacing_file.hpp"

namespace meshford {

namespace {
constexpr double kAngularDeflection = 0.5;  // radians
// The chord height as a share of the body's smallest extent: a fixed height made a 0.1 m disc in
// metres a hexagon. A flat or planar body counts as one a hundredth as thick as it is long, so
// that its outline is not cut into dust.
constexpr double kDeflectionPerExtent = 0.1;
constexpr double kFlattestExtent = 0.01;

double LinearDeflectionFor(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box, /*useTriangulation=*/false);
  if (box.IsVoid()) return 1.0;  // nothing to mesh; any value does
  double low[3], high[3];
  box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
  double smallest = high[0] - low[0], largest = smallest;
  for (int i = 1; i < 3; ++i) {
    smallest = std::min(smallest, high[i] - low[i]);
    largest = std::max(largest, high[i] - low[i]);
  }
  if (!(largest > 0.0)) return 1.0;
  return kDeflectionPerExtent * std::max(smallest, kFlattestExtent * largest);
}

bool MeshAndWrite(const TopoDS_Shape& shape, const std::string& path) {
  BRepMesh_IncrementalMesh mesh(shape, LinearDeflectionFor(shape), /*isRelative=*/false, kAngularDeflection,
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
