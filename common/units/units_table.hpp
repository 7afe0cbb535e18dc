// The program-wide units of measure: every value is kept in SI and shown in its category's
// current unit (shown = (SI - offset) / factor). Category index i is item i + 1 of the table;
// index -1 is "Dimensionless" (factor 1, offset 0). The table persists as an archived object
// and a project file carries the current unit of every category.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/archive/archive.hpp"

namespace common {

struct CUnitDef {
  std::string name;
  std::string second_text;  // empty for every built-in unit, kept in copies and archives
  double factor = 1.0;
  double offset = 0.0;

  double ToSI(double x, bool difference) const { return difference ? x * factor : x * factor + offset; }
  double FromSI(double x, bool difference) const { return difference ? x / factor : (x - offset) / factor; }
  bool IsUsable() const;  // a finite, non-zero factor and a finite offset
};

struct CUnitsCategory {
  std::string name;
  std::int32_t current = 0;
  std::vector<CUnitDef> units;

  void AddUnit(CUnitDef unit) { units.push_back(std::move(unit)); }
  void RemoveAllUnits() { units.clear(); current = 0; }
  void CopyFrom(const CUnitsCategory& other) { *this = other; }
  void RemoveUnit(std::size_t index);
  // The first unit stands in for a current index outside the list (the list must not be empty).
  const CUnitDef& CurrentUnit() const {
    return units[current >= 0 && static_cast<std::size_t>(current) < units.size() ? static_cast<std::size_t>(current) : 0];
  }
};

class CUnitsTable : public Persistent {
 public:
  static const ClassInfo kClass;
  static constexpr std::int32_t kFormat = 5;
  static constexpr std::int32_t kStamp = 0x20180418;
  static constexpr int kBuiltInCategories = 35;

  CUnitsTable();
  const ClassInfo& runtimeClass() const override { return kClass; }
  void serialize(Archive& ar) override;

  void SetDefaults();
  void RemoveAllCategories();
  void AddCategory(CUnitsCategory category) { categories_.push_back(std::move(category)); }
  void SelectFirstUnits();
  bool IsCurrentVersion() const { return format_ == kFormat && stamp_ == kStamp; }
  void MergeDefaults(std::size_t loaded_count);

  // Categories by caller index (-1 = "Dimensionless"); the caller passes valid constants.
  int CategoryCount() const { return static_cast<int>(categories_.size()) - 1; }
  CUnitsCategory& Category(int index) { return categories_[static_cast<std::size_t>(index + 1)]; }
  const CUnitsCategory& Category(int index) const { return categories_[static_cast<std::size_t>(index + 1)]; }
  // The first category whose current unit is named `name` ('_' read as a blank); null if none.
  const CUnitsCategory* FindCategoryByUnitName(std::string name) const;

  // Conversions; a unit index at or past the category's count means the current unit.
  double ToSI(int category, std::size_t unit, double x, bool difference) const;
  double FromSI(int category, std::size_t unit, double x, bool difference) const;
  double ToSICurrent(int category, double x, bool difference) const;
  double FromSICurrent(int category, double x, bool difference) const;

  // The current units inside a project file.
  void SerializeCurrentUnits(Archive& ar);

  std::int32_t format() const { return format_; }
  std::int32_t stamp() const { return stamp_; }

 private:
  const CUnitDef& Unit(int category, std::size_t unit) const;

  std::int32_t format_ = 0;
  std::int32_t stamp_ = 0;
  std::int32_t scratch_ = 0;
  std::vector<CUnitsCategory> categories_;
};

// The built-in categories in their fixed order.
std::vector<CUnitsCategory> BuiltInUnitCategories();

}  // namespace common
