// Densities of the media that the element accessors ask for: the medium of a fluid region and
// the model's main fluid, each at a gauge pressure and temperature (relative to T_level). The
// reference medium (rho_ref, Mu_ref, Lam_ref) comes from the property set-up, the main fluid's
// current specific heat from the gas state.
#pragma once

#include <cstdint>

namespace solver {

// Reference properties the store uses, read from the property set-up.
double Medium_Rho0();    // density at T_level, P_level
double Medium_Mu0();     // viscosity at T_level
double Medium_Lam0();    // conductivity at T_level
double Medium_CpMain();  // current specific heat of the main fluid

// Density of the medium of fluid region n of block ib at gauge pressure p, a gas at T_gas, a
// table or water at T_liquid (absolute, limited by the caller); 0 for an unknown medium kind.
double Region_Density(std::int32_t n, std::int32_t ib, double p, double T_gas, double T_liquid);
// The same for the current block, temperatures relative to T_ref and raised to the lowest
// allowed temperature.
double GetRhoElem_2(std::int32_t n, double p, double Tgas, double Tliq);
// Density of the model's main fluid by its medium type.
double GetRhoFluid(double p, double Tgas, double Tliq);

}  // namespace solver
