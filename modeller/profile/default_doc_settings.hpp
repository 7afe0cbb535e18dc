// The user's defaults for new projects and objects, kept in the profile as an archived object
// (class tag, schema 0) or, from older profiles, as a raw block of 104 bytes.
#pragma once

#include <cstdint>
#include <span>

#include "common/archive/archive.hpp"

namespace modeller {

class CDefaultDocSettings : public common::Persistent {
 public:
  static const common::ClassInfo kClass;
  static constexpr std::size_t kRawSize = 104;

  const common::ClassInfo& runtimeClass() const override { return kClass; }
  // Stored in its own order: the pressures, the temperatures, the three modes, the seven
  // material values, the minimum temperature.
  void serialize(common::Archive& ar) override;
  // The older raw form: the first fourteen fields in declaration order with 4 padding bytes
  // after the modes; the minimum temperature keeps its value. False for any other length.
  bool ReadRaw(std::span<const std::uint8_t> bytes);

  double referenceTemperature = 318.15;  // K
  double referencePressure = 101325.0;   // Pa
  double ambientTemperature = 318.15;    // K
  double secondPressure = 101325.0;      // Pa, stored only
  std::int32_t flow = 2;                 // 0 none, 1 laminar, 2 turbulent
  std::int32_t radiationModel = 1;       // 0 none, 1 fast, 2 advanced
  std::int32_t temporalBehaviour = 0;    // 0 steady, 1 transient
  double conductivity = 167.473;         // W/(m K)
  double reserved = 0.05;                // stored only
  double density = 2702.31;              // kg/m3
  double heatCapacity = 879.265;         // J/(kg K)
  double emissivity = 0.9;
  double absorptivity = 0.9;
  double gaugePressure = 0.0;          // Pa
  double minimumTemperature = 213.15;  // K
};

}  // namespace modeller
