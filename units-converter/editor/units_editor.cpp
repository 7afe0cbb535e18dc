#include "editor/units_editor.hpp"

#include "editor/list_selection.hpp"
#include "table/default_units_table.hpp"

namespace unitra {

UnitsEditor::UnitsEditor(const ActiveUnits& active) {
  units_.table.CopyFrom(active.table);
  units_.current_quantity = active.current_quantity;
  units_.modified = active.modified;
  units_.path = active.path;
  if (units_.table.HasQuantity(active.current_quantity)) {
    ShowQuantity(active.current_quantity);
  } else {
    const std::vector<int> shown = QuantityList();
    ShowQuantity(shown.empty() ? -1 : shown.front());
  }
}

const TUnitQuantity* UnitsEditor::Quantity() const {
  return units_.table.HasQuantity(quantity_) ? &units_.table.Quantity(quantity_) : nullptr;
}

TUnitQuantity* UnitsEditor::Quantity() {
  return units_.table.HasQuantity(quantity_) ? &units_.table.Quantity(quantity_) : nullptr;
}

// The units list always belongs to the selected quantity: a unit selection left from another
// quantity could name a unit it does not have.
void UnitsEditor::ShowQuantity(int index) {
  quantity_ = units_.table.HasQuantity(index) ? index : -1;
  const TUnitQuantity* quantity = Quantity();
  unit_ = quantity && quantity->UnitCount() > 0 ? 0 : -1;
}

std::vector<int> UnitsEditor::UnitList() const {
  std::vector<int> list;
  if (const TUnitQuantity* quantity = Quantity()) {
    for (int u = 0; u < quantity->UnitCount(); ++u) list.push_back(u);
  }
  return list;
}

void UnitsEditor::ShowUnitsAfterChange(const std::vector<int>& before) {
  unit_ = Reselect(before, UnitList(), unit_);
}

EditorEnabled UnitsEditor::Enabled() const {
  EditorEnabled enabled;
  const bool quantity = Quantity() != nullptr;
  const bool unit = quantity && Quantity()->HasUnit(unit_);
  enabled.remove_quantity = enabled.rename_quantity = enabled.add_unit = enabled.unit_fields = quantity;
  enabled.remove_unit = enabled.update_unit = unit;
  enabled.save = units_.modified;
  return enabled;
}

bool UnitsEditor::SelectQuantity(int index) {
  if (!units_.table.HasQuantity(index)) return false;
  ShowQuantity(index);
  return true;
}

bool UnitsEditor::SelectUnit(int index) {
  const TUnitQuantity* quantity = Quantity();
  if (!quantity || !quantity->HasUnit(index)) return false;
  unit_ = index;
  return true;
}

void UnitsEditor::AddQuantity(std::string_view name) {
  units_.modified = true;
  units_.table.AddQuantity().Reset(name);
  ShowQuantity(units_.table.QuantityCount() - 1);
}

bool UnitsEditor::RemoveQuantity() {
  if (!Quantity()) return false;
  units_.modified = true;
  const std::vector<int> before = QuantityList();
  units_.table.RemoveQuantity(quantity_);
  ShowQuantity(Reselect(before, QuantityList(), quantity_));
  return true;
}

bool UnitsEditor::RenameQuantity(std::string_view name) {
  TUnitQuantity* quantity = Quantity();
  if (!quantity) return false;
  units_.modified = true;
  quantity->SetName(name);
  return true;
}

bool UnitsEditor::AddUnit(std::string_view name, double scale, double offset) {
  TUnitQuantity* quantity = Quantity();
  if (!quantity) return false;
  units_.modified = true;
  quantity->AddUnit().Set(name, scale, offset);
  unit_ = quantity->UnitCount() - 1;
  return true;
}

bool UnitsEditor::RemoveUnit() {
  TUnitQuantity* quantity = Quantity();
  if (!quantity || !quantity->HasUnit(unit_)) return false;
  units_.modified = true;
  const std::vector<int> before = UnitList();
  quantity->RemoveUnit(unit_);
  ShowUnitsAfterChange(before);
  return true;
}

bool UnitsEditor::UpdateUnit(std::string_view name, double scale, double offset) {
  TUnitQuantity* quantity = Quantity();
  if (!quantity || !quantity->HasUnit(unit_)) return false;
  units_.modified = true;
  quantity->Unit(unit_).Set(name, scale, offset);
  return true;
}

bool UnitsEditor::Open(const std::string& path, std::string* problem) {
  if (!units_.table.LoadFile(path, problem)) return false;
  units_.path = path;
  units_.current_quantity = QuantityInRange(units_.table, 0);
  ShowQuantity(units_.current_quantity);
  return true;
}

SaveOutcome UnitsEditor::Save() {
  if (units_.path.empty()) return SaveOutcome::kNeedsPath;
  if (!units_.table.SaveFile(units_.path)) return SaveOutcome::kFailed;
  units_.modified = false;
  return SaveOutcome::kSaved;
}

bool UnitsEditor::SaveAs(const std::string& path) {
  if (!units_.table.SaveFile(path)) return false;
  units_.path = path;
  units_.modified = false;
  return true;
}

void UnitsEditor::Default() {
  units_.path.clear();
  LoadDefaultUnitsTable(units_.table);
  units_.current_quantity = 0;
  ShowQuantity(0);
}

void UnitsEditor::CommitTo(ActiveUnits& active) const {
  active.table.CopyFrom(units_.table);
  active.current_quantity = quantity_;
  active.modified = units_.modified;
  active.path = units_.path;
  active.BringIntoRange();
}

}  // namespace unitra
