// PLACEHOLDER: the effective transport coefficients are not built.
#include "turbulence/effective_transport.hpp"

#include "core/placeholder_notice.hpp"

namespace solver {

void CALC_EFFTRANS() { Placeholder_Notice("CALC_EFFTRANS", "effective transport coefficients not built; molecular values used"); }

}  // namespace solver
