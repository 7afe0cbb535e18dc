// The application's default document settings that new property sets take their values from;
// the program installs its own, and without them the factory values below hold.
#pragma once

namespace modeller {

struct DefaultDocSettings {
  double ambientTemperature = 318.15;  // K
  double gaugePressure = 0.0;          // Pa
  double conductivity = 167.473;       // W/(m K)
  double density = 2702.31;            // kg/m³
  double heatCapacity = 879.265;       // J/(kg K)
  double emissivity = 0.9;
  double solarAbsorptivity = 0.9;

  bool operator==(const DefaultDocSettings&) const = default;
};

// The settings in force (the factory values when none are installed).
const DefaultDocSettings& GetDefaultDocSettings();
// Installs the program's settings (null: back to the factory values); the caller keeps them.
void SetDefaultDocSettings(const DefaultDocSettings* settings);

}  // namespace modeller
