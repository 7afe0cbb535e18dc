#include "conversion/converter_fields.hpp"

#include "conversion/unit_names.hpp"

namespace unitra {

std::vector<ListItem> ConverterFields::Quantities() const {
  std::vector<ListItem> items;
  for (int q : QuantitiesByName(units_.table)) items.push_back({ShownName(units_.table.Quantity(q).Name()), q});
  return items;
}

std::vector<ListItem> ConverterFields::Units() const {
  std::vector<ListItem> items;
  if (const TUnitQuantity* quantity = units_.CurrentQuantity()) {
    for (int u = 0; u < quantity->UnitCount(); ++u) items.push_back({ShownName(quantity->Unit(u).name), u});
  }
  return items;
}

int ConverterFields::CurrentQuantity() const { return units_.CurrentQuantity() ? units_.current_quantity : -1; }

int ConverterFields::SourceUnit() const {
  const TUnitQuantity* quantity = units_.CurrentQuantity();
  return quantity ? quantity->SourceUnit() : -1;
}

int ConverterFields::TargetUnit() const {
  const TUnitQuantity* quantity = units_.CurrentQuantity();
  return quantity ? quantity->TargetUnit() : -1;
}

TUnitQuantity* ConverterFields::Current() { return units_.CurrentQuantity(); }

void ConverterFields::Reset() {
  value1_ = value2_ = "0";
  last_result_.reset();
}

void ConverterFields::Refill() {
  units_.BringIntoRange();
  Reset();
}

void ConverterFields::ChooseQuantity(int index) {
  if (!units_.table.HasQuantity(index)) return;
  units_.current_quantity = index;
  Reset();
}

void ConverterFields::ChooseSourceUnit(int unit) {
  TUnitQuantity* quantity = Current();
  if (!quantity || !quantity->HasUnit(unit)) return;
  quantity->SetSourceUnit(unit);
  ConvertBackward();
}

void ConverterFields::ChooseTargetUnit(int unit) {
  TUnitQuantity* quantity = Current();
  if (!quantity || !quantity->HasUnit(unit)) return;
  quantity->SetTargetUnit(unit);
  ConvertForward();
}

void ConverterFields::TypeValue1(std::string_view text) {
  value1_ = text;
  ConvertForward();
}

void ConverterFields::TypeValue2(std::string_view text) {
  value2_ = text;
  ConvertBackward();
}

void ConverterFields::ConvertForward() {
  value2_ = ConvertText(units_, value1_, Direction::kToTarget, precision_, evaluate_);
  last_result_ = value2_;
}

void ConverterFields::ConvertBackward() {
  value1_ = ConvertText(units_, value2_, Direction::kToSource, precision_, evaluate_);
  last_result_ = value1_;
}

}  // namespace unitra
