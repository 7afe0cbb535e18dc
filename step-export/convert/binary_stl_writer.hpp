// Triangles written as a binary STL file, each with the unit normal of its corner order.
#pragma once

#include <string>
#include <vector>

#include "convert/stl_reader.hpp"

namespace meshford {

// Replaces the file at `path` only once the new one is complete; false when it could not be
// written (the path is then left as it was) or there is no triangle.
bool WriteBinaryStl(const std::vector<StlFacet>& triangles, const std::string& path);

}  // namespace meshford
