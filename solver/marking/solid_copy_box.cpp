#include <algorithm>
#include <cmath>

#include "codes/code_word.hpp"
#include "elements/zonal_lists.hpp"
#include "errors/console.hpp"
#include "errors/error_stop.hpp"
#include "marking/block_axes.hpp"
#include "marking/grid_search.hpp"
#include "marking/solid_copy.hpp"
#include "numkit/fortran_format.hpp"

namespace solver {

namespace {
constexpr double kFitTolerance = 1e-5;
}

SolidBox Copy_SolidBox(std::int32_t m, std::int32_t axisCode, std::int32_t H, std::int32_t nb, std::int32_t s,
                       const SolidBox& srcBox, const char* name) {
  const int axis = Axis_Of_Code(axisCode);
  const GrdBlkRecord& rec = Block_Record(H);
  const std::int32_t recLo[3] = {rec.iMin, rec.jMin, rec.kMin};
  const std::int32_t recHi[3] = {rec.iMax, rec.jMax, rec.kMax};
  SolidBox box{};
  double misfit = 0.0;
  for (int a = 1; a <= 3; ++a) {
    const std::size_t lo = static_cast<std::size_t>(2 * (a - 1)), hi = lo + 1;
    if (a == axis) {
      box[lo] = box[hi] = m;
      continue;
    }
    const std::int32_t n = Cells_Along(H, a);
    const auto& Fs = Faces_Along(nb, a);
    const auto& Fh = Faces_Along(H, a);
    if (srcBox[lo] < recLo[a - 1]) {
      box[lo] = 1;
    } else {
      const std::int32_t r = Find_FaceIndex(nb, srcBox[lo] - 1, H, n, a);
      box[lo] = r + 1;
      misfit = std::max(misfit, std::fabs(Fs[srcBox[lo] - 1] - Fh[r]));
    }
    if (recHi[a - 1] < srcBox[hi]) {
      box[hi] = n;
    } else {
      const std::int32_t r = Find_FaceIndex(nb, srcBox[hi], H, n, a);
      box[hi] = r;
      misfit = std::max(misfit, std::fabs(Fs[srcBox[hi]] - Fh[r]));
    }
  }
  if (misfit > kFitTolerance) {
    if (axis == 3) {
      console_line("SOLID# " + textio::I(s, 8) + " in block " + textio::I(nb, 8));
      console_line("Name: " + std::string(textio::trim_right(name ? name : "")));
    }
    Error_Stop(58);
  }
  return box;
}

}  // namespace solver
