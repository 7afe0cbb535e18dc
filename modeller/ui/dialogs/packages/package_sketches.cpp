#include "modeller/ui/dialogs/packages/package_sketches.hpp"

#include "modeller/objects/packages/chip_layout.hpp"

namespace modeller::package_sketches {

namespace {

using Kind = common::SketchMark::Kind;

// The resistor model from the side: one block on the board.
common::Sketch Resistor() {
  return {{Kind::kOutline, 15, 35, 65, 65},
          {Kind::kOutline, 5, 65, 85, 72},
          {Kind::kLabel, 6, 74, 0, 0, "Board"},
          {Kind::kDimension, 15, 22, 65, 22, "Width"},
          {Kind::kDimension, 72, 35, 72, 65, "Thickness"}};
}

// A ball grid array from the side: the mold on the substrate, the balls below.
common::Sketch Bga() {
  common::Sketch s = {{Kind::kOutline, 12, 30, 58, 55},
                      {Kind::kOutline, 5, 55, 65, 65},
                      {Kind::kDimension, 5, 88, 65, 88, "Width"},
                      {Kind::kDimension, 62, 30, 62, 55, "Mold"},
                      {Kind::kDimension, 72, 55, 72, 65, "Substrate"}};
  for (double x : {7.0, 17.0, 27.0, 37.0, 47.0, 57.0}) s.push_back({Kind::kCircle, x, 66, x + 6, 74});
  return s;
}

// A dual in-line package across its width: the mold over the air gap, a lead bent down on
// either side to the board.
common::Sketch Dip() {
  return {{Kind::kOutline, 28, 25, 62, 55},
          {Kind::kOutline, 18, 38, 28, 41},
          {Kind::kOutline, 18, 41, 21, 75},
          {Kind::kOutline, 62, 38, 72, 41},
          {Kind::kOutline, 69, 41, 72, 75},
          {Kind::kOutline, 5, 75, 85, 80},
          {Kind::kDimension, 28, 15, 62, 15, "Mold Width"},
          {Kind::kDimension, 78, 25, 78, 55, "Mold"},
          {Kind::kDimension, 35, 55, 35, 75, "Air Gap"},
          {Kind::kDimension, 18, 92, 72, 92, "Width"}};
}

// A quad flat package from above: the mold with leads on its four sides.
common::Sketch Qfp() {
  common::Sketch s = {{Kind::kOutline, 22, 22, 58, 58},
                      {Kind::kDimension, 12, 90, 68, 90, "Width"},
                      {Kind::kDimension, 80, 12, 80, 68, "Length"}};
  for (double at : {28.0, 36.0, 44.0}) {
    s.push_back({Kind::kOutline, at, 12, at + 3, 22});
    s.push_back({Kind::kOutline, at, 58, at + 3, 68});
    s.push_back({Kind::kOutline, 12, at, 22, at + 3});
    s.push_back({Kind::kOutline, 58, at, 68, at + 3});
  }
  return s;
}

// A transistor outline from above: the mold on its seating plane, the leads out of one end.
common::Sketch To() {
  common::Sketch s = {{Kind::kOutline, 25, 10, 55, 22},
                      {Kind::kOutline, 25, 22, 55, 55},
                      {Kind::kDimension, 25, 92, 55, 92, "Width"},
                      {Kind::kDimension, 68, 10, 68, 75, "Length"}};
  for (double x : {29.0, 38.5, 48.0}) s.push_back({Kind::kOutline, x, 55, x + 3, 75});
  return s;
}

}  // namespace

PagePicture OfKind(std::int32_t kind) {
  switch (kind) {
    case package_kinds::kResistor: return {kResistor, Resistor()};
    case package_kinds::kBga: return {kBga, Bga()};
    case package_kinds::kDip: return {kDip, Dip()};
    case package_kinds::kQfp: return {kQfp, Qfp()};
    case package_kinds::kTO: return {kTO, To()};
    default: return {};
  }
}

}  // namespace modeller::package_sketches
