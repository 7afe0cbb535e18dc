// The flow source's dialog (239) over its form, the direction panel in its place.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgFSR : public CPropertyPanel {
 public:
  CPropDlgFSR(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
