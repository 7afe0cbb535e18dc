// The blower's dialog (1767) over its form: the housing's sizes and inlets beside its fan face's
// flow, turbulence and power.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CBlowerObjDlg : public CPropertyPanel {
 public:
  CBlowerObjDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  // Select Object for "&Library"; the frame's own for the rest.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
