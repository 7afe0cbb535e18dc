#include "modeller/ui/dialogs/parametric/length_sketches.hpp"

namespace modeller::length_sketches {

using Kind = common::SketchMark::Kind;

common::Sketch Blower() {
  return {{Kind::kOpening, 80, 20, 86, 50},  // the outlet, H wide
          {Kind::kOutline, 10, 20, 80, 80},
          {Kind::kCircle, 25, 35, 55, 65},
          {Kind::kDimension, 10, 90, 80, 90, "L"},
          {Kind::kDimension, 4, 20, 4, 80, "W"},
          {Kind::kDimension, 25, 50, 55, 50, "d"},
          {Kind::kDimension, 93, 20, 93, 50, "H"},
          {Kind::kArrow, 83, 35, 98, 35}};
}

common::Sketch AxialFan() {
  return {{Kind::kOutline, 8, 20, 48, 80},
          {Kind::kCircle, 20, 38, 36, 62},
          {Kind::kDimension, 20, 50, 36, 50, "Hub"},
          {Kind::kLabel, 8, 5, 0, 0, "Face"},
          {Kind::kOutline, 62, 20, 78, 80},  // the shroud from the side
          {Kind::kDimension, 62, 90, 78, 90, "Shroud"},
          {Kind::kArrow, 70, 50, 97, 50},
          {Kind::kDimension, 66, 70, 76, 30, "Angle"},
          {Kind::kLabel, 62, 5, 0, 0, "Side"}};
}

common::Sketch CrossflowFan() {
  return {// From the front: the side panels and the inner length.
          {Kind::kOutline, 4, 30, 10, 80},
          {Kind::kOutline, 10, 30, 36, 80},
          {Kind::kOutline, 36, 30, 42, 80},
          {Kind::kDimension, 4, 88, 10, 88, "L3"},
          {Kind::kDimension, 10, 94, 36, 94, "L1"},
          {Kind::kDimension, 36, 88, 42, 88, "L4"},
          // From the side: the openings on the back, front and top.
          {Kind::kOpening, 55, 62, 58, 80},  // back inlet L7
          {Kind::kOpening, 87, 68, 90, 80},  // outlet L5
          {Kind::kOpening, 87, 50, 90, 68},  // front inlet L8
          {Kind::kOpening, 55, 27, 72, 30},  // top inlet L9
          {Kind::kOutline, 55, 30, 87, 80},
          {Kind::kDimension, 55, 88, 87, 88, "L6"},
          {Kind::kDimension, 50, 30, 50, 80, "L2"},
          {Kind::kDimension, 59, 62, 59, 80, "L7"},
          {Kind::kDimension, 94, 68, 94, 80, "L5"},
          {Kind::kDimension, 94, 50, 94, 68, "L8"},
          {Kind::kDimension, 55, 20, 72, 20, "L9"},
          {Kind::kArrow, 90, 74, 99, 74}};
}

common::Sketch PinMargins() {
  common::Sketch s = {{Kind::kOutline, 10, 10, 90, 90},
                      {Kind::kDimension, 10, 50, 25, 50, "Left"},
                      {Kind::kDimension, 75, 50, 90, 50, "Right"},
                      {Kind::kDimension, 50, 75, 50, 90, "Front"},
                      {Kind::kDimension, 50, 10, 50, 25, "Back"}};
  for (double x : {25.0, 45.0, 65.0})
    for (double y : {25.0, 45.0, 65.0}) s.push_back({Kind::kOutline, x, y, x + 10, y + 10});
  return s;
}

common::Sketch PinOffsets() {
  common::Sketch s = {{Kind::kOutline, 10, 10, 90, 90}, {Kind::kDimension, 20, 52, 30, 52, "Offset"}};
  for (int row = 0; row < 3; ++row) {
    const double shift = row % 2 == 1 ? 10 : 0, y = 20 + row * 22.0;
    for (double x : {20.0, 42.0, 64.0}) s.push_back({Kind::kOutline, x + shift, y, x + shift + 8, y + 8});
  }
  return s;
}

common::Sketch PlateMargins() {
  common::Sketch s = {{Kind::kOutline, 10, 10, 90, 90},
                      {Kind::kDimension, 10, 50, 24, 50, "Left"},
                      {Kind::kDimension, 76, 50, 90, 50, "Right"},
                      {Kind::kDimension, 32, 80, 32, 90, "Front"},
                      {Kind::kDimension, 32, 10, 32, 20, "Back"}};
  for (double x : {24.0, 41.0, 58.0, 72.0}) s.push_back({Kind::kOutline, x, 20, x + 4, 80});
  return s;
}

}  // namespace modeller::length_sketches
