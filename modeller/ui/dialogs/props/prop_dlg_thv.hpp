// The thermal via's property dialog (397) over its form: count, diameter, plating and fill.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kThermalViaHelpContext = 0x20000 + 397;

class CPropDlgTHV : public CPropertyPanel {
 public:
  CPropDlgTHV(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
