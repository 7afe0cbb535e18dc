#include "modeller/checks/model_error.hpp"

#include "modeller/model/geometry/comp_geom.hpp"

namespace modeller {

namespace {

// Baffles, cylinders, prisms, tetrahedra, pyramids and caps are named by their shape, whatever
// kind of object they are.
std::string ShownTypeName(const std::string& type, std::int32_t geom_kind) {
  switch (geom_kind) {
    case 2: case 3: case 5: case 6: case 7: case 8: return GetGeomKindName(geom_kind);
    default: return type;
  }
}

}  // namespace

std::string CComponentConflict::GetText() const {
  if (reason == kTooManyHeatSinks) return "Number of Heat Sinks exceeded";
  if (reason == kConnectedRegions) return "Connected regions must have the same properties";
  if (geomKind1 == -1 && typeName1 == "Enclosure") return "Object is outside of Enclosure";
  return "Intersection and/or touching between " + ShownTypeName(typeName1, geomKind1) + " and " +
         ShownTypeName(typeName2, geomKind2);
}

}  // namespace modeller
