// The thermoelectric cooler's dialog (340) over its form: a row of tabs for its three pages, each
// page's controls shown in turn.
#pragma once

#include "modeller/forms/props/prop_dlg_tec_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CPropDlgTEC : public CTabbedPropertyPanel<CPropDlgTECForm> {
 public:
  CPropDlgTEC(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void AfterShowForm() override;
  // Select Object for "&Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
