#include "convert/stl_to_step.hpp"

#include <IFSelect_ReturnStatus.hxx>
#include <STEPControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Builder.hxx>
#include <TopoDS_Compound.hxx>

#include <iostream>

#include "core/export_guard.hpp"
#include "convert/stl_reader.hpp"
#include "core/replacing_file.hpp"
#include "shapes/object_shape.hpp"
#include "shapes/planar_faces.hpp"

namespace meshford {

namespace {

constexpr int kWritten = 0;
constexpr int kFailed = 1;

int convert(const std::string& stl_path, const std::string& step_path) {
  // Our own reader: OpenCASCADE's reads past its buffer on malformed ASCII files. A malformed
  // file throws, and the export reports why.
  std::string note;
  const std::vector<StlFacet> facets = ReadStlFile(stl_path, &note);
  if (!note.empty()) std::cout << "STL to STEP: " << note << std::endl;
  if (facets.empty()) throw StlError("the file holds no triangle");

  TopoDS_Compound faces;
  TopoDS_Builder builder;
  builder.MakeCompound(faces);
  int face_count = 0;
  for (const auto& facet : facets) {
    const auto point = [](const std::array<double, 3>& c) { return gp_Pnt(c[0], c[1], c[2]); };
    try {
      builder.Add(faces, PolygonFace({point(facet[0]), point(facet[1]), point(facet[2])}));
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
