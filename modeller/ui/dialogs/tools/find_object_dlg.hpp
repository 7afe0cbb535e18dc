// "Find Object" (196): the form's fields above the list of found paths (one column, whole rows)
// and their count; a clicked row becomes the current object.
#pragma once

#include "modeller/forms/tools/find_object_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

class wxListCtrl;
class wxStaticText;

namespace modeller {

class CFindObjectDlg : public CPropertyPanel {
 public:
  CFindObjectDlg(wxWindow* parent, std::shared_ptr<CToolDlgForm> form, common::IUserPrompt& prompt);
  wxListCtrl* Results() const { return list_; }

 private:
  void ShowFound();

  CFindObjectDlgForm& form_;
  wxListCtrl* list_ = nullptr;
  wxStaticText* count_ = nullptr;
  bool filling_ = false;  // rows being added: their selection is not a click
};

}  // namespace modeller
