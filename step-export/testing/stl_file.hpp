// An STL reader and writer of the tests' own: the reader checks what the module writes without
// going through the library that wrote it, and the writer makes the STL fixtures.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace meshford::testing {

using Point = std::array<double, 3>;
using Corners = std::array<Point, 3>;

struct StlTriangle {
  Point normal;
  Corners corners;
};

struct Extent {
  Point low;
  Point high;
};

// Reads a binary STL file; throws when its size is not 84 bytes plus 50 per counted triangle.
std::vector<StlTriangle> read_binary_stl(const std::string& path);

// Volume enclosed by the triangles (divergence theorem; positive for outward orientation).
double enclosed_volume(const std::vector<StlTriangle>& mesh);
Extent extent_of(const std::vector<StlTriangle>& mesh);
// Area of the triangles facing +z (by their corner order, within a few degrees of it).
double area_facing_up(const std::vector<StlTriangle>& mesh);
// Undirected edges (by exact corner coordinates) not shared by exactly two triangles.
std::size_t edges_not_in_two_triangles(const std::vector<StlTriangle>& mesh);
// Triangles whose normal is not of unit length or points against the corner order.
std::size_t normals_against_corner_order(const std::vector<StlTriangle>& mesh);

// The twelve outward-ordered triangles of the cube [0, edge]^3.
std::vector<Corners> cube_triangles(double edge);
void write_binary_stl(const std::string& path, const std::vector<Corners>& triangles);
void write_ascii_stl(const std::string& path, const std::vector<Corners>& triangles);

}  // namespace meshford::testing
