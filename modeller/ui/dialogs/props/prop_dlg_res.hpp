// The resistor model's property dialog (493) over its form: the three junction resistances, the
// power with its kind's drop-down and the Joule dialog above it, the body's values.
#pragma once

#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

inline constexpr int kResistorHelpContext = 0x20000 + 493;

class CPropDlgRES1Page : public CPropertyPanel {
 public:
  CPropDlgRES1Page(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt);

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> form) override;
};

}  // namespace modeller
