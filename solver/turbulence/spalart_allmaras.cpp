// The model step is a PLACEHOLDER; SA_NuTilde is complete (its Newton iteration is fully given).
#include "turbulence/spalart_allmaras.hpp"

#include <cmath>

#include "core/placeholder_notice.hpp"

namespace solver {

void Solv_Turb_SA() { Placeholder_Notice("Solv_Turb_SA", "one-equation turbulence model not built"); }

double SA_NuTilde(double nut, double nu) {
  // chi^4 = (nut/nu)(chi^3 + 357.911), Newton from 10 nut/nu.
  const double ratio = nut / nu;
  double chi = 10.0 * ratio;
  for (int n = 0; n < 1000; ++n) {
    const double f = chi * chi * chi * chi - ratio * (chi * chi * chi + 357.911);
    const double df = 4.0 * chi * chi * chi - 3.0 * ratio * chi * chi;
    if (df == 0.0) break;
    const double step = f / df;
    chi -= step;
    if (std::abs(step) < 2e-6) break;
  }
  return chi * nu;
}

}  // namespace solver
