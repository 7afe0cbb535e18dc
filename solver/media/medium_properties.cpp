#include "media/medium_properties.hpp"

#include <cmath>

#include "media/moist_air.hpp"
#include "media/pair_table.hpp"
#include "state/run_trackers.hpp"
#include "state/task_params.hpp"

namespace solver {

double GetRhoWater(double T) { return 999.973 * (1.0 - 9.14e-6 * std::pow(std::abs(T - 277.17933), 1.894816)); }

double Main_GasMolarMass() {
  const double mix = moist_air().M_mix;
  return mix > 0 ? mix : task().MM_GAS;
}

double Main_MediumDensity(double p, double T_gas, double T_liquid) {
  const TaskParams& t = task();
  return Medium_Density(t.medium(), Main_GasMolarMass(), t.P_gas + p, Max_Running(T_gas), Max_Running(T_liquid),
                        [&](double T) { return Table_Value(t.Rho_FLUID, t.Nrho_FLUID, T); });
}

}  // namespace solver
