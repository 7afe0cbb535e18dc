// The plate's property dialog (241) over its form: the thermal model's choice with its three
// panels over one place, both sides' roughness and emissivity, the solar absorptivity and the
// inclination about x.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

class CAppObj;

inline constexpr int kPlateHelpContext = 0x20000 + 241;

class CPropDlgPLT : public CJoulePowerPanel {
 public:
  CPropDlgPLT(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The plates' dialog for several selected plates: the power variant, modal, on the set alone.
void RegisterPlateEditSelected(CAppObj& app);
void UnregisterPlateEditSelected();

}  // namespace modeller
