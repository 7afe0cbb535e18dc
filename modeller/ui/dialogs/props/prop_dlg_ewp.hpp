// The enclosure wall patch's dialog (237) over its form: the four condition panels in one
// place, the "Select HTC Type" popup below the coefficient's drop-down button.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CPropDlgEWP : public CPropertyPanel {
 public:
  CPropDlgEWP(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The popup: the current mode checked, "&Transient" enabled in a transient run only; the
// command chosen (33090-33092), 0 when dismissed.
int SelectHtcType(wxWindow* button, int current_mode, bool transient);
int HtcTypeItemId(int mode);

}  // namespace modeller
