#include "table/active_units.hpp"

namespace unitra {

int QuantityInRange(const TUnitsTable& table, int index) {
  if (table.QuantityCount() == 0) return -1;
  return table.HasQuantity(index) ? index : 0;
}

void ActiveUnits::BringIntoRange() {
  current_quantity = QuantityInRange(table, current_quantity);
  table.BringIndicesIntoRange();
}

const TUnitQuantity* ActiveUnits::CurrentQuantity() const {
  return table.HasQuantity(current_quantity) ? &table.Quantity(current_quantity) : nullptr;
}

TUnitQuantity* ActiveUnits::CurrentQuantity() {
  return table.HasQuantity(current_quantity) ? &table.Quantity(current_quantity) : nullptr;
}

}  // namespace unitra
