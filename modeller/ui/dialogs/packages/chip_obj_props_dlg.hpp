// The IC package's dialog (4937) over its form: name and kind above, the pages of every kind's
// sheet in panels below (the shown kind's current page in view, each page with its page row),
// OK, Cancel and Apply; the dialogs its buttons open (the Rjb estimate, a part's thermal
// properties, Joule heating, a power table) run modal over it.
#pragma once

#include "modeller/ui/dialogs/packages/package_sheets_panel.hpp"

namespace modeller {

inline constexpr int kChipObjPropsHelpContext = 0x20000 + 4937;

class CChipObjPropsDlg : public CPackageSheetsPanel {
 public:
  CChipObjPropsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

// The package dialogs as the package's modal and modeless edits (its report section kept).
class CAppObj;
void RegisterPackageDialogs(CAppObj& app);
void UnregisterPackageDialogs();

}  // namespace modeller
