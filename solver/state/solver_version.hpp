// The solver's version number, printed in the start-up banner and the listing banner.
#pragma once

namespace solver {
inline constexpr double kSolverVersion = 21.36;
}
