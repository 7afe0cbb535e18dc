// Gerber files for the board layer import come from disk: any bytes give polygons with holes in
// at least three points a contour, or the parse's reason, with no read outside the input.
#include "fuzz_harness.hpp"

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "modeller/imports/board-drawing/gerber_parser.hpp"

namespace fuzz::gerber {

int Read(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string line; std::getline(in, line);) lines.push_back(std::move(line));
  // The parser's diagnostics would flood the run's output.
  std::streambuf* out = std::cout.rdbuf(nullptr);
  Gerber::Parser parser;
  std::vector<Gerber::Polygon> polygons = parser.ParseLines(lines);
  std::cout.rdbuf(out);
  if (!parser.Failure().empty() && !polygons.empty()) std::abort();
  for (const Gerber::Polygon& polygon : polygons) {
    if (polygon.empty()) std::abort();
    for (const ClipperLib::Path& path : polygon)
      if (path.size() < 3) std::abort();
  }
  return 0;
}

}  // namespace fuzz::gerber
