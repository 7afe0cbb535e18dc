// STL files (binary or ASCII) read into their triangles, every size, count and number checked
// before it is used: files come from other programs and from people.
#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace meshford {

// The three corners of one triangle, x y z each; the file's normal is not kept (the face's
// orientation comes from its corners).
using StlFacet = std::array<std::array<double, 3>, 3>;

class StlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the `size` bytes of `in`. A file whose size is 84 bytes plus 50 per triangle counted in
// bytes 80 to 83 is binary; otherwise a file opening with "solid" is ASCII (facets of "facet
// normal n n n", "outer loop", three "vertex x y z", "endloop", "endfacet", up to "endsolid" or
// the end of the file); anything else, a binary count that does not match the size, a malformed
// facet or a coordinate that is not a finite number throws StlError saying what and where.
std::vector<StlFacet> ReadStl(std::istream& in, std::uint64_t size);

// The file at `path`; StlError also when it cannot be opened or read.
std::vector<StlFacet> ReadStlFile(const std::string& path);

}  // namespace meshford
