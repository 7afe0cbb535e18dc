// Makes the parametric kinds known to the program: their archive classes (so that projects
// holding them load) and the lookups through which the grid and the elements reach them.
// Called once by the program's start and by test mains; calling it again changes nothing.
#pragma once

#include "modeller/grid/elements/body_roles.hpp"

namespace modeller {

void RegisterParametricKinds();

// Adds a kind whose parents of arbitrary bodies the grid's element builders reach (packages and
// data-centre units add theirs); adding one twice changes nothing.
void AddArbitraryBodyKind(ArbitraryBodyRoles (*roles)(const CGroupObj* parent));

}  // namespace modeller
