// The windows of the composite-object constructors over their forms, modeless beside the views.
#pragma once

#include <memory>

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

class CConstructorForm;

class CBlockWithHoleDlg : public CPropertyPanel {
 public:
  CBlockWithHoleDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt);
};
class CCylinderCutoutDlg : public CPropertyPanel {
 public:
  CCylinderCutoutDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt);
};
class CCylinderSectorDlg : public CPropertyPanel {
 public:
  CCylinderSectorDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt);
};
class CHollowCylinderDlg : public CPropertyPanel {
 public:
  CHollowCylinderDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt);
};
class CInclinedBlockDlg : public CPropertyPanel {
 public:
  CInclinedBlockDlg(wxWindow* parent, std::shared_ptr<CConstructorForm> form, common::IUserPrompt& prompt);
};

// The window of constructor command `command` (32780..32784) over its form; null for another.
CPropertyPanel* MakeConstructorDialog(int command, wxWindow* parent, std::shared_ptr<CConstructorForm> form,
                                      common::IUserPrompt& prompt);

}  // namespace modeller
