// The axial fan's dialog (453) over its form: the tabs "Layout" (455) and "Angle, Shroud, Hub"
// (466), each a panel in one place, and "&Reverse" beside the buttons.
#pragma once

#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CFanHubShroudDlg : public CTabbedPropertyPanel<CFanHubShroudDlgForm> {
 public:
  CFanHubShroudDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  // Select Object for "&Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
