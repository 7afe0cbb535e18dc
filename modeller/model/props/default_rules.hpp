// The defaults of fields that follow the program's settings or the document a set joins, shared
// by the kinds' field rows.
#pragma once

namespace modeller {

class IModelDocument;

namespace default_rules {
// The program's default material and surface values.
double Density(const IModelDocument*);
double HeatCapacity(const IModelDocument*);
double Conductivity(const IModelDocument*);
double Emissivity(const IModelDocument*);
double SolarAbsorptivity(const IModelDocument*);
// The document's ambient temperature once the set belongs to one; 293.15 K before.
double AmbientTemperature(const IModelDocument* document);
}  // namespace default_rules

}  // namespace modeller
