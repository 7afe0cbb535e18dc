// Makes the parametric kinds known to the program: their archive classes (so that projects
// holding them load) and the lookups through which the grid and the elements reach them.
// Called once by the program's start and by test mains; calling it again changes nothing.
#pragma once

namespace modeller {

void RegisterParametricKinds();

}  // namespace modeller
