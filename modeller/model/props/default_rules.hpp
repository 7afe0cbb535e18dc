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
// A new vent in a document with a raised floor or drop ceiling is a grille (3), else a filter (0).
double VentType(const IModelDocument* document);
}  // namespace default_rules

}  // namespace modeller
