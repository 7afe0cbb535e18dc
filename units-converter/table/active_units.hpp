// The converter's active units: the table it converts with, the current quantity, whether the
// table holds changes not yet saved, and the units file it came from (empty for the built-in
// table). Settings fill it at start-up; the units editor replaces it when confirmed.
#pragma once

#include <string>

#include "table/units_table.hpp"

namespace unitra {

struct ActiveUnits {
  TUnitsTable table;
  int current_quantity = -1;
  bool modified = false;
  std::string path;
  // Set when the units file of the settings did not load and the built-in table took its place:
  // one line saying which file and why, for the user.
  std::string fallback_note;

  // Brings the current quantity (0, or -1 for a table without quantities) and every unit index
  // into range of the table.
  void BringIntoRange();
  // The current quantity, or none when the index names no quantity.
  const TUnitQuantity* CurrentQuantity() const;
  TUnitQuantity* CurrentQuantity();
};

// A quantity index as the table can use it: itself when it names a quantity, else 0, or -1
// for a table without quantities.
int QuantityInRange(const TUnitsTable& table, int index);

}  // namespace unitra
