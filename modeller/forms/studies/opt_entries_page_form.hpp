// The optimisation centre's three pages of entries: "Parameterization" (object, property, model
// parameter), "Objective Function" (object, function, Minimize/Maximize, weight) and
// "Constraints" (object, constraint, relation, bound in the current unit). One family told by a
// table of what differs. The grid is the page's rows of cell texts; its current row is the grid
// control's choice, and the cells' editors act on that row: the column-1 list (the ids the
// row's object supports), the column-2 list and the value field. The status line 10926 names
// what keeps the current row from being used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modeller/forms/settings/settings_sheet_form.hpp"

namespace modeller {

class CNodeObj;
class COptCenter;

enum class OptEntryKind { kParameter, kObjective, kConstraint };

// The Select Object dialog's choice in multi-selection mode (none: nothing chosen).
using OptObjectChooser = std::function<std::vector<CNodeObj*>()>;

inline constexpr const char* kMsgRemoveAllItems = "Are you sure you want to delete all Items?";  // 1236
inline constexpr const char* kNewParameterItem = "New Parameter...";  // 1203
inline constexpr int kParametersButton = 10863;  // "Parameter..." on the Parameterization page

// The model parameters dialog as the Parameterization page opens it: in selection mode for a
// unit category, giving the chosen parameter's name (empty: none), and in manage mode.
struct OptParameterDialogs {
  std::function<std::string(std::int32_t category)> select;
  std::function<void()> manage;
};

class COptCenterEntriesPageForm : public CSettingsPageForm {
 public:
  COptCenterEntriesPageForm(OptEntryKind kind, CKelviaDoc& doc, COptCenter& center, OptObjectChooser choose);
  void AddControls(CSettingsSheetForm& sheet, int page) override;
  void Load(CSettingsSheetForm& sheet) override;
  Check Exchange(CSettingsSheetForm& /*sheet*/) override { return std::nullopt; }
  void Store(CSettingsSheetForm& /*sheet*/) override {}
  PressOutcome OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) override;

  // The grid: one row of cell texts an entry; a row the study cannot use is drawn red. A
  // constraint row whose object or constraint brings another unit category keeps the bound it
  // showed, read again in that category's current unit.
  const std::vector<std::vector<std::string>>& Rows() const { return rows_; }
  const std::vector<bool>& Invalid() const { return invalid_; }
  // The control ids of the page (the grid, its editors, its buttons).
  struct Ids {
    int grid, column1, column2, value, add, remove, removeAll;
  };
  const Ids& ControlIds() const;
  // The grid's column captions, one a cell of a row.
  std::vector<std::string> Headings() const;
  // What editing a cell opens: the "..." button of the object, one of the two lists (the
  // current row's items of `column1`/`column2`), the value field, the unit menu, or nothing.
  enum class CellEditor { kNone, kObject, kList1, kList2, kText, kUnits };
  CellEditor EditorOf(int row, int column) const;
  CNodeObj* ObjectAt(int row) const;
  // The row's object's path from the container being edited, its internal nodes left out (the
  // grid's tip); empty without an object.
  std::string PathOf(int row) const;
  // The "..." button's choice for the current row: one object becomes the row's (an id it does
  // not support is dropped); several: the first is the row's and each further one a new row
  // after it with the row's id (and parameter).
  void SetObjects(CSettingsSheetForm& sheet, const std::vector<CNodeObj*>& objects);
  // The rows the grid has selected besides its current row (the window hands them over as the
  // selection changes; a choice of the grid's row forgets them). Remove and Delete take them
  // all, else the current row.
  void SelectRows(std::vector<int> rows);
  const std::vector<int>& SelectedRows() const { return selected_; }
  // The grid's keys, which leave the project unmodified: Insert appends an empty row when there
  // is none or the last one is usable; Delete removes the selected rows as Remove does.
  void InsertKey(CSettingsSheetForm& sheet);
  void DeleteKey(CSettingsSheetForm& sheet);
  // The Constraints page's "Units" cell: the unit names of the row's constraint's category and
  // the current one's index (none: no category). Choosing one makes it the program's current
  // unit of that category: every bound is shown again in it, the stored values stay.
  std::vector<std::string> UnitChoices(CSettingsSheetForm& sheet, int row, int& current) const;
  void ChooseUnit(CSettingsSheetForm& sheet, int row, int unit);
  // The Parameterization page's roads to the model parameters dialog.
  void SetParameterDialogs(OptParameterDialogs dialogs) { parameterDialogs_ = std::move(dialogs); }

 private:
  // The row's weight or bound typed; a cell of the row chosen.
  void TakeTypedValue(CSettingsSheetForm& sheet, int id);
  Check ChooseInRow(CSettingsSheetForm& sheet, int id);
  FormControl& C(CSettingsSheetForm& sheet, int id) const;
  int Count() const;
  CNodeObj* ObjectOf(int row) const;
  std::int32_t IdOf(int row) const;
  bool Supports(const CNodeObj* object, std::int32_t id) const;
  bool MapHas(const CNodeObj* object, std::int32_t id) const;
  void FillGrid(CSettingsSheetForm& sheet);
  void CheckCurrentRow(CSettingsSheetForm& sheet);
  void LoadEditors(CSettingsSheetForm& sheet);
  void Changed();
  bool IsUsable(int row) const;
  bool RemoveSelected(CSettingsSheetForm& sheet);
  std::int32_t CategoryOf(int row) const;
  void ReadBoundBack(CSettingsSheetForm& sheet, int row, std::int32_t shownCategory);

  OptEntryKind kind_;
  CKelviaDoc& doc_;
  COptCenter& center_;
  OptObjectChooser choose_;
  int page_ = -1;
  std::vector<std::vector<std::string>> rows_;
  std::vector<bool> invalid_;
  std::vector<std::int32_t> column1Ids_;  // the column-1 list's ids, item by item
  std::vector<std::string> column2Names_;  // the parameter list's names after its first item (Parameterization)
  OptParameterDialogs parameterDialogs_;
  bool parameterDialogOpen_ = false;  // one opening from here at a time
  std::vector<int> selected_;  // ascending, each a row of the grid
};

}  // namespace modeller
