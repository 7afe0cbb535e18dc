#include "modeller/model/props/field_form.hpp"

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
  // The whole text: a number cut short could read as another number.
  double given = 0;
  if (typed.find('\0') != std::string::npos || !common::ParseDouble(typed.c_str(), given))
    return {false, "Please enter a number."};
  if (IsWhole(f) && given != std::floor(given)) return {false, "Please enter a whole number."};
  const double si = HasUnit(f, units) ? units.ToSICurrent(f.unit, given, false) : given;
  const common::CUnitsTable* table = HasUnit(f, units) ? &units : nullptr;
  if (!common::PassesLimit(common::LimitCheck::NotBelow, si, f.min))
    return {false, common::LimitMessage(common::LimitCheck::NotBelow, f.min, table, f.unit, false)};
  if (!common::PassesLimit(common::LimitCheck::NotAbove, si, f.max))
    return {false, common::LimitMessage(common::LimitCheck::NotAbove, f.max, table, f.unit, false)};
  if (!SetFieldValue(f, set, si)) return {false, std::string(f.name) + " was not stored."};
  return {true, {}};
}

}  // namespace modeller
