// The contact resistance's property dialog (320) over its form: the contact model and its four
// panels over one place (the air gap's is empty); no Apply.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kContactResistanceHelpContext = 0x20000 + 320;

class CPropDlgCTR : public CPropertyPanel {
 public:
  CPropDlgCTR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
