#pragma once
// The units dialogs: the setup of all categories' current units, the choice of one category's
// unit, and the editing of a category's units. Each changes the table it is given; Cancel
// puts back what it changed.
#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "common/units/units_table.hpp"

class wxListBox;
class wxListCtrl;
class wxTextCtrl;

namespace common {

// Ids of the dialogs' controls.
enum UnitsDialogIds {
  kUnitsEditAdd = 12100, kUnitsEditName = 12101, kUnitsEditOffset = 12103, kUnitsEditRemove = 12105,
  kUnitsEditScale = 12106, kUnitsEditList = 12108, kUnitsEditUpdate = 12109, kUnitsEditCategory = 12110,
  kUnitSelectionList = 12111, kUnitsSetupEdit = 12112, kUnitsSetupDefault = 12113, kUnitsSetupSelect = 12114,
  kUnitsSetupList = 12115,
};

class CUnitSelectionDlg : public wxDialog {
 public:
  CUnitSelectionDlg(wxWindow* parent, CUnitsCategory& category);
  // OK: the selected unit becomes the current one (nothing changes without a selection).
  void OnOK();

 private:
  CUnitsCategory& category_;
  wxListBox* list_;
};

class CUnitsEditDlg : public wxDialog {
 public:
  CUnitsEditDlg(wxWindow* parent, CUnitsCategory& category);
  void Select(int unit);
  // Reads name, scale and offset; false (the focus on the field) when a number is refused.
  bool Add();
  void Remove();
  bool UpdateUnit();
  // Puts the category back as it was when the dialog opened.
  void OnCancel();

 private:
  bool ReadFields(CUnitDef& unit);
  void Fill(int select);
  void ShowUnit();
  CUnitsCategory& category_;
  CUnitsCategory saved_;
  wxListBox* list_;
  wxTextCtrl *name_, *scale_, *offset_;
};

class CUnitsSetupDlg : public wxDialog {
 public:
  CUnitsSetupDlg(wxWindow* parent, CUnitsTable& table);
  int SelectedCategory() const;
  void SelectRow(int row);
  // The buttons; "&Select" and "&Edit" open their dialogs modally.
  void OnSelect();
  void OnEdit();
  void OnDefault();
  // Puts back every category's current unit as it was when the dialog opened.
  void OnCancel();
  wxListCtrl* List() { return list_; }
  // The program's help at the dialog's page (Help and F1); without one the button does nothing.
  std::function<void()> on_help;

 private:
  void Fill();
  CUnitsTable& table_;
  std::vector<std::int32_t> saved_;
  wxListCtrl* list_;
};

}  // namespace common
