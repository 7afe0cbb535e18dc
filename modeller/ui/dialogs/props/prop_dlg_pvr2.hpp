// The porous volume's dialog (435) over its form: a row of tabs for its three pages, the page's
// own controls and the panel its kind or thermal model chooses in the one place.
#pragma once

#include "modeller/forms/props/prop_dlg_pvr2_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CPropDlgPVR2 : public CTabbedPropertyPanel<CPropDlgPVR2Form> {
 public:
  CPropDlgPVR2(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void AfterShowForm() override;
};

}  // namespace modeller
