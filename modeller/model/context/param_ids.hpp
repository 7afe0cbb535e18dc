// The program-wide parameter identifiers that components, their shapes and their property sets
// answer through IParamProperty (studies, dialogs and the importers set values by them). The
// numbers are stored in projects and studies: they never change.
#pragma once

#include <cstdint>

namespace modeller::param_ids {

inline constexpr std::int32_t kPositionX = 0, kPositionY = 1, kPositionZ = 2;  // the component
inline constexpr std::int32_t kSizeX = 3, kSizeY = 4, kSizeZ = 5;              // its shape
inline constexpr std::int32_t kEnabled = 6;
inline constexpr std::int32_t kPower = 7;
inline constexpr std::int32_t kFlowRate = 8;
inline constexpr std::int32_t kAngularVelocity = 9;
inline constexpr std::int32_t kConductivityX = 10, kConductivityY = 11, kConductivityZ = 12;
inline constexpr std::int32_t kVelocity = 62;
inline constexpr std::int32_t kColdSideTemperature = 63;
inline constexpr std::int32_t kCurrent = 64;
inline constexpr std::int32_t kLeadsArea = 65;
inline constexpr std::int32_t kLeadsConductivity = 66;
inline constexpr std::int32_t kSpecifiedResistivity = 67;
inline constexpr std::int32_t kInterfaceConductivity = 68;
inline constexpr std::int32_t kResistanceJB = 69, kResistanceJC = 70;
inline constexpr std::int32_t kAmbientPressure = 71;
inline constexpr std::int32_t kAmbientTemperature = 72;
inline constexpr std::int32_t kSpecifiedTemperature = 73;
inline constexpr std::int32_t kSpecifiedHeatFlux = 74;
inline constexpr std::int32_t kSpecifiedPower = 75;
inline constexpr std::int32_t kHeatTransferCoefficient = 76;

}  // namespace modeller::param_ids
