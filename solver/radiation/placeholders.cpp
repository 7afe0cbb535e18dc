// PLACEHOLDER: radiation model 1 and the balance terms are not built yet.
#include "errors/placeholder_notice.hpp"
#include "radiation/radiation.hpp"

namespace solver {

void Rad_Exch_Lines() { Placeholder_Notice("Rad_Exch_Lines", "radiation model 1 not built"); }
void Rad_Balance(PoolView, PoolView, PoolView, PoolView, PoolView, PoolView) {
  Placeholder_Notice("Rad_Balance", "radiative face fluxes not built");
}

}  // namespace solver
