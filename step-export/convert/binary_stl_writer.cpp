#include "convert/binary_stl_writer.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "core/replacing_file.hpp"

namespace meshford {

// Named for the file: the area compiles in unity batches.
namespace binary_stl_writer {

void put_float(char*& at, double value) {
  const float f = static_cast<float>(value);
  std::memcpy(at, &f, 4);  // the format is little-endian, as the machines the suite runs on
  at += 4;
}

}  // namespace binary_stl_writer

bool WriteBinaryStl(const std::vector<StlFacet>& triangles, const std::string& path) {
  using namespace binary_stl_writer;
  if (triangles.empty() || triangles.size() > 0xFFFFFFFFu) return false;
  std::string bytes(84 + 50 * triangles.size(), '\0');
  const char header[] = "binary STL of a faceted STEP shell";
  std::memcpy(bytes.data(), header, sizeof header - 1);
  const auto count = static_cast<std::uint32_t>(triangles.size());
  std::memcpy(bytes.data() + 80, &count, 4);
  char* at = bytes.data() + 84;
  for (const StlFacet& t : triangles) {
    const double u[3] = {t[1][0] - t[0][0], t[1][1] - t[0][1], t[1][2] - t[0][2]};
    const double v[3] = {t[2][0] - t[0][0], t[2][1] - t[0][1], t[2][2] - t[0][2]};
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double length = std::hypot(n[0], n[1], n[2]);
    for (double& c : n) c = length > 0.0 ? c / length : 0.0;
    for (const double c : n) put_float(at, c);
    for (const auto& corner : t)
      for (const double c : corner) put_float(at, c);
    at += 2;  // the attribute bytes stay zero
  }
  ReplacingFile file(path);
  {
    std::ofstream out(file.temporary(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return false;
  }
  return file.commit();
}

}  // namespace meshford
