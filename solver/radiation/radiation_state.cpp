#include "radiation/radiation_state.hpp"

#include "core/run_module.hpp"

namespace solver {
namespace {
RunModule<RadiationState> state;
}

RadiationState& radiation_state() { return state; }

RadiationResults Rad_Results() {
  RadiationResults r;
  RadiationTables& t = radiation_tables();
  r.surfaces = t.nRad;
  if (state.view_factors_known) r.view_factors = &t.ViewFactorMatrix;
  return r;
}

double RadiationResults::radiosity(std::int32_t v) const {
  const RadiationState& s = state;
  const auto at = static_cast<std::size_t>(v - 1);
  const double t4 = radiation_tables().RadT4[v];
  const double eps = at < s.emissivity.size() ? s.emissivity[at] : 1.0;
  const double gain = at < s.mean_gain.size() ? s.mean_gain[at] : 0.0;
  // The net loss is -gain: J = sigma T4 + (1 - eps)/eps * gain.
  return kStefanBoltzmann * t4 + (1.0 - eps) / eps * gain;
}

}  // namespace solver
