// The module's exports: each turns its C arguments into the area call that does the work and
// lets no exception out.
#include "meshford.h"

#include <iostream>
#include <string>

#include "board/convert_board.hpp"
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

}  // extern "C"
