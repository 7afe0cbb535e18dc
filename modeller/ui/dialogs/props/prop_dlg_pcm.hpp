// The PCM block's property dialog (1828) over its form.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kPcmHelpContext = 0x20000 + 1828;

class CPropDlgPCM : public CPropertyPanel {
 public:
  CPropDlgPCM(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
