// Integer geometry of the Gerber image (units of 1e-5 mm): the shapes apertures are made of, and
// the conversion every value passes through on its way to a 32-bit coordinate.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <polyclipping/clipper.hpp>

namespace Gerber {

// A failure that ends the parse; its text is what the import reports.
struct TextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Toward zero into the 32-bit range; a value outside it (or not a number) ends the parse.
ClipperLib::cInt Trunc(double value);

// The leading decimal number of a text, 0 when there is none (as atof reads, whatever the locale).
double ReadDecimal(std::string_view text);

ClipperLib::Path CirclePath(double diameter, ClipperLib::IntPoint centre);
ClipperLib::Path RectanglePath(double width, double height, ClipperLib::IntPoint centre);
// Counter-clockwise by `angle` degrees about `centre`, keeping the path's winding.
void RotatePath(ClipperLib::Path& path, double angle, ClipperLib::IntPoint centre);
void TranslatePath(ClipperLib::Path& path, ClipperLib::IntPoint offset);
// Degrees 0..360 from `from` to `to`, growing clockwise.
double DirectionAngle(ClipperLib::IntPoint from, ClipperLib::IntPoint to);
double PointDistance(ClipperLib::IntPoint a, ClipperLib::IntPoint b);

}  // namespace Gerber
