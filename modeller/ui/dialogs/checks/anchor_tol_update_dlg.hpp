// "Fix Closely Spaced Grids": the zones whose anchor tolerances the fix raises, with the widest
// close distance it found along each axis, and the do-not-join switch the fix sets.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <vector>

#include "modeller/forms/checks/close_spacing_form.hpp"

class wxCheckBox;
class wxListCtrl;

namespace modeller::ui {

class CAnchorTolUpdateDlg : public wxDialog {
 public:
  CAnchorTolUpdateDlg(wxWindow* parent, const std::vector<ZoneToleranceFix>& zones, const common::CUnitsTable& units,
                      bool do_not_join);
  bool DoNotJoin() const;
  wxListCtrl* List() const { return list_; }
  wxCheckBox* DoNotJoinBox() const { return do_not_join_; }
  std::function<void()> showHelp;

 private:
  wxListCtrl* list_;
  wxCheckBox* do_not_join_;
};

}  // namespace modeller::ui
