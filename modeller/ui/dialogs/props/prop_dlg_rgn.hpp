// The fluid region's dialog (464) over its form: the liquid and gas panels in one place.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgRGN : public CPropertyPanel {
 public:
  // Stored values that fail their check are said as it opens, over the stored type's panel.
  CPropDlgRGN(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
