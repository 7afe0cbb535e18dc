// Triangles written as a faceted boundary representation in STEP's exchange text: one shell of
// planar faces, each bounded by a loop of three shared points. Closed surfaces are written as a
// solid, others as a surface model. Other CAD tools read this form, and so does the module's own
// faceted reader, in time linear in the file.
#pragma once

#include <string>
#include <vector>

#include "convert/stl_reader.hpp"

namespace meshford {

struct FacetedStep {
  std::string text;     // the whole file
  int face_count = 0;   // triangles without area are left out
  bool closed = false;  // every edge joins exactly two faces, once each way
};

// Coordinates are written in millimetres, as given. `name` names the product.
FacetedStep FacetedStepText(const std::vector<StlFacet>& facets, const std::string& name);

}  // namespace meshford
