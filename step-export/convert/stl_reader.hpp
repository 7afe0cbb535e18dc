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
// bytes 80 to 83 is binary, and so is a longer one that is not text only: the bytes after its
// last triangle are ignored and `note` (when given) says so. Otherwise a file opening with
// "solid" is ASCII (facets of "facet normal n n n", "outer loop", three "vertex x y z",
// "endloop", "endfacet", up to "endsolid" or the end of the file); anything else, a binary count
// above the size, a malformed facet or a coordinate that is not a finite number throws StlError
// saying what and where (a word of the file shown as printable text only, cut to 40 characters).
std::vector<StlFacet> ReadStl(std::istream& in, std::uint64_t size, std::string* note = nullptr);

// The file at `path`; StlError also when it cannot be opened or read.
std::vector<StlFacet> ReadStlFile(const std::string& path, std::string* note = nullptr);

}  // namespace meshford
