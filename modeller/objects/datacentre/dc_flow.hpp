// One opening of a data-centre unit (an inlet or an outlet on a face of its box), the value
// array of them, and the placement of an opening as a thin flow-source box on its face.
#pragma once

#include <cstdint>
#include <vector>

#include "common/archive/archive.hpp"

namespace modeller {

namespace dc_sides {
inline constexpr std::int32_t kLeft = 0, kRight = 1, kBottom = 2, kTop = 3, kRear = 4, kFront = 5;
}

struct CFlow {
  static constexpr std::int32_t kRecordVersion = 11;

  CFlow() = default;
  CFlow(std::int32_t direction_, std::int32_t side_, double u, double v, double w, double h, double a = 0)
      : side(side_), direction(direction_), offsetU(u), offsetV(v), width(w), height(h), angle(a) {}

  // Exact comparison of every field.
  bool IsDifferent(const CFlow& other) const;
  bool operator==(const CFlow& other) const { return !IsDifferent(other); }
  bool IsEmptyRect() const { return offsetU == 0 && offsetV == 0 && width == 0 && height == 0; }
  bool IsValidRect() const { return offsetU >= 0 && offsetV >= 0 && width > 0 && height > 0; }
  // The opening as a box (width, height, 0.001) on its face of a unit of `unit` size: where it
  // goes and how it is turned. A side outside 0..5 sets only the size.
  void GetPlacement(const double unit[3], double size[3], double at[3], int& axis, int& quarter_turns) const;

  std::int32_t side = 0;       // dc_sides
  std::int32_t direction = 0;  // 0 inlet, 1 outlet
  double offsetU = 0, offsetV = 0, width = 0, height = 0;  // m, in the face's (u, v)
  double angle = 0;            // rad, the jet's tilt from the face normal
};

using CFlowArray = std::vector<CFlow>;

// A record: version word, then the fields; an old record (no version word) has no angle and
// direction, which keep the values `flow` had.
void ReadFlow(common::Archive& ar, CFlow& flow);
void WriteFlow(common::Archive& ar, const CFlow& flow);
// A count, then the records; the count is checked against the bytes left.
void ReadFlowArray(common::Archive& ar, CFlowArray& flows);
void WriteFlowArray(common::Archive& ar, const CFlowArray& flows);

}  // namespace modeller
