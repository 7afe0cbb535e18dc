// One quantity of the converter's units table (for instance "Length") with its units, and the
// source and target unit chosen for conversion. A unit is defined against the quantity's base
// unit: a value v in unit u is the base value v * scale(u) + offset(u).
// Names are the 8-bit bytes of the units file (the temperature units start with the byte 0xB0).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace unitra {

struct TUnitEntry {
  std::string name;
  double scale = 1.0;
  double offset = 0.0;

  void Set(std::string_view new_name, double new_scale, double new_offset);
};

class TUnitQuantity {
 public:
  // Deletes the units, sets both unit indices to 0 and stores the name.
  void Reset(std::string_view name);
  void SetName(std::string_view name) { name_ = name; }
  const std::string& Name() const { return name_; }

  // Appends a unit with no name, scale 1 and offset 0. An index left at -1 by removing every
  // unit names the new unit, so the choice never points outside the list.
  TUnitEntry& AddUnit();
  // Deletes the unit; a source or target index beyond the new last unit moves to it (-1 when
  // no unit is left). False, changing nothing, for an index that names no unit.
  bool RemoveUnit(int index);
  // Exact, case-sensitive; the first match, or -1.
  int FindUnit(std::string_view name) const;
  void CopyFrom(const TUnitQuantity& other) { *this = other; }

  int UnitCount() const { return static_cast<int>(units_.size()); }
  bool HasUnit(int index) const { return index >= 0 && index < UnitCount(); }
  // Checked access: throws std::out_of_range for an index that names no unit.
  TUnitEntry& Unit(int index) { return units_.at(static_cast<std::size_t>(CheckedIndex(index))); }
  const TUnitEntry& Unit(int index) const { return units_.at(static_cast<std::size_t>(CheckedIndex(index))); }

  int SourceUnit() const { return source_; }
  int TargetUnit() const { return target_; }
  // The index is brought into range (see BringIntoRange).
  void SetSourceUnit(int index) { source_ = InRange(index); }
  void SetTargetUnit(int index) { target_ = InRange(index); }
  // An index that names no unit becomes 0, or -1 when the quantity has no units. Indices come
  // from the settings and survive a change of table, so they are checked where they enter.
  void BringIntoRange();

  // Converts a value in the source unit into the target unit, and back. A quantity without
  // units returns the value unchanged; an index that names no unit reads as unit 0.
  double ToTarget(double x) const;
  double ToSource(double x) const;

 private:
  int InRange(int index) const;
  int CheckedIndex(int index) const;
  double Convert(double x, int from, int to) const;

  std::string name_;
  std::vector<TUnitEntry> units_;
  int source_ = 0;
  int target_ = 0;
};

}  // namespace unitra
