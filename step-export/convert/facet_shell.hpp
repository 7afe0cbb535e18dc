// STL triangles as the planar faces of one shell in which triangles that share corners share
// vertices and edges: each corner and each edge is one entity of the STEP file, not one per
// triangle, and a closed surface reads back as one part.
#pragma once

#include <TopoDS_Shell.hxx>

#include <vector>

#include "convert/stl_reader.hpp"

namespace meshford {

struct FacetShell {
  TopoDS_Shell shell;  // null when no triangle made a face
  int face_count = 0;  // triangles without area make none
};

// Corners are shared when their coordinates are exactly equal (the STL file repeats them
// bit for bit); the whole build is linear in the number of triangles.
FacetShell BuildFacetShell(const std::vector<StlFacet>& facets);

}  // namespace meshford
