// Bodies and files for the STL import's tests: closed triangle meshes with outward
// counter-clockwise facets, written as binary or ASCII STL.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "modeller/imports/stl/stl_facet.hpp"

namespace modeller::stl_testing {

inline StlFacet Facet(StlPoint a, StlPoint b, StlPoint c) {
  StlFacet f{{}, a, b, c};
  ComputeFacetNormal(f);
  return f;
}

// A box's twelve facets, outward.
inline StlFacetArray Box(StlPoint lo, StlPoint hi) {
  const StlPoint p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                         {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  StlFacetArray out;
  for (const auto& q : quads) {
    out.push_back(Facet(p[q[0]], p[q[1]], p[q[2]]));
    out.push_back(Facet(p[q[0]], p[q[2]], p[q[3]]));
  }
  return out;
}

// An icosahedron subdivided `levels` times onto the sphere (20 * 4^levels facets).
inline StlFacetArray Icosphere(int levels, double radius, StlPoint centre = {}) {
  const double t = (1.0 + std::sqrt(5.0)) / 2.0;
  std::vector<StlPoint> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                             {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  auto unit = [](StlPoint p) {
    const double l = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return StlPoint{p.x / l, p.y / l, p.z / l};
  };
  for (auto& p : v) p = unit(p);
  for (int level = 0; level < levels; ++level) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      if (auto it = middles.find(key); it != middles.end()) return it->second;
      v.push_back(unit({(v[a].x + v[b].x) / 2, (v[a].y + v[b].y) / 2, (v[a].z + v[b].z) / 2}));
      return middles[key] = static_cast<int>(v.size()) - 1;
    };
    std::vector<std::array<int, 3>> next;
    for (const auto& tri : f) {
      const int a = middle(tri[0], tri[1]), b = middle(tri[1], tri[2]), c = middle(tri[2], tri[0]);
      next.insert(next.end(), {{tri[0], a, c}, {tri[1], b, a}, {tri[2], c, b}, {a, b, c}});
    }
    f = std::move(next);
  }
  StlFacetArray out;
  auto at = [&](int i) { return StlPoint{centre.x + radius * v[i].x, centre.y + radius * v[i].y, centre.z + radius * v[i].z}; };
  for (const auto& tri : f) out.push_back(Facet(at(tri[0]), at(tri[1]), at(tri[2])));
  return out;
}

// A torus about z: tube radius r at distance R, n by m quads.
inline StlFacetArray Torus(double R, double r, int n, int m) {
  // Indices wrap, so that the seam's corners are the same numbers on both sides.
  auto at = [&](int i, int j) {
    i %= n;
    j %= m;
    const double u = 2 * M_PI * i / n, w = 2 * M_PI * j / m;
    return StlPoint{(R + r * std::cos(w)) * std::cos(u), (R + r * std::cos(w)) * std::sin(u), r * std::sin(w)};
  };
  StlFacetArray out;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < m; ++j) {
      const StlPoint a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      out.push_back(Facet(a, b, c));
      out.push_back(Facet(a, c, d));
    }
  return out;
}

// A cylinder along z of `sides` sides; caps between rim vertices, or fans about a centre vertex.
inline StlFacetArray Cylinder(int sides, double radius, double height, bool fanCaps) {
  auto rim = [&](int i, double z) {
    i %= sides;
    const double a = 2 * M_PI * i / sides;
    return StlPoint{radius * std::cos(a), radius * std::sin(a), z};
  };
  StlFacetArray out;
  for (int i = 0; i < sides; ++i) {
    out.push_back(Facet(rim(i, 0), rim(i + 1, 0), rim(i + 1, height)));
    out.push_back(Facet(rim(i, 0), rim(i + 1, height), rim(i, height)));
  }
  for (int i = 0; i < sides; ++i) {
    if (fanCaps) {
      out.push_back(Facet({0, 0, 0}, rim(i + 1, 0), rim(i, 0)));
      out.push_back(Facet({0, 0, height}, rim(i, height), rim(i + 1, height)));
    } else if (i >= 1 && i + 1 < sides) {
      out.push_back(Facet(rim(0, 0), rim(i + 1, 0), rim(i, 0)));
      out.push_back(Facet(rim(0, height), rim(i, height), rim(i + 1, height)));
    }
  }
  return out;
}

inline void PutFloat(std::string& out, float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

// The bytes of a binary STL file; `count` overrides the facet count written.
inline std::string BinaryStl(const StlFacetArray& facets, std::int64_t count = -1, const std::string& header = "") {
  std::string out(80, ' ');
  out.replace(0, std::min<std::size_t>(header.size(), 80), header.substr(0, 80));
  const auto n = static_cast<std::uint32_t>(count < 0 ? static_cast<std::int64_t>(facets.size()) : count);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
  for (const StlFacet& f : facets) {
    for (double v : {f.normal.x, f.normal.y, f.normal.z}) PutFloat(out, static_cast<float>(v));
    for (const StlPoint* p : {&f.a, &f.b, &f.c})
      for (double v : {p->x, p->y, p->z}) PutFloat(out, static_cast<float>(v));
    out += std::string(2, '\0');
  }
  return out;
}

inline std::string AsciiStl(const StlFacetArray& facets, const std::string& name = "body") {
  std::string out = "solid " + name + "\n";
  char line[256];
  for (const StlFacet& f : facets) {
    std::snprintf(line, sizeof line, "  facet normal %g %g %g\n    outer loop\n", f.normal.x, f.normal.y, f.normal.z);
    out += line;
    for (const StlPoint* p : {&f.a, &f.b, &f.c}) {
      std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g\n", p->x, p->y, p->z);
      out += line;
    }
    out += "    endloop\n  endfacet\n";
  }
  return out + "endsolid " + name + "\n";
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace modeller::stl_testing
