#include "modeller/forms/props/temperature_curves.hpp"

#include "modeller/forms/frame/linear_func_form.hpp"

namespace modeller {

ValueTable TemperatureTable(CDependentPropImpl* value, const TemperatureCurveKind& kind) {
  return ValueTable{value, kind.title, {"T", unit_categories::kTemperature}, {kind.name, kind.category}, false, false,
                    CheckArgumentNotNegativeValuePositive};
}

std::optional<ValueTable> TemperatureCurveTable(std::span<const TemperatureCurveRow> rows, int id,
                                                const PhysicsSwitches& physics) {
  for (const TemperatureCurveRow& row : rows) {
    if (row.editor == id && RuleHolds(row.kind->rule, physics)) return TemperatureTable(row.value, *row.kind);
  }
  return std::nullopt;
}

}  // namespace modeller
