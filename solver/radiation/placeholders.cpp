// PLACEHOLDER: the balance terms are not built yet.
#include "errors/placeholder_notice.hpp"
#include "radiation/radiation.hpp"

namespace solver {

void Rad_Balance(PoolView, PoolView, PoolView, PoolView, PoolView, PoolView) {
  Placeholder_Notice("Rad_Balance", "radiative face fluxes not built");
}

}  // namespace solver
