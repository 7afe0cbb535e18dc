// The board description: a text file of numbers written by the board import, read here. It
// holds the least hole diameter, the board thickness, then blocks of a loop index and a count
// followed by that many records of three numbers: loop 0 the outline points, loops 1 and up the
// cutout points (x, y, included angle in degrees of the segment ending at the point), loop -1
// the drilled holes (x, y, diameter).
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace meshford {

// One point of a loop; the angle belongs to the segment from the loop's previous point: 0 for a
// straight line, positive for a counter-clockwise arc, negative for a clockwise one.
struct OutlinePoint {
  std::int32_t loop = 0;
  double x = 0.0;
  double y = 0.0;
  double angle = 0.0;
};

struct BoardHole {
  double x = 0.0;
  double y = 0.0;
  double radius = 0.0;
};

struct BoardDescription {
  double min_hole_diameter = 0.0;
  double thickness = 0.0;
  std::vector<OutlinePoint> points;  // all loops, in file order
  std::vector<BoardHole> holes;      // drilled holes and circular cutouts, in file order
};

// Reads a description from `in` into `board`. Returns nothing when the file was read to its end,
// or the reason it is malformed: a token that is not a number, a negative count or a block cut
// short by the end of the file. A file that ends before the thickness holds no blocks.
std::optional<std::string> ReadBoardDescription(std::istream& in, BoardDescription& board);

}  // namespace meshford
