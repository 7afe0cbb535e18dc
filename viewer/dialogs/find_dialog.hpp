// "Find Object": the model's nodes and the probes by name, component type and power; a chosen
// row's node becomes the current one. The criteria stay for the program's run (forms/find_objects).
#pragma once

#include <wx/dialog.h>

#include <vector>

#include "forms/find_objects.hpp"

class wxChoice;
class wxListCtrl;

namespace gui {
class Prompt;
}

namespace viewer::dialogs {

inline constexpr int kFindNameRule = 1452, kFindName = 1453, kFindCase = 1454, kFindTypeRule = 1455, kFindType = 1456,
                     kFindPowerRule = 1457, kFindPower = 1458, kFindPowerUnit = 1459, kFindCount = 1460, kFindResults = 1461,
                     kFindButton = 1462;

class CFindObjectDlg : public wxDialog {
 public:
  // `remembered`: the criteria of the last search of this run, shown and kept by a search.
  CFindObjectDlg(wxWindow* parent, CPlot3DDoc& doc, forms::FindCriteria& remembered, gui::Prompt& prompt);
  // "&Find": false when the power is no number (nothing is searched then).
  bool Find();
  void ChooseRow(long row);
  wxListCtrl* Results() const { return results_; }
  wxChoice* Rule(int id) const;

 private:
  void EnableFields();
  bool ReadCriteria(forms::FindCriteria& c);
  CPlot3DDoc& doc_;
  forms::FindCriteria& remembered_;
  gui::Prompt& prompt_;
  std::vector<std::int32_t> type_codes_;
  std::vector<forms::FoundObject> found_;
  wxListCtrl* results_ = nullptr;
};

}  // namespace viewer::dialogs
