#include "modeller/document/settings/fluid_physics.hpp"

#include <cmath>

namespace modeller {

double CollisionIntegral(double temperature, double char_energy) {
  const double x = temperature / char_energy;
  if (x > 5.5) return 1.157 * std::pow(x, -0.1472);
  const double l = std::log(x);
  return ((((0.010213004 * l - 0.052694092) * l + 0.02679945) * l + 0.28896971) * l - 0.7949629) * l + 1.5883268;
}

double ChapmanEnskogViscosity(double temperature, double molar_mass, double sigma, double char_energy) {
  return 2.6697e-6 * std::sqrt(molar_mass * temperature) / (sigma * sigma * CollisionIntegral(temperature, char_energy));
}

HumidAirProperties HumidAir(double pressure, double temperature, double humidity) {
  const double t = temperature - 273.15;
  const double e = 6.1078 * humidity * std::pow(10.0, 7.665 * t / (t + 243.33));
  const double x = pressure > e ? 18.0 * e / (28.96 * (pressure - e) + 18.0 * e) : 1.0;
  const double y = 1.0 - x;
  const double ma = ChapmanEnskogViscosity(temperature, 28.96, 3.711, 78.6);
  const double mv = ChapmanEnskogViscosity(temperature, 18.0, 2.641, 809.1);
  const double w = std::pow(1.0 + std::sqrt(0.788382496841455 * ma / mv), 0.43778130406333426) * x * 1.6088888888888888;
  const double b = std::pow(1.0 + std::sqrt(1.2684198393626964 * mv / ma), 0.5552904913760063) * y * 0.6215469613259669;
  HumidAirProperties out{};
  out.viscosity = mv * x / (b + x) + ma * y / (w + y);
  out.conductivity = 1731.25 * 1.6485740072202166 * mv * x / (1.065 * b + x) +
                     1076.0531767955802 * 1.3573108158844767 * ma * y / (1.065 * w + y);
  out.density = 521.28 * pressure / ((28.96 * x + 18.0 * y) * 8310.0 * temperature);
  return out;
}

double PressureFromAltitude(double h, double otherwise) {
  if (h <= 11000.0) return 101325.0 * std::pow((288.15 - 0.006499 * h) / 288.15, 5.256616);
  if (h <= 25000.0) return 22632.8 * std::exp(-0.0001576812 * (h - 11000.0));
  return otherwise;
}

}  // namespace modeller
