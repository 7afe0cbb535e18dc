#include "table/unit_quantity.hpp"

#include <algorithm>
#include <stdexcept>

namespace unitra {

void TUnitEntry::Set(std::string_view new_name, double new_scale, double new_offset) {
  name = new_name;
  scale = new_scale;
  offset = new_offset;
}

void TUnitQuantity::Reset(std::string_view name) {
  units_.clear();
  source_ = 0;
  target_ = 0;
  name_ = name;
}

TUnitEntry& TUnitQuantity::AddUnit() {
  units_.emplace_back();
  if (source_ < 0) source_ = 0;
  if (target_ < 0) target_ = 0;
  return units_.back();
}

bool TUnitQuantity::RemoveUnit(int index) {
  if (!HasUnit(index)) return false;
  units_.erase(units_.begin() + index);
  const int last = UnitCount() - 1;
  source_ = std::min(source_, last);
  target_ = std::min(target_, last);
  return true;
}

int TUnitQuantity::FindUnit(std::string_view name) const {
  for (int i = 0; i < UnitCount(); ++i) {
    if (units_[static_cast<std::size_t>(i)].name == name) return i;
  }
  return -1;
}

int TUnitQuantity::InRange(int index) const {
  if (units_.empty()) return -1;
  return HasUnit(index) ? index : 0;
}

int TUnitQuantity::CheckedIndex(int index) const {
  if (!HasUnit(index)) throw std::out_of_range("unit index outside the quantity's units");
  return index;
}

void TUnitQuantity::BringIntoRange() {
  source_ = InRange(source_);
  target_ = InRange(target_);
}

double TUnitQuantity::Convert(double x, int from, int to) const {
  if (units_.empty()) return x;
  const TUnitEntry& a = units_[static_cast<std::size_t>(InRange(from))];
  const TUnitEntry& b = units_[static_cast<std::size_t>(InRange(to))];
  return (x * a.scale + a.offset - b.offset) / b.scale;
}

double TUnitQuantity::ToTarget(double x) const { return Convert(x, source_, target_); }
double TUnitQuantity::ToSource(double x) const { return Convert(x, target_, source_); }

}  // namespace unitra
