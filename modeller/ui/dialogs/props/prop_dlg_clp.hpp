// The liquid-cooled objects' property dialogs over their forms: the cooling pipe (234) and the
// cold plate (1783).
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kCoolingPipeHelpContext = 0x20000 + 234, kColdPlateHelpContext = 0x20000 + 1783;

class CPropDlgCLP : public CPropertyPanel {
 public:
  CPropDlgCLP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

class CPropDlgCPL : public CPropertyPanel {
 public:
  CPropDlgCPL(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
