// The three small property dialogs over their forms: the heat pipe (1706), the submodel (245)
// and the monitor probe (265), whose colour button opens the system's colour chooser.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kHeatPipeHelpContext = 0x20000 + 1706, kSubmodelHelpContext = 0x20000 + 245,
                     kMonitorProbeHelpContext = 0x20000 + 265;

class CPropDlgHPP : public CPropertyPanel {
 public:
  CPropDlgHPP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CPropDlgSMO : public CPropertyPanel {
 public:
  CPropDlgSMO(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CPropDlgMPO : public CPropertyPanel {
 public:
  CPropDlgMPO(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 private:
  void ShowColor();
  void ChooseColor();
};

}  // namespace modeller
