// The pin-fin (347) and plate-fin (346) heat sinks' dialogs over their form: a row of tabs, one
// page of the sink shown at a time in one place.
#pragma once

#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

class CHeatSinkDlg : public CTabbedPropertyPanel<CHeatSinkDlgForm> {
 public:
  CHeatSinkDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  // Select Object for "Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
