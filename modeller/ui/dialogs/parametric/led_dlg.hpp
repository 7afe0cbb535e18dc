// The LED's dialog (1691) over its form: the package's size, its junction resistances and its
// operating point, the forward voltage's "T Curve" button opening the table of temperature.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kLedHelpContext = 0x20000 + 1691;

class CLedDlg : public CPropertyPanel {
 public:
  CLedDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
