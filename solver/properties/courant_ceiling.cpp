#include "properties/courant_ceiling.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/run_module.hpp"
#include "state/control_table.hpp"
#include "state/task_params.hpp"

namespace solver {
namespace {

// The model-wide ceiling of a turbulent run. Its slow air is held by the eddy viscosity's
// limit and its fast cells by their own speed, so the model-wide step sets the pace of the
// rest: the fan-cooled box at 35 cells per axis met its precision in 446 passes at 2.113 and in
// 300 at 4 (the default grid 221 and 143, the coarse 124 and 78, to the same figures within
// their tolerances); at 6, 298. A run that stalls there goes back to kLargestCourant: a
// window of the growth watch (below) whose smallest residual, still above the precision, is
// more than kStallRatio of the window before's. Without it the same box under model 3 settled
// into a swing near 1.2e-3 (windows falling by 1 to 5 %) and took 641 passes where 2.113 takes
// 389; it now steps back at pass 300 and converges at 303. The box's windows under model 6 fall
// by 12 % or more on the coarse, default and 35 grids; the fine preset's stall near pass 325,
// and it takes 665 passes (826 at 2.113, 535 at 4 throughout, to the same figures). The growth
// watch lowers either ceiling to kCellCourant all the same.
constexpr double kTurbulentCourant = 4.0;
constexpr double kStallRatio = 0.93;

// A steady run whose flow grows a mode at the model-wide Courant number 2.113 holds it bounded
// at 1: the wake behind the packages of a fan-cooled box at 35 cells per axis (the velocity
// residuals fall to about 5e-3, then grow some 12 % a pass until the air reaches twice the
// fan's speed) and the wall-resolved Spalart-Allmaras channel (residuals near 5 that rise 1.2
// to 1.5 times every 25 passes until it diverges at pass 257). The residual maxima are watched
// over windows of kGrowthWindow passes: a window whose smallest residual is kGrowthFactor times
// the previous window's, or two windows running that each grow by kSteadyGrowth, is a growing
// mode, not the noise of a settling run, and the model-wide Courant number is lowered to
// kCellCourant, where the factored solve damps it, for the rest of the run. Lowered by steps of
// 0.7 instead, the laminar plate's layer at the opening grew again at 1.48 (each growth costs
// two windows to see and as many passes again to bring its peak back down): 601 passes where it
// took 358 (305 since the longer step width), to the same figures.
constexpr std::int32_t kGrowthWindow = 25;
constexpr double kGrowthFactor = 3.0;
constexpr double kSteadyGrowth = 1.15;  // per window, two windows running

struct GrowthWatch {
  std::int32_t last_iter = -1, window_start = 0;
  double window_min = std::numeric_limits<double>::infinity();
  double previous_min = std::numeric_limits<double>::infinity();
  double courant_cap = -1.0;  // set at the run's first pass: kLargestCourant, or kTurbulentCourant
  double last_ratio = 0.0;  // the last window's smallest residual over the one before
};
RunModule<GrowthWatch> growth;

}  // namespace

double Courant_Ceiling(std::int32_t iter) {
  GrowthWatch& w = growth;
  if (w.courant_cap < 0.0) w.courant_cap = task().turbul ? kTurbulentCourant : kLargestCourant;
  if (iter == w.last_iter) return w.courant_cap;
  if (w.last_iter < 0) w.window_start = iter;
  w.last_iter = iter;
  const double R = Flow_ResidualMax();
  if (std::isfinite(R) && R > 0.0) w.window_min = std::min(w.window_min, R);
  if (iter - w.window_start + 1 < kGrowthWindow) return w.courant_cap;
  const double ratio = std::isfinite(w.previous_min) ? w.window_min / w.previous_min : 0.0;
  const bool growing = w.window_min > task().ConvergPrec &&
                       (ratio > kGrowthFactor || (ratio > kSteadyGrowth && w.last_ratio > kSteadyGrowth));
  w.last_ratio = ratio;
  if (w.courant_cap > kLargestCourant && w.window_min > task().ConvergPrec && ratio > kStallRatio)
    w.courant_cap = kLargestCourant;
  if (growing) w.courant_cap = std::min(w.courant_cap, kCellCourant);
  w.previous_min = w.window_min;
  w.window_min = std::numeric_limits<double>::infinity();
  w.window_start = iter + 1;
  return w.courant_cap;
}

}  // namespace solver
