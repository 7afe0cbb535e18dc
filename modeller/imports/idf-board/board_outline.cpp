#include "modeller/imports/idf-board/board_outline.hpp"

#include <filesystem>

#include "modeller/imports/stl/stl_import_data.hpp"

namespace modeller {
namespace {

constexpr std::int32_t kMetres = 2;  // the length unit of the units table the STL is written in

std::string NotBuilt(const std::string& why) {
  std::string out(kMsgPreciseOutlineNotBuilt);
  out.replace(out.find("%s"), 2, why);
  return out;
}

const char* ConversionFailure(int result) {
  switch (result) {
    case kBoardNoDescription:
      return "the board description file is missing";
    case kBoardNoOutline:
      return "the board outline is not one closed loop";
    default:
      return "the board solid could not be made";
  }
}

}  // namespace

Ref<CImportObj> ReadBoardOutlineBody(const std::string& stlPath) {
  CStlImportData data;
  if (!data.ReadFile(stlPath) || data.facets.empty() || data.bounds.IsEmpty()) return {};
  ImportedMesh mesh;
  mesh.facets.reserve(data.facets.size());
  for (const StlFacet& f : data.facets) {
    ImportedMesh::Facet out;
    for (int k = 0; k < 3; ++k) {
      const StlPoint& p = f.Corner(k);
      out.v[k][0] = p.x, out.v[k][1] = p.y, out.v[k][2] = p.z;
    }
    out.normal[0] = f.normal.x, out.normal[1] = f.normal.y, out.normal[2] = f.normal.z;
    mesh.facets.push_back(out);
  }
  Ref<CImportObj> body(new CImportObj);
  body->SetName("Board outline");
  body->SetImportedGeometry(mesh, data.bounds.min, kMetres, false);
  return body;
}

PreciseOutlineResult BuildPreciseOutline(IIdfBoard& board, IIdfExtrusion& extrusion, double thickness,
                                         const PreciseOutlineRequest& request) {
  PreciseOutlineResult result;
  const std::filesystem::path folder(request.folder);
  const std::string description = (folder / "board.dat").string(), stl = (folder / "stltemp.stl").string();
  // An STL an earlier import left must never stand in for this board.
  std::error_code ignored;
  std::filesystem::remove(stl, ignored);
  if (!WriteBoardDescription(board, extrusion, thickness, request.description, description).written) {
    result.failure = NotBuilt("the board description file could not be written");
    return result;
  }
  if (!request.convert) {
    result.failure = NotBuilt("the STEP and STL module is not available");
    return result;
  }
  const int converted = request.convert(description, stl);
  if (converted == kBoardStopped) {
    result.cancelled = true;
    return result;
  }
  if (converted != kBoardConverted) {
    result.failure = NotBuilt(ConversionFailure(converted));
    return result;
  }
  result.body = ReadBoardOutlineBody(stl);
  if (!result.body) result.failure = NotBuilt("the outline's STL file could not be read");
  return result;
}

}  // namespace modeller
