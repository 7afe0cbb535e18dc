#include "modeller/model/props/field_form.hpp"

#include <charconv>
#include <cmath>

#include "common/units/number_text.hpp"
#include "modeller/model/props/model_props.hpp"

namespace modeller {
namespace {

bool HasUnit(const PropField& f, const common::CUnitsTable& units) {
  return f.unit >= 0 && f.unit < units.CategoryCount();
}

double Shown(const PropField& f, double si, const common::CUnitsTable& units) {
  return HasUnit(f, units) ? units.FromSICurrent(f.unit, si, false) : si;
}

bool IsWhole(const PropField& f) { return f.type == FieldType::kI32 || f.type == FieldType::kFlagByte; }

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "between 0 and 100 %", "at least 0 mm", "at most 1"; the bounds in the current unit.
std::string RangeText(const PropField& f, const common::CUnitsTable& units) {
  const std::string unit = FieldUnitName(f, units);
  const std::string tail = unit.empty() ? std::string() : " " + unit;
  const std::string low = common::FormatDouble(Shown(f, f.min, units));
  const std::string high = common::FormatDouble(Shown(f, f.max, units));
  if (std::isfinite(f.min) && std::isfinite(f.max)) return "between " + low + " and " + high + tail;
  if (std::isfinite(f.min)) return "at least " + low + tail;
  return "at most " + high + tail;
}

}  // namespace

std::string FieldUnitName(const PropField& f, const common::CUnitsTable& units) {
  return HasUnit(f, units) ? units.Category(f.unit).CurrentUnit().name : std::string();
}

std::string FieldText(const PropField& f, const CModelProps& set, const common::CUnitsTable& units) {
  if (f.type == FieldType::kText) return *static_cast<const std::string*>(f.at(const_cast<CModelProps&>(set)));
  double si = 0;
  if (!GetFieldValue(f, set, si)) return {};
  if (IsWhole(f)) return std::to_string(static_cast<long long>(si));
  return common::FormatDouble(Shown(f, si, units));
}

FieldEdit StoreFieldText(const PropField& f, CModelProps& set, const std::string& typed,
                         const common::CUnitsTable& units) {
  if (f.type == FieldType::kText) {
    *static_cast<std::string*>(f.at(set)) = typed;
    return {true, {}};
  }
  if (f.IsInnerSet()) return {false, std::string(f.name) + " is edited in a dialog of its own."};
  const std::string text = Trimmed(typed);
  double given = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), given);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(given))
    return {false, std::string(f.name) + ": \"" + typed + "\" is not a number."};
  if (IsWhole(f) && given != std::floor(given)) return {false, std::string(f.name) + " must be a whole number."};
  const double si = HasUnit(f, units) ? units.ToSICurrent(f.unit, given, false) : given;
  if (!f.InRange(si)) return {false, std::string(f.name) + " must be " + RangeText(f, units) + "."};
  if (!SetFieldValue(f, set, si)) return {false, std::string(f.name) + " was not stored."};
  return {true, {}};
}

}  // namespace modeller
