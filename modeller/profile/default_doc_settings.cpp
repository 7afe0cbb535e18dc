#include "modeller/profile/default_doc_settings.hpp"

#include <cstring>

namespace modeller {
const common::ClassInfo CDefaultDocSettings::kClass{"CDefaultDocSettings", nullptr, 0, false,
                                                    &common::MakeNew<CDefaultDocSettings>};

namespace {
const common::ClassRegistration kRegDefaults(CDefaultDocSettings::kClass);

template <class T>
T At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}
}  // namespace

void CDefaultDocSettings::serialize(common::Archive& ar) {
  double* const materials[] = {&conductivity, &reserved, &density, &heatCapacity, &emissivity, &absorptivity, &gaugePressure};
  if (ar.isStoring()) {
    for (double v : {referencePressure, secondPressure, referenceTemperature, ambientTemperature}) ar.writeF64(v);
    for (std::int32_t v : {flow, radiationModel, temporalBehaviour}) ar.writeI32(v);
    for (double* v : materials) ar.writeF64(*v);
    ar.writeF64(minimumTemperature);
    return;
  }
  for (double* v : {&referencePressure, &secondPressure, &referenceTemperature, &ambientTemperature}) *v = ar.readF64();
  for (std::int32_t* v : {&flow, &radiationModel, &temporalBehaviour}) *v = ar.readI32();
  for (double* v : materials) *v = ar.readF64();
  minimumTemperature = ar.readF64();
}

bool CDefaultDocSettings::ReadRaw(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kRawSize) return false;
  double* const first[] = {&referenceTemperature, &referencePressure, &ambientTemperature, &secondPressure};
  for (std::size_t k = 0; k < 4; ++k) *first[k] = At<double>(bytes, 8 * k);
  flow = At<std::int32_t>(bytes, 32);
  radiationModel = At<std::int32_t>(bytes, 36);
  temporalBehaviour = At<std::int32_t>(bytes, 40);
  double* const rest[] = {&conductivity, &reserved, &density, &heatCapacity, &emissivity, &absorptivity, &gaugePressure};
  for (std::size_t k = 0; k < 7; ++k) *rest[k] = At<double>(bytes, 48 + 8 * k);
  return true;
}

}  // namespace modeller
