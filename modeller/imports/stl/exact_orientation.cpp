// The geometry library's filtered exact predicates: a floating-point filter first, exact
// arithmetic only when it cannot decide. Its headers are slow to compile, so they stay here.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>

#include "modeller/imports/stl/predicates.hpp"

namespace modeller {
namespace {
using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
}

double orient2d(const double* pa, const double* pb, const double* pc) {
  const auto o = CGAL::orientation(Kernel::Point_2(pa[0], pa[1]), Kernel::Point_2(pb[0], pb[1]),
                                   Kernel::Point_2(pc[0], pc[1]));
  return o == CGAL::LEFT_TURN ? 1.0 : o == CGAL::RIGHT_TURN ? -1.0 : 0.0;
}

double orient3d(const double* pa, const double* pb, const double* pc, const double* pd) {
  // The library's sign is that of det(pb - pa, pc - pa, pd - pa), the opposite of the rows
  // pa - pd, pb - pd, pc - pd.
  const auto o = CGAL::orientation(Kernel::Point_3(pa[0], pa[1], pa[2]), Kernel::Point_3(pb[0], pb[1], pb[2]),
                                   Kernel::Point_3(pc[0], pc[1], pc[2]), Kernel::Point_3(pd[0], pd[1], pd[2]));
  return o == CGAL::POSITIVE ? -1.0 : o == CGAL::NEGATIVE ? 1.0 : 0.0;
}

}  // namespace modeller
