#include "testing/stl_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>

namespace meshford::testing {

namespace {
Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

float read_float(const unsigned char* bytes) {
  float value;
  std::memcpy(&value, bytes, sizeof value);  // STL is little-endian, as is this machine
  return value;
}
Point read_point(const unsigned char* bytes) {
  return {read_float(bytes), read_float(bytes + 4), read_float(bytes + 8)};
}
void put_float(std::string& out, double value) {
  const float f = static_cast<float>(value);
  char bytes[4];
  std::memcpy(bytes, &f, 4);
  out.append(bytes, 4);
}
Point normal_of(const Corners& c) {
  Point n = cross(minus(c[1], c[0]), minus(c[2], c[0]));
  const double length = std::sqrt(dot(n, n));
  return {n[0] / length, n[1] / length, n[2] / length};
}
}  // namespace

std::vector<StlTriangle> read_binary_stl(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 84) throw std::runtime_error("STL shorter than its header");
  std::uint32_t count;
  std::memcpy(&count, bytes.data() + 80, 4);
  if (bytes.size() != 84 + 50 * static_cast<std::size_t>(count)) {
    throw std::runtime_error("STL size is not 84 + 50 * count");
  }
  std::vector<StlTriangle> mesh(count);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + 84;
  for (std::uint32_t t = 0; t < count; ++t, data += 50) {
    mesh[t].normal = read_point(data);
    for (int c = 0; c < 3; ++c) mesh[t].corners[c] = read_point(data + 12 + 12 * c);
  }
  return mesh;
}

double enclosed_volume(const std::vector<StlTriangle>& mesh) {
  double six_volume = 0.0;
  for (const auto& t : mesh) six_volume += dot(t.corners[0], cross(t.corners[1], t.corners[2]));
  return six_volume / 6.0;
}

double area_facing_up(const std::vector<StlTriangle>& mesh) {
  double twice_area = 0.0;
  for (const auto& t : mesh) {
    const Point n = cross({t.corners[1][0] - t.corners[0][0], t.corners[1][1] - t.corners[0][1],
                           t.corners[1][2] - t.corners[0][2]},
                          {t.corners[2][0] - t.corners[0][0], t.corners[2][1] - t.corners[0][1],
                           t.corners[2][2] - t.corners[0][2]});
    if (n[2] > 0.0 && n[2] * n[2] > 0.99 * dot(n, n)) twice_area += n[2];
  }
  return twice_area / 2.0;
}

Extent extent_of(const std::vector<StlTriangle>& mesh) {
  Extent e;
  e.low.fill(std::numeric_limits<double>::max());
  e.high.fill(std::numeric_limits<double>::lowest());
  for (const auto& t : mesh) {
    for (const auto& p : t.corners) {
      for (int a = 0; a < 3; ++a) {
        e.low[a] = std::min(e.low[a], p[a]);
        e.high[a] = std::max(e.high[a], p[a]);
      }
    }
  }
  return e;
}

std::size_t edges_not_in_two_triangles(const std::vector<StlTriangle>& mesh) {
  std::map<std::pair<Point, Point>, int> uses;
  for (const auto& t : mesh) {
    for (int c = 0; c < 3; ++c) {
      const Point& a = t.corners[c];
      const Point& b = t.corners[(c + 1) % 3];
      ++uses[a < b ? std::make_pair(a, b) : std::make_pair(b, a)];
    }
  }
  return static_cast<std::size_t>(
      std::count_if(uses.begin(), uses.end(), [](const auto& use) { return use.second != 2; }));
}

std::size_t normals_against_corner_order(const std::vector<StlTriangle>& mesh) {
  std::size_t wrong = 0;
  for (const auto& t : mesh) {
    const Point area = cross(minus(t.corners[1], t.corners[0]), minus(t.corners[2], t.corners[0]));
    const bool unit = std::abs(std::sqrt(dot(t.normal, t.normal)) - 1.0) < 1e-5;
    if (!unit || dot(area, t.normal) <= 0.0) ++wrong;
  }
  return wrong;
}

std::vector<Corners> cube_triangles(double s) {
  const Point p[8] = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0},
                      {0, 0, s}, {s, 0, s}, {s, s, s}, {0, s, s}};
  // Two triangles per face, corners counter-clockwise seen from outside.
  const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                           {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  std::vector<Corners> triangles;
  for (const auto& q : quads) {
    triangles.push_back({p[q[0]], p[q[1]], p[q[2]]});
    triangles.push_back({p[q[0]], p[q[2]], p[q[3]]});
  }
  return triangles;
}

void write_binary_stl(const std::string& path, const std::vector<Corners>& triangles) {
  std::string out(80, ' ');
  const auto count = static_cast<std::uint32_t>(triangles.size());
  out.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& t : triangles) {
    const bool degenerate = t[0] == t[1] || t[0] == t[2] || t[1] == t[2];
    const Point n = degenerate ? Point{0, 0, 0} : normal_of(t);
    for (double v : n) put_float(out, v);
    for (const auto& p : t) {
      for (double v : p) put_float(out, v);
    }
    out.append(2, '\0');
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << out;
  if (!file) throw std::runtime_error("cannot write " + path);
}

void write_ascii_stl(const std::string& path, const std::vector<Corners>& triangles) {
  std::ofstream file(path, std::ios::trunc);
  file << "solid fixture\n";
  for (const auto& t : triangles) {
    const bool degenerate = t[0] == t[1] || t[0] == t[2] || t[1] == t[2];
    const Point n = degenerate ? Point{0, 0, 0} : normal_of(t);
    file << "  facet normal " << n[0] << ' ' << n[1] << ' ' << n[2] << "\n    outer loop\n";
    for (const auto& p : t) file << "      vertex " << p[0] << ' ' << p[1] << ' ' << p[2] << "\n";
    file << "    endloop\n  endfacet\n";
  }
  file << "endsolid fixture\n";
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace meshford::testing
