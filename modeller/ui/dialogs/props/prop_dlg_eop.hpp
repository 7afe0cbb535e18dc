// The enclosure opening's dialog (235) over its form.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgEOP : public CPropertyPanel {
 public:
  CPropDlgEOP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
