// The level shift of a block's elements after a restart changed the run's reference levels:
// outside pressures are gauge values on the pressure level and element temperatures values on
// the reference temperature, so when a restart moves a level the elements of every block move
// the other way and keep their absolute values. The field reader's take-over calls it per
// block; nothing else does.
#pragma once

#include <cstdint>

namespace solver {

// The current block's elements (grid().CurBlock): every outside pressure and its pressure
// table fall by dP (fans, openings, vents); every element temperature and the value column of
// its time table fall by dT (fans, openings, vents, mass sources with their return, supply
// and set-point temperatures, solids with their melting point, porous bodies, plates, and the
// walls of prescribed temperature or heat-transfer coefficient; heat-flux walls keep theirs).
// The density of every mass source is then that of its medium at its new outflow temperature.
void Init_BndFromFields(double dP, double dT);
// The same for block ib.
void Init_BndFromFields(double dP, double dT, std::int32_t ib);


}  // namespace solver
