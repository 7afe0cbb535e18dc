// The time step a transient pass can take: the implicit stage's factored solve damps convection
// only up to a cell Courant number of about one (see courant_ceiling.hpp), so a step whose
// fastest cell would cross more than kCellCourant of its width is halved until none does.
#pragma once

namespace solver {

// The largest rate (per second) at which air crosses a fluid or porous cell of any active block:
// along each axis the mean of the two face speeds over the width, the largest axis, as the
// Courant statistics of a transient step measure it (their largest Courant number is the step
// times this rate). On the fan-cooled box a step of 1 ms (largest Courant number 0.8 to 1.06)
// ran bounded, one of 1.5 ms (1.0 to 1.7) grew a wave at the fan's jet and diverged in its
// 21st step.
double Largest_CellRate();

// `step` halved until step x rate is at most kCellCourant. A model at rest, or a rate that is
// not a number, keeps the step.
double Passable_Step(double step, double rate);

}  // namespace solver
