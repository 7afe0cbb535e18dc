#include "modeller/checks/model_error.hpp"

#include "modeller/model/geometry/comp_geom.hpp"

namespace modeller {

namespace {

// Cylinders, prisms, tetrahedra, pyramids and caps are named by their shape, whatever kind of
// object they are. A baffle is named by its kind: a plate and a fan are both baffles, and a line
// naming two "Baffle"s would not say which is which.
std::string ShownTypeName(const std::string& type, std::int32_t geom_kind) {
  switch (geom_kind) {
    case 2: return type.empty() ? GetGeomKindName(geom_kind) : type;
    case 3: case 5: case 6: case 7: case 8: return GetGeomKindName(geom_kind);
    default: return type;
  }
}

std::string Format(const char* pattern, const std::string& argument) {
  const std::string::size_type at = std::string(pattern).find("%s");
  std::string out = pattern;
  if (at != std::string::npos) out.replace(at, 2, argument);
  return out;
}

struct CodeLine {
  std::int32_t code;
  const char* line;
};
// The lines of the property conflict codes; "%s" takes the object's name.
constexpr CodeLine kCodeLines[] = {
    {1, "PCB '%s' : Board thickness less than sum of layers"},
    {2, "PCB '%s' : Board thickness exceeds 4 mm"},
    {3, "Object '%s' : default UAF filter thickness changed"},
    {4, "Object '%s' : compact model heat sink requires flow"},
    {5, "Incorrect Solar Radiation settings."},
    {6, "Hollow Box '%s' : Wall thickness exceeds 4 mm"},
    {10, "Component '%s' has T-dependent heat source, but probe of the heat source does not exist."},
    {13, "Temperature of '%s' is lower than minimum allowed."},
    {14, "'%s' fan curves are not allowed in transient flows."},
    {18, "It is not possible to use Fast solver with cyclic Enclosure boundary conditions."},
    {19, "Cold Plate option for Plates is no longer available. To continue, replace Plate with Cold Plate component."},
    {22, "'%s' time dependent fan curves are not allowed in steady flows."},
    {23, "The number of VIAs exceeds specified area of component '%s'."},
    {24, "'%s' time dependent power are not allowed in steady flows."},
    {26, "Emissivity must be enabled in objects with Specified Temperature (%s)"},
    {27, "Emissivity must be enabled in objects with zero thermal conductivity (%s)"},
    {28, "CAD Imported object (%s) can have only isotropic thermal conductivity"},
    {29, "Obsolete Fan (%s) with specified flow direction"},
    {30, "Axial Fan (%s) with Agnle > 0 must have Hub Diameter = 0"},
    {31, "Axial Fan (%s) with Agnle > 0 must have Shroud Depth = 0"},
};

}  // namespace

std::string PropertyConflictLine(const CCompPropsConflict& f, const std::string& support_address) {
  if (f.code == 8 || f.code == 21) return f.text;
  if (f.code == 17)
    return "Conflict encountered during snapping. Please e-mail this case to " +
           (support_address.empty() ? std::string("technical support") : support_address) + ".";
  for (const CodeLine& l : kCodeLines)
    if (l.code == f.code) return Format(l.line, f.objectName);
  return {};
}

std::string CComponentConflict::GetText() const {
  if (reason == kTooManyHeatSinks) return "Number of Heat Sinks exceeded";
  if (reason == kConnectedRegions) return "Connected regions must have the same properties";
  if (geomKind1 == -1 && typeName1 == "Enclosure") return "Object is outside of Enclosure";
  return "Intersection and/or touching between " + ShownTypeName(typeName1, geomKind1) + " and " +
         ShownTypeName(typeName2, geomKind2);
}

}  // namespace modeller
