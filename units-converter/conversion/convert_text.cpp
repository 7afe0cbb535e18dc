#include "conversion/convert_text.hpp"

#include "table/number_text.hpp"

namespace unitra {

namespace {

std::string Convert(const TUnitQuantity* quantity, std::string_view text, Direction direction, int precision,
                    const Evaluator& evaluate) {
  const std::optional<double> value = evaluate ? evaluate(text) : std::nullopt;
  if (!value) return std::string(kConversionError);
  double result = *value;
  if (quantity) result = direction == Direction::kToTarget ? quantity->ToTarget(result) : quantity->ToSource(result);
  return FormatSignificant(result, precision);
}

}  // namespace

std::string ConvertText(const TUnitQuantity& quantity, std::string_view text, Direction direction,
                        int precision, const Evaluator& evaluate) {
  return Convert(&quantity, text, direction, precision, evaluate);
}

std::string ConvertText(const ActiveUnits& units, std::string_view text, Direction direction, int precision,
                        const Evaluator& evaluate) {
  return Convert(units.CurrentQuantity(), text, direction, precision, evaluate);
}

}  // namespace unitra
