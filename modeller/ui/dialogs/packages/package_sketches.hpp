// The pictures of the packages' Package pages, drawn in code: a view of each kind that marks
// the lengths its pages ask for. In units of the sketch box (100 x 100); shown at kPictureSize,
// where unit (x, y) is pixel (10 + 2x, 10 + y).
#pragma once

#include <cstdint>

#include <wx/gdicmn.h>

#include "common/ui/sketch_picture.hpp"

namespace modeller::package_sketches {

inline constexpr int kResistor = 4923, kBga = 4953, kDip = 4957, kQfp = 5033, kTO = 5051;
inline const wxSize kPictureSize(220, 120);

// A Package page's picture: its window id and its sketch (id 0 for a kind without one).
struct PagePicture {
  int id = 0;
  common::Sketch sketch;
};
PagePicture OfKind(std::int32_t kind);

}  // namespace modeller::package_sketches
