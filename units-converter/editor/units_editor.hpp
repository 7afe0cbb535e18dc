// The units editor's working copy: the active table copied with its current quantity, modified
// flag and file path, the quantity and unit selected in the editor's two lists, and the
// editor's commands on them. Nothing reaches the active units until CommitTo (OK); dropping
// the editor (Cancel) discards every change, a loaded file included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/active_units.hpp"

namespace unitra {

enum class SaveOutcome {
  kSaved,
  kFailed,     // the file could not be written; the changes stay marked
  kNeedsPath,  // no units file yet: the caller asks for one and saves with SaveAs
};

// Which of the editor's controls can be used.
struct EditorEnabled {
  bool remove_quantity = false;
  bool rename_quantity = false;
  bool add_unit = false;
  bool unit_fields = false;  // name, scale and offset with their labels
  bool remove_unit = false;
  bool update_unit = false;
  bool save = false;
};

class UnitsEditor {
 public:
  // Selects the active current quantity (else the first quantity shown) and its first unit.
  explicit UnitsEditor(const ActiveUnits& active);

  const TUnitsTable& Table() const { return units_.table; }
  const std::string& Path() const { return units_.path; }
  bool Modified() const { return units_.modified; }
  // A quantity index, or -1.
  int SelectedQuantity() const { return quantity_; }
  // A unit index of the selected quantity, or -1.
  int SelectedUnit() const { return unit_; }
  // The quantity indices in the order the quantity list shows them (by name).
  std::vector<int> QuantityList() const { return QuantitiesByName(units_.table); }
  EditorEnabled Enabled() const;

  // Choices in the lists; an index that names nothing is ignored (false). A newly selected
  // quantity shows its first unit.
  bool SelectQuantity(int index);
  bool SelectUnit(int index);

  // Appends a quantity without units (the name may be empty) and selects it.
  void AddQuantity(std::string_view name);
  // These act on the selection and are false, changing nothing, without one.
  bool RemoveQuantity();
  bool RenameQuantity(std::string_view name);
  // Appends the unit to the selected quantity and selects it.
  bool AddUnit(std::string_view name, double scale, double offset);
  bool RemoveUnit();
  bool UpdateUnit(std::string_view name, double scale, double offset);

  // Loads the working table from the file; on success the file becomes the working path and
  // the first quantity is selected (the modified flag keeps its value). False changes nothing;
  // `problem` then names the refused item where there is one.
  bool Open(const std::string& path, std::string* problem = nullptr);
  // Saves to the working path; a successful save clears the modified flag.
  SaveOutcome Save();
  // Saves to the file; on success it becomes the working path and the flag is cleared. False
  // changes nothing.
  bool SaveAs(const std::string& path);
  // The built-in table without a path, its first quantity selected (the flag keeps its value).
  void Default();

  // OK: the active units become the working copy, the selected quantity current.
  void CommitTo(ActiveUnits& active) const;

 private:
  const TUnitQuantity* Quantity() const;
  TUnitQuantity* Quantity();
  void ShowQuantity(int index);
  void ShowUnitsAfterChange(const std::vector<int>& before);
  std::vector<int> UnitList() const;

  ActiveUnits units_;
  int quantity_ = -1;
  int unit_ = -1;
};

}  // namespace unitra
