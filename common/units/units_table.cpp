#include "common/units/units_table.hpp"

#include <algorithm>
#include <cmath>

namespace common {

const ClassInfo CUnitsTable::kClass{"CUnitsTable", nullptr, 0, true, [] { return static_cast<Persistent*>(new CUnitsTable); }};
namespace {
const ClassRegistration registration(CUnitsTable::kClass);

CUnitsCategory Dimensionless() {
  CUnitsCategory c;
  c.name = "Dimensionless";
  c.units.push_back({"", "", 1.0, 0.0});
  return c;
}

void WriteUnit(Archive& ar, const CUnitDef& u) {
  ar.writeString(u.name);
  ar.writeString(u.second_text);
  ar.writeF64(u.factor);
  ar.writeF64(u.offset);
}

constexpr std::uint64_t kMinUnitBytes = 1 + 1 + 8 + 8;
constexpr std::uint64_t kMinCategoryBytes = 1 + 4 + 4;

CUnitDef ReadUnit(Archive& ar) {
  CUnitDef u;
  u.name = ar.readString();
  u.second_text = ar.readString();
  // Any bits: each reader of a unit decides on IsUsable (a project's damaged current unit is
  // passed over, a units file's refuses the file).
  u.factor = ar.readF64OrNone();
  u.offset = ar.readF64OrNone();
  return u;
}
}  // namespace

bool CUnitDef::IsUsable() const { return std::isfinite(factor) && factor != 0.0 && std::isfinite(offset); }

void CUnitsCategory::RemoveUnit(std::size_t index) {
  if (index >= units.size()) return;
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(index));
  if (current >= static_cast<std::int32_t>(units.size())) current = static_cast<std::int32_t>(units.size()) - 1;
  if (current < 0) current = 0;
}

CUnitsTable::CUnitsTable() { categories_.push_back(Dimensionless()); }

void CUnitsTable::RemoveAllCategories() {
  categories_.resize(1);
  format_ = 0;
  stamp_ = 0;
}

void CUnitsTable::SetDefaults() {
  RemoveAllCategories();
  format_ = kFormat;
  stamp_ = kStamp;
  for (auto& c : BuiltInUnitCategories()) categories_.push_back(std::move(c));
}

void CUnitsTable::SelectFirstUnits() {
  for (std::size_t i = 1; i < categories_.size(); ++i) categories_[i].current = 0;
}

void CUnitsTable::MergeDefaults(std::size_t loaded_count) {
  const std::vector<CUnitsCategory> builtin = BuiltInUnitCategories();
  const std::size_t matched = std::min<std::size_t>(loaded_count, builtin.size());
  for (std::size_t k = 0; k < matched && k + 1 < categories_.size(); ++k) {
    CUnitsCategory& loaded = categories_[k + 1];
    for (const CUnitDef& b : builtin[k].units) {
      const bool present = std::any_of(loaded.units.begin(), loaded.units.end(), [&](const CUnitDef& u) {
        return std::fabs(u.factor - b.factor) <= 1e-6 && std::fabs(u.offset - b.offset) <= 1e-6;
      });
      if (!present) loaded.units.push_back(b);
    }
  }
  for (std::size_t k = loaded_count; k < builtin.size(); ++k) categories_.push_back(builtin[k]);
}

void CUnitsTable::serialize(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(format_);
    ar.writeI32(stamp_);
    ar.writeI32(CategoryCount());
    for (std::size_t i = 1; i < categories_.size(); ++i) {
      const CUnitsCategory& c = categories_[i];
      ar.writeString(c.name);
      ar.writeI32(c.current);
      ar.writeI32(static_cast<std::int32_t>(c.units.size()));
      for (const CUnitDef& u : c.units) WriteUnit(ar, u);
    }
    return;
  }
  RemoveAllCategories();
  format_ = ar.readI32();
  stamp_ = ar.readI32();
  const std::int32_t n = ar.readI32();
  if (n < 0) ar.fail(ArchiveCause::Generic, "negative category count");
  ar.checkCount(static_cast<std::uint64_t>(n), kMinCategoryBytes);
  for (std::int32_t k = 0; k < n; ++k) {
    CUnitsCategory c;
    c.name = ar.readString();
    c.current = ar.readI32();
    const std::int32_t count = ar.readI32();
    if (count <= 0) ar.fail(ArchiveCause::Generic, "category \"" + c.name + "\" has no units");
    ar.checkCount(static_cast<std::uint64_t>(count), kMinUnitBytes);
    for (std::int32_t u = 0; u < count; ++u) {
      CUnitDef unit = ReadUnit(ar);
      if (!unit.IsUsable()) ar.fail(ArchiveCause::Generic, "unit \"" + unit.name + "\" has no usable factor");
      c.units.push_back(std::move(unit));
    }
    if (c.current < 0 || c.current >= count) c.current = 0;
    categories_.push_back(std::move(c));
  }
  MergeDefaults(static_cast<std::size_t>(n));
}

void CUnitsTable::SerializeCurrentUnits(Archive& ar) {
  if (ar.isStoring()) {
    ar.writeI32(format_);
    ar.writeI32(stamp_);
    ar.writeI32(CategoryCount());
    for (std::size_t i = 1; i < categories_.size(); ++i) WriteUnit(ar, categories_[i].CurrentUnit());
    return;
  }
  scratch_ = ar.readI32();
  ar.readI32();
  const std::int32_t n = ar.readI32();
  if (n < 0) ar.fail(ArchiveCause::Generic, "negative unit count");
  ar.checkCount(static_cast<std::uint64_t>(n), kMinUnitBytes);
  for (std::int32_t k = 0; k < n; ++k) {
    CUnitDef unit = ReadUnit(ar);
    if (scratch_ != format_ || k + 1 >= static_cast<std::int32_t>(categories_.size())) continue;
    if (!unit.IsUsable()) continue;  // a damaged entry leaves that category's unit as it was
    CUnitsCategory& c = categories_[static_cast<std::size_t>(k + 1)];
    auto it = std::find_if(c.units.begin(), c.units.end(), [&](const CUnitDef& u) { return u.name == unit.name; });
    if (it == c.units.end()) {
      c.units.push_back(unit);
      it = c.units.end() - 1;
    }
    c.current = static_cast<std::int32_t>(it - c.units.begin());
  }
}

const CUnitsCategory* CUnitsTable::FindCategoryByUnitName(std::string name) const {
  std::replace(name.begin(), name.end(), '_', ' ');
  for (std::size_t i = 1; i < categories_.size(); ++i)
    if (!categories_[i].units.empty() && categories_[i].CurrentUnit().name == name) return &categories_[i];
  return nullptr;
}

const CUnitDef& CUnitsTable::Unit(int category, std::size_t unit) const {
  const CUnitsCategory& c = Category(category);
  return unit < c.units.size() ? c.units[unit] : c.CurrentUnit();
}

double CUnitsTable::ToSI(int category, std::size_t unit, double x, bool difference) const {
  return Unit(category, unit).ToSI(x, difference);
}
double CUnitsTable::FromSI(int category, std::size_t unit, double x, bool difference) const {
  return Unit(category, unit).FromSI(x, difference);
}
double CUnitsTable::ToSICurrent(int category, double x, bool difference) const {
  return Category(category).CurrentUnit().ToSI(x, difference);
}
double CUnitsTable::FromSICurrent(int category, double x, bool difference) const {
  return Category(category).CurrentUnit().FromSI(x, difference);
}

}  // namespace common
