// "Parameterization" without a window: the parametric study's rows (object, property, values in
// the property's current unit), the case map built from them and the Save Files that writes one
// project a case and the batch file. Every accepted change marks the project modified.
//
// The grid's current row is the choice 11258; its property the choice 11259 (the properties its
// object offers that no other row of that object uses) and its values the edit 11260 (joined by
// ";"). The case list's current case is the choice 11262, its inclusion the check box 11261.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/model-base/obj_base.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"
#include "modeller/model/tree/node_obj.hpp"

namespace modeller {

class CNodeObj;
class CParametrizationCenter;

namespace parametrization_controls {
inline constexpr int kAddObject = 10001, kRemoveRow = 10003, kRemoveAll = 10005, kRemoveData = 10007,
                     kSaveFiles = 10010, kCreateMap = 10011, kClearMap = 10012, kRows = 11258, kRowProperty = 11259,
                     kRowValues = 11260, kCaseIncluded = 11261, kCases = 11262, kCopy = 11263, kPaste = 11264,
                     kUndo = 11265, kRedo = 11267;
}

// The Paste whose target is no value cell of a row.
inline constexpr int kPasteOutsideMessage = 1541;

// The rows' history while the dialog is open: this many snapshots, the oldest pushed out.
inline constexpr std::size_t kParametrizationHistory = 10;

struct ParametrizationContext {
  CKelviaDoc* doc = nullptr;                 // required
  CParametrizationCenter* center = nullptr;  // required
  // "Select Object" over the model (several at once); none: nothing chosen.
  std::function<std::vector<CNodeObj*>()> selectObjects;
  // The desktop's clipboard text (none: empty) and its new text (none: dropped).
  std::function<std::optional<std::string>()> clipboardText;
  std::function<void(const std::string&)> setClipboardText;
  // Writes the batch file of the case projects (none: no batch file).
  std::function<bool(const std::vector<std::string>& projects, const std::string& path)> writeBatch;
};

struct ParametrizationRowView {
  std::string object, property;
  std::vector<std::string> values;  // "%.4g" in the property's current unit
};

class CParametrizationDlgForm : public CPropDlgBaseForm {
 public:
  // host.units and host.prompt are required.
  CParametrizationDlgForm(FormHost host, ParametrizationContext context);

  std::vector<ParametrizationRowView> RowViews();
  // "Status/File", then one "OBJECT\nPROPERTY(UNIT)" a part of the first case.
  std::vector<std::string> CaseHeaders();
  // The case's name, then its part values ("%8.4g" in the current units).
  std::vector<std::string> CaseCells(int index);
  bool CaseIncluded(int index);
  int CaseCount();

  // The window's edits: true when the row changed.
  bool SetRowProperty(int row, std::int32_t property);
  // A value column's text: one number replaces (or, past the end, appends) the value; an empty
  // text inside the list removes it; anything else changes nothing.
  bool EditValue(int row, int column, const std::string& text);
  void AddObjects(const std::vector<CNodeObj*>& objects);
  void RemoveRows(int first, int last);
  // The case's icon clicked: included and left out swap; other states stay.
  void ToggleCase(int index);
  // The label edited: cut before its last point, ".hcb" appended.
  void RenameCase(int index, const std::string& text);
  // The selected block of cells (rows, and value columns from 0), which Copy and Paste take;
  // the window sets it, a script's block is the current row's first value.
  void SetSelection(int first_row, int last_row, int first_value, int last_value);
  // The selected value cells' texts as shown, tabs between the cells and CR LF after each row.
  std::string CopyText();
  // Lines of tab-separated cells into the rows from the block's top-left cell down.
  Check Paste(const std::string& text);
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < history_.size(); }
  void Undo();
  void Redo();
  // The grid's widths in pixels for `count` columns, the row heading first: the study's stored
  // twips times `pixels_per_twip`, else 20, 150 and 150, and 50 for a value column. A stored
  // list wider than 30 pixels at its first column predates the row heading: 20 pixels go in
  // front of it (kept in the study).
  std::vector<int> ColumnWidths(int count, double pixels_per_twip);
  // At the close: the widths in whole twips into the study.
  void StoreColumnWidths(const std::vector<int>& pixels, double pixels_per_twip);
  // The properties row `row` may take, in table order.
  std::vector<std::int32_t> PropertyChoices(int row);

 protected:
  void OnOpen() override;
  PressOutcome OnControl(const ControlEvent& event) override;

 private:
  // The row's whole list of values typed: its numbers in order become the row's values.
  void TakeTypedValues(int id);
  FormControl& C(int id) { return *Control(id); }
  bool IsPropertyUsedByOtherRow(int row, std::int32_t property);
  std::int32_t FirstFreeProperty(int row);
  std::string PropertyText(std::int32_t property);
  double Shown(std::int32_t property, double si);
  double ToSI(std::int32_t property, double shown);
  void Changed();
  void Refresh();
  void RefreshCases();
  Check CreateMap();
  void SaveFiles();

  struct RowState {
    common::Ref<CNodeObj> object;
    std::int32_t property = -1;
    std::vector<double> values;
  };
  using Snapshot = std::vector<RowState>;
  void PushHistory();
  void Restore(const Snapshot& snapshot);

  ParametrizationContext context_;
  std::vector<Snapshot> history_;
  std::size_t position_ = 0;
  int first_row_ = -1, last_row_ = -1, first_value_ = 0, last_value_ = 0;
  std::vector<std::int32_t> property_choices_;  // the current row's, as the choice 11259 lists them
};

}  // namespace modeller
