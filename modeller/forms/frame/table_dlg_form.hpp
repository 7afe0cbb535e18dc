// The table dialog as a dialog of its own, modal over the property dialog whose value editor
// opened it (the editor's table button, its edit's id + 30000, or its "T Curve" box): the points
// of a copy of the value's table, edited in the grid and on the graph through the table editor.
// OK runs the caller's point check (a refused point keeps the dialog open at its row), puts the
// table into the value and lets the opener follow; Cancel leaves the value as it was.
#pragma once

#include <functional>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CCompObj;
class CDependentPropObjImpl;
class CNodeObj;

inline constexpr int kTableButtonOffset = 30000;

class CTableDlgForm : public CPropDlgBaseForm {
 public:
  // `confirmed` runs after OK put the table into the value. The host's document is not used: the
  // opener's OK or Apply makes the commit.
  CTableDlgForm(FormHost host, const ValueTable& table, int editor, std::function<void()> confirmed);

  CLinearFuncDlgForm& Table() { return table_; }
  const CLinearFuncDlgForm& Table() const { return table_; }
  // The value editor that opened the dialog.
  int Editor() const { return editor_; }
  // The scripted table line (the grid's id or the editor's): the points typed replace the table's.
  TableOutcome SetTable(int id, const std::vector<double>& pairs) override;

  // "CP": every point's row as shown, cells joined by a tab, each row ended by CR LF; the row
  // being typed in (its two cells' texts) last when there is one.
  std::string CopyText(const std::string* pending_cells) const;
  // "PS": a table's text replaces the points. Each line's first two fields (up to a tab, CR or
  // LF; further fields ignored) are read from their start as numbers in the units shown (what
  // follows a number is ignored, so "1,5" reads 1); a line without two numbers, or whose key
  // exists, adds nothing. A text of 4095 bytes or more is not read at all: false.
  bool PasteText(const std::string& text);

 protected:
  // The point check, then, with a temperature source, its objects: T1 always, T2 when it is
  // taken from an object, each a probe object or a gauge (1027 at its name).
  Check Validate() override;
  void StoreProperties() override;
  void AfterLoad() override;
  PressOutcome OnControl(const ControlEvent& event) override;
  // "&Remove" (the selected point), "Remove A&ll" and the two "Select..." buttons.

 private:
  // The component a name gives below the model root (null when none), and whether it may be a
  // temperature source.
  CCompObj* Resolve(int control, bool& valid) const;

  CDependentPropImpl* value_;
  CLinearFuncDlgForm table_;
  int editor_;
  bool byValue_;
  std::function<void()> confirmed_;
  // The value's temperature source (null when its argument does not come from objects), the
  // model root its names are read from, the T2 mode and the constant T2 (SI).
  CDependentPropObjImpl* source_ = nullptr;
  CNodeObj* root_ = nullptr;
  std::int32_t t2Mode_ = 0;
  double constantT2_ = 0;
  std::int32_t altitudeOn_ = 0;
  std::int32_t* altitudeTarget_ = nullptr;
};

}  // namespace modeller
