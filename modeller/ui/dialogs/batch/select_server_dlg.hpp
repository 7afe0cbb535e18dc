// "Select Servers" (373): the name box, Add and Rescan above the list of servers with their
// check boxes, and the servers' key file with its chooser below, over the dialog's form. Modal;
// OK stores the form's lists and key file in the profile's.
#pragma once

#include <wx/dialog.h>

#include "modeller/forms/batch/select_server_dlg_form.hpp"

class wxListCtrl;
class wxTextCtrl;

namespace modeller {

class CSelectServerDlg : public wxDialog {
 public:
  CSelectServerDlg(wxWindow* parent, CSelectServerDlgForm& form);
  wxListCtrl* List() const { return list_; }

 private:
  void ShowLines();
  void OnLineChanged(long line);

  CSelectServerDlgForm& form_;
  wxListCtrl* list_ = nullptr;
  wxTextCtrl* name_ = nullptr;
  wxTextCtrl* key_file_ = nullptr;
  bool filling_ = false;
};

}  // namespace modeller
