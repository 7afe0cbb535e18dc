// A STEP file turned into STL parts by the STEP and STL module: the module runs on a worker
// thread and writes each part to one temporary STL file; the worker reads each into its own
// import data and hands the caller's thread a finished body named after its product, else
// "<file name>-<n>" (the number moves on when a part cannot be read). The caller's thread takes
// the bodies as they come.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modeller/app/meshford_module.hpp"
#include "modeller/imports/stl/stl_object.hpp"

namespace modeller {

enum class StepConversionResult { kConverted, kCancelled, kUnreadable, kNoModule };

inline constexpr const char* kStepUnreadableFormat = "Unable to import STEP file %s.";

// Converts `stepPath`, with the temporary file "STLTEMP.STL" in `tempFolder`. `onPart` runs on
// the caller's thread for every body, in the module's order; `idle` (may be empty) runs on the
// caller's thread between looks at the queue, e.g. to keep a window alive. `cancel` is read by
// the worker before each part. `why` (may be null) gets what the module said of its failure
// (empty when it said nothing).
StepConversionResult ConvertStepFile(const CMeshfordModule& module, const std::string& stepPath,
                                     const std::string& tempFolder, const std::atomic<bool>& cancel,
                                     const std::function<void(std::unique_ptr<CStlObject>)>& onPart,
                                     const std::function<void()>& idle = {}, std::string* why = nullptr);

// "Unable to import STEP file NAME." with the file's name and extension, and `why`, as the module
// said it when the conversion read nothing (nothing more when empty).
std::string StepUnreadableText(const std::string& stepPath, const std::string& why);

}  // namespace modeller
