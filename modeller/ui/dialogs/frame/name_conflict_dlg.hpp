// "Name Conflict" (211): another name for one already in use, over its form.
#pragma once

#include <wx/dialog.h>

#include <string>

#include "modeller/forms/frame/name_conflict_form.hpp"

class wxStaticText;
class wxTextCtrl;

namespace modeller {

class CNodeNameChecker;
class CParentWindow;

class CNameConflictDlg : public wxDialog {
 public:
  CNameConflictDlg(wxWindow* parent, CNameConflictForm& form);

 private:
  void OnOk();

  CNameConflictForm& form_;
  wxStaticText* label_;
  wxTextCtrl* name_;
};

// 1 when the name is free (result = name, no window); else the dialog: 2 after OK (result = the
// name it ended with), 0 when cancelled (result unchanged).
int ResolveNameConflict(const CNodeNameChecker& checker, const std::string& name, std::string& result,
                        CParentWindow* parent);

}  // namespace modeller
