// Fluid properties of the global conditions: kinetic-theory gas viscosity (Chapman-Enskog with
// the Neufeld collision integral), humid air as a mixture of air and water vapour (Wilke's rule
// and Eucken-type conductivity), and the standard atmosphere's pressure with altitude.
#pragma once

namespace modeller {

inline constexpr double kGasConstant = 8314.34;  // J/(kmol K)

// The collision integral at temperature T for a characteristic energy E (both K).
double CollisionIntegral(double temperature, double char_energy);
// Dilute-gas viscosity (Pa s) of molar mass M (kg/kmol), collision diameter sigma (angstrom).
double ChapmanEnskogViscosity(double temperature, double molar_mass, double sigma, double char_energy);

struct HumidAirProperties {
  double viscosity;     // Pa s
  double conductivity;  // W/(m K)
  double density;       // kg/m3
};
// At pressure P (Pa), temperature T (K) and relative humidity H (percent).
HumidAirProperties HumidAir(double pressure, double temperature, double humidity);

// The standard atmosphere up to 25 km; above it nothing is known (returns `otherwise`).
double PressureFromAltitude(double altitude, double otherwise);

}  // namespace modeller
