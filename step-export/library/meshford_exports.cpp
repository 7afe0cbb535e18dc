// The module's exports: each turns its C arguments into the area call that does the work and
// lets no exception out.
#include "meshford.h"

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "board/convert_board.hpp"
#include "convert/facet_shell.hpp"
#include "convert/step_to_stl.hpp"
#include "convert/stl_to_step.hpp"
#include "core/export_guard.hpp"
#include "core/library_messages.hpp"
#include "session/export_session.hpp"

namespace {

constexpr int kSessionFailed = 1;

// The one export session of the process (module data, created on first use).
meshford::ExportSession& session() {
  static meshford::ExportSession the_session;
  return the_session;
}

std::string text(const char* value) { return value != nullptr ? std::string(value) : std::string(); }

int32_t copy_text(const std::string& from, char* text, int32_t size) {
  if (text != nullptr && size > 0) {
    const std::size_t n = std::min(from.size(), static_cast<std::size_t>(size) - 1);
    from.copy(text, n);
    text[n] = '\0';
  }
  return static_cast<int32_t>(std::min<std::size_t>(from.size(), INT32_MAX));
}

// Every edge between exactly two faces: the surface encloses a volume.
bool closed(const TopoDS_Shell& shell) {
  TopTools_IndexedDataMapOfShapeListOfShape faces_of;
  TopExp::MapShapesAndAncestors(shell, TopAbs_EDGE, TopAbs_FACE, faces_of);
  for (int i = 1; i <= faces_of.Extent(); ++i)
    if (faces_of(i).Extent() != 2) return false;
  return faces_of.Extent() > 0;
}

__attribute__((constructor)) void on_load() { meshford::quiet_library_messages(); }

}  // namespace

extern "C" {

int ExportMeshfordBegin(const char* model_name) {
  return meshford::guarded("Export begin", kSessionFailed, [&] { return session().Begin(text(model_name)); });
}

// The grouping is carried by the flags of the object and end calls.
int ExportMeshfordParamBegin(void) { return 0; }
int ExportMeshfordPartBegin(void) { return 0; }

int ExportMeshfordProcessObject(uint32_t part_flag, int32_t group_flag, uint32_t kind, const char* name,
                                uint32_t colour, double x1, double y1, double z1, double x2, double y2, double z2,
                                double x3, double y3, double z3, double x4, double y4, double z4, double x5,
                                double y5, double z5, double height, int32_t axis) {
  return meshford::guarded("Object export", kSessionFailed, [&] {
    meshford::ObjectDescription description;
    description.kind = kind;
    description.points = {gp_Pnt(x1, y1, z1), gp_Pnt(x2, y2, z2), gp_Pnt(x3, y3, z3), gp_Pnt(x4, y4, z4),
                          gp_Pnt(x5, y5, z5)};
    description.height = height;
    description.axis = axis;
    return session().ProcessObject(part_flag, group_flag, description, text(name), colour);
  });
}

int ExportMeshfordProcessMesh(uint32_t part_flag, int32_t group_flag, const char* name, uint32_t colour,
                              const double* corners, int32_t facet_count) {
  return meshford::guarded("Mesh export", kSessionFailed, [&] {
    if (facet_count < 0 || (facet_count > 0 && corners == nullptr)) return kSessionFailed;
    std::vector<meshford::StlFacet> facets(static_cast<std::size_t>(facet_count));
    for (std::size_t f = 0; f < facets.size(); ++f)
      for (std::size_t c = 0; c < 3; ++c)
        for (std::size_t a = 0; a < 3; ++a) facets[f][c][a] = corners[9 * f + 3 * c + a];
    const meshford::FacetShell faces = meshford::BuildFacetShell(facets);
    if (faces.shell.IsNull()) return 0;
    TopoDS_Shape shape = faces.shell;
    // A closed surface is the body's solid; an open one stays the shell it is.
    if (closed(faces.shell)) {
      BRepBuilderAPI_MakeSolid solid(faces.shell);
      if (solid.IsDone()) shape = solid.Shape();
    }
    return session().AddShape(part_flag, group_flag, shape, text(name), colour);
  });
}

int ExportMeshfordPartEnd(uint32_t group_flag, const char* name, uint32_t colour) {
  return meshford::guarded("Part export", kSessionFailed,
                           [&] { return session().PartEnd(group_flag, text(name), colour); });
}

int ExportMeshfordParamEnd(const char* name, uint32_t colour) {
  return meshford::guarded("Group export", kSessionFailed, [&] { return session().ParamEnd(text(name), colour); });
}

int ExportMeshfordEnd(const char* path, const char* author, const char* organization, const char* title) {
  return meshford::guarded("STEP export", kSessionFailed, [&] {
    if (path == nullptr) return kSessionFailed;
    return session().End(path, {text(author), text(organization), text(title)});
  });
}

int ConvertBoard(const char* description_path, const char* stl_path, MeshfordBoardProgress progress) {
  return meshford::guarded("Board conversion", meshford::kBoardFailed, [&] {
    if (description_path == nullptr) return static_cast<int>(meshford::kBoardMissing);
    if (stl_path == nullptr) return static_cast<int>(meshford::kBoardFailed);
    return meshford::ConvertBoard(description_path, stl_path, progress, std::cout);
  });
}

int Meshford(const char* step_path, const char* stl_path, MeshfordPartWritten part_written,
             MeshfordCancelAsked cancel_asked, void* context, int32_t* part_count) {
  if (part_count != nullptr) *part_count = 0;
  return meshford::guarded("STEP to STL", meshford::kStepPartFailed, [&] {
    if (step_path == nullptr || stl_path == nullptr) return static_cast<int>(meshford::kStepPartFailed);
    return meshford::ConvertStepToStl(step_path, stl_path, part_written, cancel_asked, context, part_count);
  });
}

int StlToMeshford(const char* stl_path, const char* step_path) {
  return meshford::guarded("STL to STEP", 1, [&] {
    if (stl_path == nullptr || step_path == nullptr) return 1;
    return meshford::ConvertStlToStep(stl_path, step_path);
  });
}

int32_t MeshfordLastFailure(char* text, int32_t size) { return copy_text(meshford::LastStepFailure(), text, size); }
int32_t MeshfordPartName(char* text, int32_t size) { return copy_text(meshford::CurrentPartName(), text, size); }

}  // extern "C"
