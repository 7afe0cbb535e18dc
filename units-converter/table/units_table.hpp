// The converter's units table: a name and the quantities with their units, read from and
// written to a ".var" file. List entry 0 is always the hidden quantity "Dimensionless" (one
// unnamed unit, scale 1, offset 0): never shown, searched, written or copied. Every quantity
// index outside this class counts the real quantities from 0, so index i is list entry i + 1.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "table/unit_quantity.hpp"

namespace unitra {

// The header line of a units file.
inline constexpr std::string_view kUnitsFileHeader = "Unitra-ASCII--V1.000";
// Counts above these in a units file are refused before anything is added.
inline constexpr long long kMaxFileQuantities = 10000;
inline constexpr long long kMaxFileUnits = 10000;

class TUnitsTable {
 public:
  TUnitsTable() { Reset(""); }

  // Deletes every quantity, stores the name and puts back the "Dimensionless" entry.
  void Reset(std::string_view name);
  // A deep copy of the other table's name and real quantities (units and unit indices).
  void CopyFrom(const TUnitsTable& other);

  const std::string& Name() const { return name_; }
  const TUnitQuantity& Dimensionless() const { return entries_.front(); }

  int QuantityCount() const { return static_cast<int>(entries_.size()) - 1; }
  bool HasQuantity(int index) const { return index >= 0 && index < QuantityCount(); }
  // Checked access: throws std::out_of_range for an index that names no quantity.
  TUnitQuantity& Quantity(int index);
  const TUnitQuantity& Quantity(int index) const;

  // Appends a quantity with no name, no units and unit indices 0.
  TUnitQuantity& AddQuantity();
  // False, changing nothing, for an index that names no quantity.
  bool RemoveQuantity(int index);
  // Exact, case-sensitive; the first match among the real quantities, or -1.
  int FindQuantity(std::string_view name) const;

  // Brings every quantity's source and target unit into range.
  void BringIndicesIntoRange();

  // The units file. LoadFile and SaveFile are false when the file cannot be opened; LoadFile
  // is also false, leaving the table untouched, when a count in the file is no whole number,
  // negative or too large or a unit's number out of range (see Read), `problem` then saying why
  // ("the file cannot be opened" when it does not open); SaveFile also when writing fails, and then any earlier file of that name is kept.
  bool LoadFile(const std::string& path, std::string* problem = nullptr);
  bool SaveFile(const std::string& path) const;
  // Reads a units file from the stream; a short file still loads, the entries whose data is
  // missing staying empty. False, with the table untouched and `problem` naming the item, for a
  // count that is missing or no whole number, a refused count or a unit whose scale is not a finite number above 0 or whose
  // offset is not finite (10 m would convert to "nan" ft).
  bool Read(std::istream& in, std::string* problem = nullptr);
  void Write(std::ostream& out) const;

 private:
  std::string name_;
  std::vector<TUnitQuantity> entries_;
};

// The real quantities' indices in the order a sorted list shows them: by name, ignoring the
// case of ASCII letters, equal names in table order.
std::vector<int> QuantitiesByName(const TUnitsTable& table);

}  // namespace unitra
