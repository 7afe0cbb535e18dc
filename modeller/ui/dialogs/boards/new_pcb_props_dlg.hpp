// The layered board's "Printed Circuit Board" dialog over its form: tabs "Properties" and
// "Components", each a panel of the form's controls, the grids' lists with the current row's
// cells below them.
#pragma once

#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CNewPcbPropsDlg : public CTabbedPropertyPanel<CNewPcbPropsDlgForm> {
 public:
  CNewPcbPropsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
  // The power kinds' drop-down button (its popup shows below it).
  wxWindow* PowerMenuButton() const;

 protected:
  // "&Vias Properties" and the power's Joule dialog have windows of their own.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
