#include "modeller/grid/elements/run_steps.hpp"

#include <cmath>

#include "modeller/document/settings/global_settings.hpp"

namespace modeller {

bool TakesRadiationSurfaces(const CGlobalSettings& settings) {
  return settings.bEnableHeatTransfer != 0 && settings.bEnableRadiation != 0 && settings.nRadiationModel == 1;
}

RadiationSettings RadiationSettingsFor(const CGlobalSettings& settings, double model_size) {
  RadiationSettings out;
  out.fluid_conductivity = settings.GetFluidConductivity();
  out.internal_patch = model_size * settings.fIRelMaxPatchSize;
  out.enclosure_patch = model_size * settings.fERelMaxPatchSize;
  return out;
}

bool AddSolarLoadsFor(CSolvElemsContainer& root, const CGlobalSettings& settings) {
  if (settings.bEnableHeatTransfer == 0 || settings.bSolarEnabled == 0 || settings.fSolarHeatFlux == 0.0) return false;
  const auto d = settings.GetSolarDirection();
  const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (!(length > 0.0) || !std::isfinite(length)) return false;
  const double sun[3] = {d[0] / length, d[1] / length, d[2] / length};
  root.AddSolarLoads(sun, settings.fSolarHeatFlux);
  return true;
}

}  // namespace modeller
