// The fan's dialog (238) over its form, for interior and enclosure fans alike; the "Select Flow
// Rate Dependency Type" popup below its drop-down button.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgFANx : public CPropertyPanel {
 public:
  // An old fan that cannot be edited says so and ends as cancelled.
  CPropDlgFANx(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The popup: the current kind checked, "d&P Curve" disabled and "T&ransient" enabled in a
// transient run only; the command chosen (33075-33078), 0 when dismissed.
int SelectFlowRateType(wxWindow* button, int current_kind, bool transient);
int FlowRateTypeItemId(int kind);

}  // namespace modeller
