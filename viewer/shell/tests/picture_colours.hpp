// Every colour of a rendered picture with how many pixels show it.
#pragma once

#include <map>
#include <tuple>

#include "platform/gui/dib_image.hpp"

namespace viewer::shell::testing {

using PictureRgb = std::tuple<int, int, int>;

// Counted a run of one colour along a row at a time: a map look-up a pixel is slow in the
// unoptimised tests, and most pictures are runs of a few colours.
inline std::map<PictureRgb, int> PictureColours(const gui::TDIBMem& dib) {
  std::map<PictureRgb, int> out;
  for (int y = 0; y < dib.Height(); ++y) {
    gui::RgbQuad last{};
    int run = 0;
    for (int x = 0; x < dib.Width(); ++x) {
      const gui::RgbQuad p = dib.Pixel(x, y);
      if (run > 0 && p.red == last.red && p.green == last.green && p.blue == last.blue) {
        ++run;
        continue;
      }
      if (run > 0) out[{last.red, last.green, last.blue}] += run;
      last = p, run = 1;
    }
    if (run > 0) out[{last.red, last.green, last.blue}] += run;
  }
  return out;
}

}  // namespace viewer::shell::testing
