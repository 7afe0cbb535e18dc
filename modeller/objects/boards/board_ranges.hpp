// The ranges a board's stored values must be in when it is read: its materials and its imported
// vias, each failure told as the named board part that holds it.
#pragma once

#include <string>
#include <vector>

#include "common/archive/archive.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

// Conductivities base, in plane x and y, through; densities and heat capacities of base and board.
void RequireBoardMaterials(const common::Archive& ar, const std::string& object, double* const material[4],
                           double* const densities[4]);
void RequireImportedVias(const common::Archive& ar, const std::string& object, const std::vector<ImportedVia>& vias);

}  // namespace modeller
