// The range a number of a file may take, checked as its record is read: a value outside fails
// the read naming the item and the range, so no size, position or property beyond what the
// model can hold reaches it. Readers keep their items' ranges in one table each.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"

namespace common {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// Lengths and coordinates of a model, in metres: well beyond a data-centre hall, far below
// what the grid's arithmetic would lose.
inline constexpr double kMaxModelLength = 1.0e4;

struct ValueRange {
  const char* item;
  double min = -kUnbounded, max = kUnbounded;  // inclusive
  bool Holds(double v) const { return v >= min && v <= max; }
};

// A value as the range texts show it ("1e+300", "-inf").
std::string NumberText(double v);
// "Size X -1 is outside 0 .. 10000"
std::string OutOfRangeText(const char* item, double value, double min, double max);
// Fails the archive with that text unless the range holds the value.
void RequireInRange(const Archive& ar, const ValueRange& range, double value);
double ReadInRange(Archive& ar, const ValueRange& range);

// A value read with the range its field allows: a record's table of these is checked at once
// after the record is read, and the first outside fails the read told as `object`'s.
struct RangedValue {
  ValueRange range;
  double value;
};
void RequireEachInRange(const Archive& ar, const std::string& object, const std::vector<RangedValue>& values);

}  // namespace common
