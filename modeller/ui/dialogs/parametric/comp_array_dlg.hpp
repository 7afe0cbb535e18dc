// The components array's dialog (217) over its form: the element's type with its "Properties..."
// dialog, its size, the counts, the outer dimensions and the pitches.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kCompArrayHelpContext = 0x20000 + 217;

class CCompArrayDlg : public CPropertyPanel {
 public:
  CCompArrayDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  // "Properties..." runs the element type's own dialog over this one.
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
