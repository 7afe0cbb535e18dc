// The enclosure vent's dialog (236) and the planar porous resistance's (242) over their forms:
// the resistance kind chosen above the five kind pages standing in one place.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/props/prop_dlg_hsx.hpp"

namespace modeller {

class CPropDlgEVT : public CPropertyPanel {
 public:
  CPropDlgEVT(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// Its power takes the heat source's kinds through the same popup; "Edit..." of Joule heating
// opens the Joule dialog over it.
class CPropDlgPPR : public CJoulePowerPanel {
 public:
  CPropDlgPPR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
