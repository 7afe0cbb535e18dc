// STEP files of faceted shapes read without the geometry library: shells of planar faces each
// bounded by one loop of points (POLY_LOOP) or of straight edges, in a faceted solid, a solid of
// one shell or a surface model, as this module writes them for STL files (and wrote them through
// the geometry library before) and other tools write meshes. Reading is linear
// in the file; every reference, count and number is checked before it is used. A file of any
// other form is left to the geometry library.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/step_exchange_text.hpp"
#include "convert/stl_reader.hpp"

namespace meshford {

struct FacetedParts {
  // Each distinct shell's triangles in millimetres, ordered by their loops, in the order the
  // shape representations list their solids and surface models.
  std::vector<std::vector<StlFacet>> shells;
};

// The shells of a faceted file; no value when the file holds anything else (curves other than
// lines, edges on surfaces, components placed away from where they were drawn, faces with holes
// or non-convex loops, lengths in a unit other than a metre's multiple), which the geometry
// library reads instead. Throws StepError, saying what and where, for a malformed file or a
// faceted one with a broken reference, a missing parameter or a coordinate that is no finite
// number.
std::optional<FacetedParts> ReadFacetedStep(std::string_view text);

// The file at `path` (StepError also when it cannot be read or is larger than the module reads).
std::optional<FacetedParts> ReadFacetedStepFile(const std::string& path);

}  // namespace meshford
