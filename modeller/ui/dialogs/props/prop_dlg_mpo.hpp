// The monitor probe's property dialog (265) over its form, with its colour button.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kMonitorProbeHelpContext = 0x20000 + 265;

class CPropDlgMPO : public CPropertyPanel {
 public:
  CPropDlgMPO(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
