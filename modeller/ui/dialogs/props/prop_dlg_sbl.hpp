// The solid block's property dialog (244) over its form: the thermal model's choice, its three
// panels over one place (the heat-transfer panel with the power's kinds and the T Curve tables),
// the emissivity and the solar absorptivity, OK, Cancel, Apply and Units.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

class CAppObj;

// The help book's page of both solid block dialogs (the framework's context of dialog 244).
inline constexpr int kSolidBlockHelpContext = 0x20000 + 244;

class CPropDlgSBL : public CJoulePowerPanel {
 public:
  CPropDlgSBL(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The blocks' dialog for several selected blocks: the variant with "Distribute Power among
// selected components", modal, on the set alone.
void RegisterSolidBlockEditSelected(CAppObj& app);
void UnregisterSolidBlockEditSelected();

// The compact dialog (425) of a cylinder-shaped block.
class CPropDlgSBLSimple : public CPropertyPanel {
 public:
  CPropDlgSBLSimple(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
