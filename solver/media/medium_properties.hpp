// The property service of the media: the gas constant, the ideal-gas law, the water density and
// one density switch by medium type, for the model's main medium and for any medium whose molar
// mass and density table the caller supplies (the fluid regions).
#pragma once

#include "state/model_codes.hpp"

namespace solver {

inline constexpr double kGasConstant = 8314.34;  // universal, J/(kmol K); molar masses in kg/kmol

// Density of an ideal gas of molar mass M (kg/kmol) at absolute pressure P (Pa) and T (K).
constexpr double IdealGas_Density(double P, double M, double T) { return P * M / (kGasConstant * T); }

// Density of water at T (K).
double GetRhoWater(double T);

// Density of a medium of the given type: a gas of molar mass M at absolute pressure P and
// temperature T_gas; a tabulated fluid as fluid_table(T_liquid); water at T_liquid; `other` for
// any other type (vacuum). Temperatures are absolute and already limited by the caller.
template <class FluidTable>
double Medium_Density(MediumType type, double M, double P, double T_gas, double T_liquid, FluidTable&& fluid_table,
                      double other = 1.0) {
  switch (type) {
    case MediumType::gas: return IdealGas_Density(P, M, T_gas);
    case MediumType::fluid: return fluid_table(T_liquid);
    case MediumType::water: return GetRhoWater(T_liquid);
    default: return other;
  }
}

// Molar mass of the model's main gas: the moist mixture of the reference state (Calc_MoistAir),
// the dry gas's before that state is known.
double Main_GasMolarMass();

// Density of the model's main medium at gauge pressure p (relative to the current pressure
// level): a gas at T_gas, the density table and water at T_liquid (absolute temperatures, each
// raised to the lowest allowed temperature first).
double Main_MediumDensity(double p, double T_gas, double T_liquid);

}  // namespace solver
