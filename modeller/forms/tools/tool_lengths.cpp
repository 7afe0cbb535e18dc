#include "modeller/forms/tools/tool_lengths.hpp"

#include <cmath>

#include "common/expr/expr_evaluator.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

std::string ShowToolLength(const common::CUnitsTable& units, double metres) {
  if (std::fabs(metres) < kToolZero) metres = 0;
  const int kept = common::SetDisplayPrecision(6);
  std::string text = common::FormatDouble(units.FromSICurrent(unit_categories::kLength, metres, false));
  common::SetDisplayPrecision(kept);
  return text;
}

std::optional<double> ReadToolLength(const common::CUnitsTable& units, const std::string& text) {
  if (text.find('\0') != std::string::npos) return std::nullopt;
  double typed = 0;
  if (!common::ParseDouble(text.c_str(), typed) && !(common::EvaluateFormula(text.c_str(), typed) && std::isfinite(typed)))
    return std::nullopt;
  return units.ToSICurrent(unit_categories::kLength, typed, false);
}

}  // namespace modeller
