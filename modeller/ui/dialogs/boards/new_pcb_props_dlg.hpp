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
};

}  // namespace modeller
