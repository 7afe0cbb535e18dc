// STL to STEP: the triangles of an STL file (binary or ASCII) become the planar faces of one
// STEP shell, triangles with common corners sharing their vertices and edges.
#pragma once

#include <string>

namespace meshford {

// 0 when the STEP file was written; non-zero when the STL file is unreadable or empty, no face
// could be built, or the STEP file could not be written. No STEP file is left on failure.
int ConvertStlToStep(const std::string& stl_path, const std::string& step_path);

}  // namespace meshford
