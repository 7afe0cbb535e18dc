#include "modeller/forms/frame/refusal.hpp"

#include <array>
#include <utility>

#include "common/units/number_text.hpp"

namespace modeller {

std::string FormMessageText(int id) {
  static constexpr std::array<std::pair<int, const char*>, 8> kTexts{{
      {form_messages::kGreaterThanZero, "Please enter a number greater than 0"},
      {form_messages::kNotNegative, "Please specify a number greater or equal to 0"},
      {form_messages::kNotANumber, "Please enter a number"},
      {form_messages::kNotAnExpression, "Please enter a valid expression"},
      {form_messages::kTableArgumentNegative, "Please specify table function argument >= 0."},
      {form_messages::kTableValueNotPositive, "Please specify table function value > 0."},
      {form_messages::kTimeNegative, "The value of Time must be non-negative"},
      {form_messages::kTimeStepNotPositive, "The Time Step value must be positive"},
  }};
  for (const auto& [number, text] : kTexts)
    if (number == id) return text;
  return {};
}

namespace {

struct LimitRow {
  common::LimitCheck check;
  int message;
};

Check Limit(const LimitRow& row, double value, double limit, const LimitField& field) {
  if (common::PassesLimit(row.check, value, limit)) return std::nullopt;
  return Refusal{row.message,
                 common::LimitMessage(row.check, limit, field.category >= 0 ? field.units : nullptr, field.category,
                                      field.difference),
                 field.control};
}

constexpr LimitRow kNotBelowRow{common::LimitCheck::NotBelow, form_messages::kNotBelow};
constexpr LimitRow kAboveRow{common::LimitCheck::Above, form_messages::kAbove};
constexpr LimitRow kNotAboveRow{common::LimitCheck::NotAbove, form_messages::kNotAbove};
constexpr LimitRow kBelowRow{common::LimitCheck::Below, form_messages::kBelow};

}  // namespace

Check ValidateNotBelow(double value, double limit, const LimitField& field) { return Limit(kNotBelowRow, value, limit, field); }
Check ValidateAbove(double value, double limit, const LimitField& field) { return Limit(kAboveRow, value, limit, field); }
Check ValidateNotAbove(double value, double limit, const LimitField& field) { return Limit(kNotAboveRow, value, limit, field); }
Check ValidateBelow(double value, double limit, const LimitField& field) { return Limit(kBelowRow, value, limit, field); }

Check ValidateInRange(double value, double min, double max, const LimitField& field) {
  if (Check low = ValidateNotBelow(value, min, field)) return low;
  return ValidateNotAbove(value, max, field);
}

Check ValidateInOpenRange(double value, double min, double max, const LimitField& field) {
  if (Check low = ValidateAbove(value, min, field)) return low;
  return ValidateBelow(value, max, field);
}

Refusal WarnAndFocus(int message, int control) { return Refusal{message, FormMessageText(message), control}; }

}  // namespace modeller
