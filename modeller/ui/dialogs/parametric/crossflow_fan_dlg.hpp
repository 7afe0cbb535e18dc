// The crossflow fan's dialog (459) over its form: the tabs "Inlets/Outlet" (469) and "Properties"
// (471), each page's controls shown in turn.
#pragma once

#include "modeller/forms/parametric/crossflow_fan_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CCrossflowFanDlg : public CTabbedPropertyPanel<CCrossflowFanDlgForm> {
 public:
  CCrossflowFanDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void AfterShowForm() override;
};

}  // namespace modeller
