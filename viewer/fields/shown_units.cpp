#include "fields/shown_units.hpp"

#include "fields/variables.hpp"

namespace viewer {

const common::CUnitDef* ShownUnitDef(const common::CUnitsTable* units, int category) {
  if (units == nullptr || category < 0 || category >= units->CategoryCount()) return nullptr;
  const common::CUnitsCategory& c = units->Category(category);
  if (c.current < 0 || static_cast<std::size_t>(c.current) >= c.units.size() || !c.CurrentUnit().IsUsable())
    return nullptr;
  return &c.CurrentUnit();
}

double ShownValue(const common::CUnitsTable* units, int category, double si) {
  const common::CUnitDef* unit = ShownUnitDef(units, category);
  return unit != nullptr ? unit->FromSI(si, false) : si;
}

double SIOfShown(const common::CUnitsTable* units, int category, double shown) {
  const common::CUnitDef* unit = ShownUnitDef(units, category);
  return unit != nullptr ? unit->ToSI(shown, false) : shown;
}

std::string ShownUnitName(const common::CUnitsTable* units, int category) {
  const common::CUnitDef* unit = ShownUnitDef(units, category);
  return unit != nullptr ? unit->name : std::string();
}

double ShownValue(const common::CUnitsTable* units, const CSVarDescriptor& v, double si) {
  return ShownValue(units, v.unit_category(), si);
}

std::string ShownUnitName(const common::CUnitsTable* units, const CSVarDescriptor& v) {
  return ShownUnitName(units, v.unit_category());
}

}  // namespace viewer
