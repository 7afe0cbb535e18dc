// The elements side of the input set: the document's element tree written as the solver's
// elements file, and the tree's queries the task file needs.
#pragma once

#include <vector>

#include "modeller/grid/elements-file/elements_file.hpp"
#include "modeller/solver-input/jex-file/solver_input_parts.hpp"

namespace modeller {

class CSolvElemsContainer;

// Some element of the tree has a fan whose flow rate is a function (a curve).
bool HasFanCurve(const CSolvElemsContainer& root);

// A block's radiation surfaces and porous side plates as the elements file takes them; none when
// the block has not had them built.
std::vector<RadiationSurfaceRecord> RadiationSurfaceRecords(const CSolvElemsContainer& block);
std::vector<BoundaryPlateRecord> BoundaryPlateRecords(const CSolvElemsContainer& block);

// The writers over `grid`'s current element tree (refreshed before the file is written).
ElementsFileWriter MakeElementsFileWriter(CDocGrid& grid);

}  // namespace modeller
