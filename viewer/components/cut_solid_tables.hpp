// The node tables of the diagonally cut solids (prism, tetrahedron, pyramid, heptahedron): which
// nodes of each box face they keep, the prism's sloped face and the sloped triangles. The file
// lists a cut solid's surface values in exactly this order.
#pragma once

#include <array>
#include <cstdint>

namespace viewer::cut {

// Face codes for x-low, x-high, y-low, y-high, z-low, z-high: -1 skipped, -2 every node, 0 to 3
// every node but the one whose row * 2 + column equals the code.
using FaceCodes = std::array<std::int8_t, 6>;

constexpr FaceCodes kPrism[3][4] = {
    {{3, 3, -2, -1, -2, -1}, {2, 2, -1, -2, -2, -1}, {1, 1, -2, -1, -1, -2}, {0, 0, -1, -2, -1, -2}},
    {{-2, -1, 3, 3, -2, -1}, {-2, -1, 2, 2, -1, -2}, {-1, -2, 1, 1, -2, -1}, {-1, -2, 0, 0, -1, -2}},
    {{-2, -1, -2, -1, 3, 3}, {-1, -2, -2, -1, 2, 2}, {-2, -1, -1, -2, 1, 1}, {-1, -2, -1, -2, 0, 0}},
};

constexpr FaceCodes kPyramid[3][8] = {
    {{-2, -1, 3, -1, 3, -1}, {-2, -1, -1, 3, 1, -1}, {-2, -1, 2, -1, -1, 3}, {-2, -1, -1, 2, -1, 1},
     {-1, -2, 1, -1, 2, -1}, {-1, -2, -1, 1, 0, -1}, {-1, -2, 0, -1, -1, 2}, {-1, -2, -1, 0, -1, 0}},
    {{3, -1, -2, -1, 3, -1}, {1, -1, -2, -1, -1, 3}, {-1, 3, -2, -1, 2, -1}, {-1, 1, -2, -1, -1, 2},
     {2, -1, -1, -2, 1, -1}, {0, -1, -1, -2, -1, 1}, {-1, 2, -1, -2, 0, -1}, {-1, 0, -1, -2, -1, 0}},
    {{3, -1, 3, -1, -2, -1}, {-1, 3, 1, -1, -2, -1}, {2, -1, -1, 3, -2, -1}, {-1, 2, -1, 1, -2, -1},
     {1, -1, 2, -1, -1, -2}, {-1, 1, 0, -1, -1, -2}, {0, -1, -1, 2, -1, -2}, {-1, 0, -1, 0, -1, -2}},
};

constexpr FaceCodes kTetrahedron[8] = {
    {3, -1, 3, -1, 3, -1}, {-1, 3, 1, -1, 2, -1}, {2, -1, -1, 3, 1, -1}, {-1, 2, -1, 1, 0, -1},
    {1, -1, 2, -1, -1, 3}, {-1, 1, 0, -1, -1, 2}, {0, -1, -1, 2, -1, 1}, {-1, 0, -1, 0, -1, 0},
};

constexpr FaceCodes kHeptahedron[8] = {
    {0, -2, 0, -2, 0, -2}, {-2, 0, 2, -2, 1, -2}, {1, -2, -2, 0, 2, -2}, {-2, 1, -2, 2, 3, -2},
    {2, -2, 1, -2, -2, 0}, {-2, 2, 3, -2, -2, 1}, {3, -2, -2, 1, -2, 2}, {-2, 3, -2, 3, -2, 3},
};

// The prism's sloped face: column step and row step per axis and orientation.
struct Steps {
  std::array<std::int8_t, 3> column, row;
};
constexpr Steps kPrismSlope[3][4] = {
    {{{1, 0, 0}, {0, -1, 1}}, {{1, 0, 0}, {0, 1, 1}}, {{1, 0, 0}, {0, 1, 1}}, {{1, 0, 0}, {0, -1, 1}}},
    {{{0, 1, 0}, {-1, 0, 1}}, {{0, 1, 0}, {1, 0, 1}}, {{0, 1, 0}, {1, 0, 1}}, {{0, 1, 0}, {-1, 0, 1}}},
    {{{-1, 1, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 0, 1}}, {{1, 1, 0}, {0, 0, 1}}, {{-1, 1, 0}, {0, 0, 1}}},
};

// Sloped triangles by corner codes (bit 0 last x node, bit 1 last y node, bit 2 last z node).
using Triangle = std::array<std::int8_t, 3>;
constexpr Triangle kPyramidTriangles[3][8][2] = {
    {{{1, 4, 6}, {1, 2, 6}}, {{3, 4, 6}, {0, 3, 4}}, {{0, 2, 5}, {2, 5, 6}}, {{0, 2, 7}, {0, 4, 7}},
     {{0, 5, 7}, {0, 3, 7}}, {{2, 5, 7}, {1, 2, 5}}, {{1, 3, 4}, {3, 4, 7}}, {{1, 3, 6}, {1, 5, 6}}},
    {{{1, 2, 5}, {2, 4, 5}}, {{1, 5, 6}, {0, 1, 6}}, {{0, 3, 4}, {3, 4, 5}}, {{0, 4, 7}, {0, 1, 7}},
     {{0, 3, 7}, {0, 6, 7}}, {{3, 4, 7}, {2, 3, 4}}, {{1, 2, 6}, {1, 6, 7}}, {{2, 5, 6}, {2, 3, 5}}},
    {{{2, 3, 4}, {1, 3, 4}}, {{2, 3, 5}, {0, 2, 5}}, {{0, 1, 6}, {1, 3, 6}}, {{0, 1, 7}, {0, 2, 7}},
     {{0, 6, 7}, {0, 5, 7}}, {{1, 6, 7}, {1, 4, 6}}, {{2, 4, 5}, {2, 5, 7}}, {{3, 4, 5}, {3, 4, 6}}},
};
// The tetrahedron and the heptahedron share their sloped triangle.
constexpr Triangle kCornerTriangle[8] = {{1, 2, 4}, {0, 3, 5}, {0, 3, 6}, {1, 2, 7},
                                         {0, 5, 6}, {1, 4, 7}, {2, 4, 7}, {3, 5, 6}};

}  // namespace viewer::cut
