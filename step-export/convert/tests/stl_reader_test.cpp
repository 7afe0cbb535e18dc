#include "convert/stl_reader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace meshford {
namespace {

std::vector<StlFacet> read_stl_bytes(const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadStl(in, bytes.size());
}

// A binary file: the 80-byte header (its first characters given), the count, then the records.
std::string binary_stl(const std::string& header, std::uint32_t count, const std::vector<float>& records) {
  std::string bytes = header + std::string(80 - header.size(), ' ');
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
  for (std::size_t i = 0; i < records.size(); ++i) {
    char four[4];
    std::memcpy(four, &records[i], 4);  // the test machine is little-endian, like the format
    bytes.append(four, 4);
    if (i % 12 == 11) bytes.append(2, '\0');  // the attribute bytes
  }
  return bytes;
}

const std::vector<float> kOneTriangle = {0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0};
const StlFacet kOneFacet = {{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}};
const std::string kAsciiFacet =
    " facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 2 0 0\n   vertex 0 3 0\n  endloop\n endfacet\n";

TEST(StlReader, ReadsBothFormsAndTheirVariants) {
  const struct {
    const char* name;
    std::string bytes;
    std::size_t facets;
  } cases[] = {
      {"binary", binary_stl("made by a program", 1, kOneTriangle), 1},
      {"binary whose header opens with solid", binary_stl("solid part", 1, kOneTriangle), 1},
      {"ascii", "solid part one\n" + kAsciiFacet + "endsolid part one\n", 1},
      {"ascii in capitals, signed numbers",
       "SOLID\nFACET NORMAL 0 0 +1\nOUTER LOOP\nVERTEX +0 0 0e0\nVERTEX 2.0 0 0\nVERTEX 0 3E0 -0\nENDLOOP\n"
       "ENDFACET\nENDSOLID\n",
       1},
      {"ascii without endsolid", "solid\n" + kAsciiFacet, 1},
      {"ascii with two solids", "solid a\n" + kAsciiFacet + "endsolid a\nsolid b\n" + kAsciiFacet + kAsciiFacet +
                                    "endsolid b\n",
       3},
      {"ascii without facets", "solid none\nendsolid none\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto facets = read_stl_bytes(c.bytes);
    ASSERT_EQ(facets.size(), c.facets);
    for (const auto& facet : facets) EXPECT_EQ(facet, kOneFacet);
  }
}

TEST(StlReader, MalformedFilesSayWhatIsWrong) {
  auto nan_corner = kOneTriangle;
  nan_corner[7] = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "neither binary STL nor opens with \"solid\""},
      {"binary count above its size", binary_stl("", 2, kOneTriangle), "triangle count does not match its size of 134 bytes"},
      {"binary count 4294967295", binary_stl("", 0xFFFFFFFF, kOneTriangle), "does not match"},
      {"a long word", "solid\nfacet normal 0 0 1 outer " + std::string(60, 'y'),
       "line 2: \"loop\" expected, \"yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...\" found"},
      {"raw bytes in a word", "solid\nfacet normal 0 0 1 outer loop vertex 0 0 \x01\xff\x7f", "\"???\" found"},
      {"binary corner not a number", binary_stl("", 1, nan_corner), "triangle 1 has a corner that is not a finite number"},
      // The smallest input that made the library's reader read past its buffer.
      {"facets without solid", "\nfacet\nouter\n0 0 0\n2 2 0\n2 0 0\n\n\nf", "neither binary STL nor opens"},
      {"facet cut short", "solid\n facet normal 0 0 1\n  outer loop\n   vertex 0 0 0\n   vertex 2",
       "line 5: a finite number expected, the file ends"},
      {"vertex not finite", "solid\nfacet normal 0 0 1 outer loop vertex 0 0 nan", "line 2: a finite number expected, \"nan\" found"},
      {"vertex overflows", "solid\nfacet normal 0 0 1 outer loop vertex 0 0 1e999", "a finite number expected, \"1e999\""},
      {"keyword misspelt", "solid\nfacet normal 0 0 1\nouter lop\n", "line 3: \"loop\" expected, \"lop\" found"},
      {"two vertices", "solid\nfacet normal 0 0 1 outer loop vertex 0 0 0 vertex 1 0 0 endloop",
       "\"vertex\" expected, \"endloop\" found"},
      {"text after endsolid", "solid\nendsolid\ngarbage\n", "\"solid\" or the end of the file expected"},
      {"a word without end", "solid\n" + std::string(100000, 'f'), "line 2: a word is too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      read_stl_bytes(c.bytes);
      ADD_FAILURE() << "read without error";
    } catch (const StlError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Other programs end a binary file with a line end or a NUL after its last triangle: the count
// decides, the rest is passed over with a note, also when the header opens with "solid".
TEST(StlReader, BytesAfterTheLastBinaryTriangleAreIgnoredWithANote) {
  const struct {
    const char* name;
    std::string bytes;
    const char* note;
  } cases[] = {
      {"a line end", binary_stl("made by a program", 1, kOneTriangle) + "\n", "1 bytes after the last of the 1 triangles are ignored"},
      {"a NUL", binary_stl("", 1, kOneTriangle) + std::string(1, '\0'), "1 bytes after the last of the 1 triangles are ignored"},
      {"a header opening with solid", binary_stl("solid part", 1, kOneTriangle) + "\r\n",
       "2 bytes after the last of the 1 triangles are ignored"},
      {"no trailing bytes", binary_stl("solid part", 1, kOneTriangle), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.bytes);
    std::string note;
    const auto facets = ReadStl(in, c.bytes.size(), &note);
    ASSERT_EQ(facets.size(), 1u);
    EXPECT_EQ(facets[0], kOneFacet);
    EXPECT_EQ(note, c.note);
  }
}

}  // namespace
}  // namespace meshford
