// "Create Results Table": a results table's name, grouping (shown for results over several time
// steps), objects (by path, from the object picker) and quantities (from the variables picker).
// OK writes them into the table; its rules are forms/results_table.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "forms/results_table.hpp"

class wxListBox;
class wxTextCtrl;
class wxRadioButton;

namespace viewer {
class CPlot3DDoc;
class CObjManNode;
class CObjManTable;
}  // namespace viewer

namespace viewer::objects_manager {
class KeptIcons;
}

namespace viewer::dialogs {

inline constexpr int kTableName = 1482, kTableGroupLabel = 1487, kTableByObject = 1488, kTableByParameter = 1489,
                     kTableObjects = 1474, kTableAddObjects = 1475, kTableRemoveObjects = 1476, kTableRemoveAllObjects = 1477,
                     kTableQuantities = 1478, kTableAddQuantities = 1479, kTableRemoveQuantities = 1480,
                     kTableRemoveAllQuantities = 1481;

class CAddTableDlg : public wxDialog {
 public:
  CAddTableDlg(wxWindow* parent, CPlot3DDoc& doc, CObjManTable& table, objects_manager::KeptIcons& icons);
  // "<< &Add" asks these (the pickers unless a caller sets its own).
  std::function<std::vector<const CObjManNode*>()> pick_objects;
  std::function<std::vector<std::int32_t>()> pick_codes;
  void AddObjects();
  void AddQuantities();
  void Accept();
  const forms::ResultsTableForm& Form() const { return form_; }

 private:
  void ShowLists();
  void RemoveSelected(wxListBox* list);
  CPlot3DDoc& doc_;
  CObjManTable& table_;
  forms::ResultsTableForm form_;
  wxTextCtrl* name_ = nullptr;
  wxListBox* objects_ = nullptr;
  wxListBox* quantities_ = nullptr;
};

}  // namespace viewer::dialogs
