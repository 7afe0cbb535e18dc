// The imported object's dialog (1690) over its form: name, the set's "Edit...", the colour
// swatch with its chooser, and the approximation steps with their automatic boxes; no Apply.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kImportObjHelpContext = 0x20000 + 1690;

class CImportObjDlg : public CPropertyPanel {
 public:
  CImportObjDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
