#include "editor/field_text.hpp"

#include <limits>

#include "table/number_text.hpp"

namespace unitra {

double ReadUnitNumber(std::string_view text) { return ParseDecimal(TrimBlanks(text)).value_or(0.0); }

std::string FormatUnitNumber(double value) { return FormatSignificant(value, 10); }

std::uint32_t ReadPrecision(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  const std::optional<long long> value = ParseInteger(text);
  if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(*value);
}

}  // namespace unitra
