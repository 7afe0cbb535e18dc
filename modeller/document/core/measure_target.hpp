// The distance measurement's dialog while it is open: the views hand it the objects (with the
// box face picked) and the snap points the user picks.
#pragma once

#include <cstdint>

#include "common/model-base/geometry.hpp"

namespace modeller {

class CNodeObj;

class IMeasureTarget {
 public:
  virtual ~IMeasureTarget() = default;
  virtual void PickMeasureObject(CNodeObj* object, std::int32_t face) = 0;
  // `point`: in the active container's frame.
  virtual void PickMeasurePoint(CNodeObj* object, std::int32_t index, const common::TPoint3D& point) = 0;
};

}  // namespace modeller
