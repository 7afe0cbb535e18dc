// The hollow box's dialog (219) over its form: a row of seven tabs, the "Size" page and one page
// per side, shown one at a time in one place.
#pragma once

#include "modeller/forms/parametric/hollow_box_dlg_form.hpp"
#include "modeller/ui/dialogs/frame/tabbed_property_panel.hpp"

namespace modeller {

inline constexpr int kHollowBoxHelpContext = 0x20000 + 219;

class CHollowBoxDlg : public CTabbedPropertyPanel<CHollowBoxDlgForm> {
 public:
  CHollowBoxDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

};

}  // namespace modeller
