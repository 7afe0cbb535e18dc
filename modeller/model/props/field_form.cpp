#include "modeller/model/props/field_form.hpp"

#include <cmath>
#include <stdexcept>

#include "modeller/model/props/field_limits.hpp"
#include "modeller/model/props/heat_source.hpp"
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

const PropField& FieldRow(const CModelProps& set, const char* member) {
  const PropField* f = FindField(set.GetFields(), member);
  if (f == nullptr) throw std::logic_error(std::string("a form binds the missing field ") + member);
  return *f;
}

const PropField& FieldRowAt(const CModelProps& set, const void* member) {
  for (const PropField& f : set.GetFields())
    if (f.at(const_cast<CModelProps&>(set)) == member) return f;
  throw std::logic_error("a form binds a member no field keeps");
}

const PropField* ParamFieldRow(const CModelProps& set, std::int32_t id) {
  const PropField* f = FindParamField(set.GetFields(), id);
  if (f == nullptr || !f->IsInnerSet()) return f;
  const CProps_HSx* inner = InnerHeatSource(*f, set);
  return inner != nullptr ? ParamFieldRow(*inner, id) : nullptr;
}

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

TypedRange FieldTypedRange(const PropField& f) {
  const common::ValueRange range = FieldLoadRange(f);
  TypedRange typed{range.min, range.max, f.Has(field_flags::kAboveMin) && range.min == f.min,
                   f.Has(field_flags::kBelowMax) && range.max == f.max};
  // The dialogs' own bound, when the row has one, is the stricter.
  if (f.above >= range.min) {
    typed.min = f.above;
    typed.aboveMin = true;
  }
  return typed;
}

std::optional<FieldLimit> BrokenFieldLimit(const PropField& f, double si) {
  using common::LimitCheck;
  const TypedRange range = FieldTypedRange(f);
  const LimitCheck low = range.aboveMin ? LimitCheck::Above : LimitCheck::NotBelow;
  const LimitCheck high = range.belowMax ? LimitCheck::Below : LimitCheck::NotAbove;
  // Not a number breaks the lower limit: no comparison takes it.
  if (!common::PassesLimit(low, si, range.min) || std::isnan(si)) return FieldLimit{low, range.min};
  if (!common::PassesLimit(high, si, range.max)) return FieldLimit{high, range.max};
  return std::nullopt;
}

std::string FieldLimitText(const PropField& f, const FieldLimit& broken, const common::CUnitsTable& units) {
  return common::LimitMessage(broken.check, broken.limit, HasUnit(f, units) ? &units : nullptr, f.unit, false);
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
  if (const std::optional<FieldLimit> broken = BrokenFieldLimit(f, si))
    return {false, FieldLimitText(f, *broken, units)};
  if (!SetFieldValue(f, set, si)) return {false, std::string(f.name) + " was not stored."};
  return {true, {}};
}

}  // namespace modeller
