// The model as a STEP assembly through the Meshford module: each object described by its kind,
// its corners in the chosen unit and its world axis; the module builds, groups and writes the
// solids. Pieces of a split object travel as one part, a parametric object's objects as one group.
#pragma once

#include <string>

#include "common/units/units_table.hpp"
#include "step-export/library/meshford.h"

namespace modeller {

class CPreprocModelData;

// The module's session exports, each looked up by name; any one missing: no export.
struct MeshfordStepExports {
  ExportMeshfordBeginFn begin = nullptr;
  ExportMeshfordParamBeginFn paramBegin = nullptr;
  ExportMeshfordPartBeginFn partBegin = nullptr;
  ExportMeshfordProcessObjectFn processObject = nullptr;
  ExportMeshfordPartEndFn partEnd = nullptr;
  ExportMeshfordParamEndFn paramEnd = nullptr;
  ExportMeshfordEndFn end = nullptr;
  // Imported bodies as their triangles; a module without it writes every other object.
  ExportMeshfordProcessMeshFn processMesh = nullptr;
  bool Complete() const {
    return begin && paramBegin && partBegin && processObject && partEnd && paramEnd && end;
  }
};

enum class StepExportOutcome { kWritten, kNoModule, kFailed };

struct StepExportRequest {
  std::string path, author, company, project_name;
};

StepExportOutcome ExportStep(const CPreprocModelData& data, const StepExportRequest& request,
                             const common::CUnitDef& unit, const MeshfordStepExports& module);

inline constexpr const char* kStepModuleMissing = "The STEP export module is not available.";
// "Unable to write the STEP file '<path>'."
std::string StepWriteFailureText(const std::string& path);

}  // namespace modeller
