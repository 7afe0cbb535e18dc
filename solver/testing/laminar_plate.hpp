// Test support: a laminar boundary layer over a heated flat plate and its similarity solution.
// Air enters at x = 0 over a stretch of symmetry plane, then runs along a plate held above the
// stream's temperature, with a symmetry plane far above and an opening behind: the velocity
// and thermal layers both start at the plate's leading edge, as Blasius' and Pohlhausen's
// solutions have them. The figures are read from the state the finished run leaves.
#pragma once

#include <vector>

#include "testing/flow_case.hpp"

namespace solver::testing {

struct LaminarPlate {
  double lead = 0.1;     // symmetry plane ahead of the plate, m
  double lead_growth = 1.2;  // of the cells ahead of the plate, from the plate's towards the inflow
  double length = 1.0;   // plate, m
  double height = 0.3;   // to the symmetry plane above, m
  double speed = 1.5;    // of the inflow, m/s
  double rise = 10.0;    // plate above the inflow, K
  int plate_cells = 100; // even cells along the plate
  double first = 3e-4;   // the cell on the plate, m; the others grow by `growth`
  double growth = 1.1;
  // Cell layers across the span between its two symmetry planes: one runs the flow step's
  // two-dimensional form, two the three-dimensional one on the same section.
  int layers = 1;
};

// Air of constant properties (Pr 0.696).
constexpr double kPlateRho = 1.2, kPlateMu = 1.8e-5, kPlateLambda = 0.026, kPlateCp = 1005.0;

// Faces from 0 to `length` whose widths grow by `ratio` from `first` at 0; the last cell takes
// what is left (at least half a step).
std::vector<double> faces_graded_from(double length, double first, double ratio);

// The case at the modeller's Courant number and a convergence precision of 1e-4.
FlowCase laminar_plate_case(const LaminarPlate& p);

// Blasius' wall shear f''(0) and Pohlhausen's wall gradient theta'(0) at Prandtl number pr, from
// the similarity equations f''' + f f'' / 2 = 0 and theta'' + pr f theta' / 2 = 0 integrated
// from the wall: local friction coefficient 2 f''(0) / sqrt(Re_x), Nusselt number theta'(0)
// sqrt(Re_x).
struct SimilarityLayer {
  double shear = 0.0, heat = 0.0;
};
SimilarityLayer similarity_layer(double pr);

// Local figures at `x` along the plate (from its leading edge), from the cells of the plate's
// column there: the heat flux the run itself formed at the wall face, the wall shear from the
// wall cell's speed over its centre's distance (as a two-point gradient in either program), the
// Reynolds number on the stream's speed at the top of that column (the layer's displacement
// speeds the stream up by a per cent or two in a closed height), and the similarity solution's
// values at that Reynolds number.
struct PlateFigures {
  double re_x = 0.0;
  double friction = 0.0, nusselt = 0.0;                        // the run's
  double friction_similarity = 0.0, nusselt_similarity = 0.0;  // the layer's on the same stream
};
PlateFigures plate_figures(const LaminarPlate& p, double x);

}  // namespace solver::testing
