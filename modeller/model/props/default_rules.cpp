#include "modeller/model/props/default_rules.hpp"

#include "modeller/model/context/default_doc_settings.hpp"
#include "modeller/model/context/model_document.hpp"

namespace modeller::default_rules {

double Density(const IModelDocument*) { return GetDefaultDocSettings().density; }
double HeatCapacity(const IModelDocument*) { return GetDefaultDocSettings().heatCapacity; }
double Conductivity(const IModelDocument*) { return GetDefaultDocSettings().conductivity; }
double Emissivity(const IModelDocument*) { return GetDefaultDocSettings().emissivity; }
double SolarAbsorptivity(const IModelDocument*) { return GetDefaultDocSettings().solarAbsorptivity; }

double AmbientTemperature(const IModelDocument* document) {
  // The document's accessors are not const; asking changes nothing.
  return document != nullptr ? const_cast<IModelDocument*>(document)->GetAmbientTemperature() : 293.15;
}

double VentType(const IModelDocument* document) {
  return document != nullptr && const_cast<IModelDocument*>(document)->HasRoomSettings() ? 3 : 0;
}

}  // namespace modeller::default_rules
