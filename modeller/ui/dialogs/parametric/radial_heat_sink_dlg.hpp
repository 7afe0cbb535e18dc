// The radial heat sink's dialog (345) over its form: the stack's fins, posts and grid counts on
// one page.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CRadialHeatSinkDlg : public CPropertyPanel {
 public:
  CRadialHeatSinkDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);
};

}  // namespace modeller
