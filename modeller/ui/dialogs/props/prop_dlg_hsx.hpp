// The heat source's property dialog (240) and its Joule heating dialog (1758) over their forms.
#pragma once

#include "modeller/ui/dialogs/frame/laid_out_panel.hpp"

namespace modeller {

// The help book's page of the heat source dialog (the framework's context of dialog 240); the
// Joule heating dialog above it shows the same page.
inline constexpr int kHeatSourceHelpContext = 0x20000 + 240;

// A panel whose power may be Joule heating: "Edit..." opens the Joule dialog modal over it, the
// other dialogs above it (the tables) as over any panel.
class CJoulePowerPanel : public CPropertyPanel {
 public:
  using CPropertyPanel::CPropertyPanel;

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

class CPropDlgJoule : public CPropertyPanel {
 public:
  CPropDlgJoule(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

// The Joule dialog modal over `parent` when `form` is the Joule form; false for another form.
bool RunJouleAbove(wxWindow* parent, const std::shared_ptr<CPropDlgBaseForm>& form, common::IUserPrompt& prompt);

// The heat source's window: its power, the power kinds' drop-down and the Joule dialog above it.
extern const LaidOutWindow kHeatSourceWindow;

// The "Select Power Type" popup below `button`: the current kind's item checked, "&Transient"
// enabled in a transient run only; the command chosen (33067, 33035, 33036, 33066), 0 when
// dismissed. The toolkit takes no item number above 32767: the items carry their own.
int SelectPowerType(wxWindow* button, int current_kind, bool transient);
int PowerTypeItemId(int kind);

}  // namespace modeller
