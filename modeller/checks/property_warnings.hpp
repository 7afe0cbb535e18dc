// The fan velocity and conductivity checks: fans whose face velocity reaches the warning
// threshold (a conflict at 1000 m/s and above), conductivities at or above the threshold or at
// most 0.001 W/(m K), and objects with power that conduct no heat.
#pragma once

#include <cstdint>

#include "common/units/units_table.hpp"
#include "modeller/document/settings/model_error_settings.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"

namespace modeller {

struct FanVelocityCounts {
  std::int32_t conflicts = 0;
  std::int32_t warnings = 0;
};

// Velocities over the conflict limit are worded in the current velocity unit of `units`.
FanVelocityCounts CheckFanVelocities(const CPreprocModelData& data, CModelErrorSettings& settings,
                                     const common::CUnitsTable& units);
std::int32_t CheckConductivities(const CPreprocModelData& data, CModelErrorSettings& settings);

}  // namespace modeller
