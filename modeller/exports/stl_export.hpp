// The model's solid geometry as STL: one file, or one file per part (each object, or each
// parametric object with every object inside it), binary or ASCII, coordinates in a chosen
// length unit. Each file is written under a temporary name beside it and renamed when complete.
#pragma once

#include <string>
#include <vector>

#include "common/units/units_table.hpp"

namespace modeller {

class CPreprocModelData;
class CNodeObj;

struct StlExportOptions {
  bool binary = true;
  bool single_file = true;
};

struct StlExportResult {
  bool ok = true;
  std::string failed_path;          // the first file that could not be written
  std::vector<std::string> files;   // written, in order
  std::size_t facets = 0;
};

StlExportResult ExportStl(const CPreprocModelData& data, const std::string& path, const common::CUnitDef& unit,
                          StlExportOptions options);

// "Unable to write the STL file '<path>'."
std::string StlWriteFailureText(const std::string& path);

// The part name of a node below `interior`: names joined by "-", every "/", "\" and ".." of a
// name made "_", so that a per-part file stays in the chosen folder.
std::string StlPartName(const CNodeObj& node, const CNodeObj* interior);

}  // namespace modeller
