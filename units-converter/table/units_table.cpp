#include "table/units_table.hpp"

#include <algorithm>
#include <stdexcept>

namespace unitra {

void TUnitsTable::Reset(std::string_view name) {
  entries_.clear();
  name_ = name;
  TUnitQuantity& dimensionless = entries_.emplace_back();
  dimensionless.Reset("Dimensionless");
  dimensionless.AddUnit();
}

void TUnitsTable::CopyFrom(const TUnitsTable& other) {
  if (&other == this) return;
  Reset(other.name_);
  entries_.insert(entries_.end(), other.entries_.begin() + 1, other.entries_.end());
}

TUnitQuantity& TUnitsTable::Quantity(int index) {
  if (!HasQuantity(index)) throw std::out_of_range("quantity index outside the units table");
  return entries_[static_cast<std::size_t>(index) + 1];
}

const TUnitQuantity& TUnitsTable::Quantity(int index) const {
  if (!HasQuantity(index)) throw std::out_of_range("quantity index outside the units table");
  return entries_[static_cast<std::size_t>(index) + 1];
}

TUnitQuantity& TUnitsTable::AddQuantity() { return entries_.emplace_back(); }

bool TUnitsTable::RemoveQuantity(int index) {
  if (!HasQuantity(index)) return false;
  entries_.erase(entries_.begin() + index + 1);
  return true;
}

int TUnitsTable::FindQuantity(std::string_view name) const {
  for (int i = 0; i < QuantityCount(); ++i) {
    if (Quantity(i).Name() == name) return i;
  }
  return -1;
}

void TUnitsTable::BringIndicesIntoRange() {
  for (auto it = entries_.begin() + 1; it != entries_.end(); ++it) it->BringIntoRange();
}

namespace {

unsigned char FoldCase(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c; }

bool NameBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return FoldCase(static_cast<unsigned char>(x)) < FoldCase(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::vector<int> QuantitiesByName(const TUnitsTable& table) {
  std::vector<int> order(static_cast<std::size_t>(table.QuantityCount()));
  for (int i = 0; i < table.QuantityCount(); ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return NameBefore(table.Quantity(a).Name(), table.Quantity(b).Name());
  });
  return order;
}

}  // namespace unitra
