#include "convert/stl_to_step.hpp"

#include <IFSelect_ReturnStatus.hxx>
#include <Poly_Triangulation.hxx>
#include <RWStl.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>

#include "core/export_guard.hpp"
#include "core/replacing_file.hpp"
#include "shapes/object_shape.hpp"
#include "shapes/planar_faces.hpp"

namespace meshford {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;

int convert(const std::string& stl_path, const std::string& step_path) {
  // The reader tells ASCII from binary, merges equal nodes and drops degenerate triangles.
  const Handle(Poly_Triangulation) mesh = RWStl::ReadFile(stl_path.c_str());
  if (mesh.IsNull() || mesh->NbTriangles() == 0) return kFailed;

  TopoDS_Compound faces;
  TopoDS_Builder builder;
  builder.MakeCompound(faces);
  int face_count = 0;
  for (int t = 1; t <= mesh->NbTriangles(); ++t) {
    int n1 = 0, n2 = 0, n3 = 0;
    mesh->Triangle(t).Get(n1, n2, n3);
    const gp_Pnt p1 = mesh->Node(n1), p2 = mesh->Node(n2), p3 = mesh->Node(n3);
    try {
      builder.Add(faces, PolygonFace({p1, p2, p3}));
      ++face_count;
    } catch (const ShapeError&) {
      // A triangle without area makes no face.
    } catch (const Standard_Failure&) {
    }
  }
  if (face_count == 0) return kFailed;

  STEPControl_Writer writer;
  if (writer.Transfer(faces, STEPControl_AsIs, /*compgraph=*/true) != IFSelect_RetDone) return kFailed;
  ReplacingFile file(step_path);
  if (writer.Write(file.temporary().c_str()) != IFSelect_RetDone) return kFailed;
  return file.commit() ? kWritten : kFailed;
}

}  // namespace

int ConvertStlToStep(const std::string& stl_path, const std::string& step_path) {
  return guarded("STL to STEP", kFailed, [&] { return convert(stl_path, step_path); });
}

}  // namespace meshford
