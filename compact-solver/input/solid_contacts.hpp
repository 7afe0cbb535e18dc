// Whether each solid of a package touches another: heat leaves a solid only through a face it
// shares with a neighbour, so a solid that touches none has no resistance to either face of the
// package (its temperature would follow from nothing but the solver's tolerance).
#pragma once

#include <optional>

#include "input/package_input.hpp"

namespace tessar {

// The grid's tolerance for faces that meet (m).
inline constexpr float kContactTolerance = 1e-6f;

// Whether the two solids share a face or overlap: their boxes (a plate flat in its normal)
// meet in every direction and overlap over more than the tolerance in at least two.
bool Solids_Touch(const SolidRecord& a, const SolidRecord& b);

// The 1-based number of the first solid of a package of two or more that touches no other one.
std::optional<int> Detached_Solid(const Package& package);

}  // namespace tessar
