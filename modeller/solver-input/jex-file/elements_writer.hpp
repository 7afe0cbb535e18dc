// The elements side of the input set: the document's element tree written as the solver's
// elements file, and the tree's queries the task file needs.
#pragma once

#include "modeller/solver-input/jex-file/solver_input_parts.hpp"

namespace modeller {

class CSolvElemsContainer;

// Some element of the tree has a fan whose flow rate is a function (a curve).
bool HasFanCurve(const CSolvElemsContainer& root);

// The writers over `grid`'s current element tree (refreshed before the file is written).
ElementsFileWriter MakeElementsFileWriter(CDocGrid& grid);

}  // namespace modeller
