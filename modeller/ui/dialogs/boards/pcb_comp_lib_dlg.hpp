// The board components library dialog (4302) over its form: the tree of "Project" and the open
// components library on the left of the component's fields, the buttons below; " Library File >>"
// and the tree's context menu run the library's file commands; a double click selects in select
// mode.
#pragma once

#include <memory>

#include "modeller/forms/boards/pcb_comp_lib_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CAppObj;
class CLibraryTreeCtrl;

class CPcbCompLibDlg : public CPropertyPanel {
 public:
  CPcbCompLibDlg(wxWindow* parent, std::shared_ptr<CPcbCompLibDlgForm> form, common::IUserPrompt& prompt);
  CLibraryTreeCtrl* Tree() const { return tree_; }

 protected:
  void AfterShowForm() override;

 private:
  CPcbCompLibDlgForm& LibraryForm() { return static_cast<CPcbCompLibDlgForm&>(Form()); }
  CLibraryTreeCtrl* tree_ = nullptr;
};

// The application's components library as the dialog reaches it.
PcbComponentsLibraryAccess PcbComponentsLibraryOf(CAppObj& app);
// The dialog's form over the application's libraries and `doc`.
std::shared_ptr<CPcbCompLibDlgForm> MakePcbCompLibForm(CAppObj& app, CKelviaDoc* doc, bool select_mode,
                                                       const CPcbComp_Box* initial);
// Tools > "PCB Components Library...": manage mode, modal over `parent`.
void RunPcbComponentsLibraryDialog(wxWindow* parent, CAppObj& app);

}  // namespace modeller
