// The solid block's property dialog (244) over its form: the thermal model's choice, its three
// panels over one place (the heat-transfer panel with the power's kinds and the T Curve tables),
// the emissivity and the solar absorptivity, OK, Cancel, Apply and Units.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CAppObj;

// The help book's page of both solid block dialogs (the framework's context of dialog 244).
inline constexpr int kSolidBlockHelpContext = 0x20000 + 244;

class CPropDlgSBL : public CPropertyPanel {
 public:
  CPropDlgSBL(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  // The power's Joule dialog, else the tables.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;

 private:
  common::IUserPrompt& prompt_;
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
