// The state of a Gerber image being drawn: the coordinate format, the graphics state, the
// contexts objects go to, and the objects themselves (integer units of 1e-5 mm).
#pragma once

#include <cstdint>
#include <vector>

#include <polyclipping/clipper.hpp>

namespace Gerber {

struct CoordFormat {
  std::int32_t units = 1;         // 0 inch, 1 millimetre
  std::int32_t zeroOmission = 0;  // 0 leading zeros omitted, 1 trailing
  std::int32_t notation = 0;      // 0 absolute, 1 incremental
  std::int32_t xIntegerDigits = 3, xDecimalDigits = 4, yIntegerDigits = 3, yDecimalDigits = 4;
};

struct GraphicsState {
  const CoordFormat* format = nullptr;
  std::int32_t lastD = 2;
  std::int32_t lastG = 1;
  std::int32_t polarity = 0;       // 0 dark, 1 clear
  std::int32_t interpolation = 1;  // 1 linear, 2 clockwise, 3 counter-clockwise
  std::int32_t quadrantMode = 0;   // 0 not given, 1 single (G74), 2 multi (G75)
  std::int32_t regionMode = 0;
  std::int32_t aperture = 0;
  ClipperLib::IntPoint currentPoint{0, 0};
  std::int32_t mirroring = 0;  // bit 0 negates X, bit 1 Y
  double scale = 1.0;
  double rotation = 0.0;  // degrees counter-clockwise
};

struct Context {
  enum Kind : std::int32_t { kImage = 0, kStepRepeat = 1, kBlock = 2 };
  Kind kind = kImage;
  std::int32_t number = 0;
};

struct ImageObject {
  ClipperLib::Path centreLine;  // empty for a flash
  ClipperLib::Paths shape;
  GraphicsState state;
};

struct StepRepeat {
  std::int32_t xRepeat = 0, yRepeat = 0;
  double iStep = 0, jStep = 0;  // 1e-5 mm
  std::vector<ImageObject> objects;
  void Reset() { *this = StepRepeat{}; }
};

// Runs of equal polarity merged in order: dark ones united (positive fill), clear ones cut out.
ClipperLib::Paths MergeShapes(const std::vector<ImageObject>& objects);

}  // namespace Gerber
