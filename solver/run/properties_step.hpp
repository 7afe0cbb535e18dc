// The properties step of a pass: the fluid's transport properties, the resistances, the
// conductivities and the effective transport coefficients of every block.
#pragma once

namespace solver {

void Update_Properties();

}  // namespace solver
