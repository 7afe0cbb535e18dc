// The classic PCB's "PCB Layout" sheet over its form: a row of tabs for its four pages, each
// page a panel of the form's controls, and the cut-out, layer, clone and name-conflict dialogs
// its buttons open, modal over it.
#pragma once

#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CPcbLayoutDlg : public CTabbedPropertyPanel<CPcbLayoutDlgForm> {
 public:
  CPcbLayoutDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
