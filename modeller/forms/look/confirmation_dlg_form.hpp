// The notices with "&Do not show this dialog again": kind 0 after the convergence monitor's
// Copy, kind 1 for the objects manager's menus. A notice switched off in the profile does not
// show; OK stores the box (checked: off); Esc stores nothing. Another kind shows an empty text
// and stores nothing.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CAppProfile;

namespace notice_controls {
inline constexpr int kDialog = 335, kText = 11520, kDontShowAgain = 10967;
inline constexpr const char* kCaption = "Kelvia";
inline constexpr const char* kTreeMenuNotice = "Right-mouse-click over left pane to get menus.";
}  // namespace notice_controls

class CConfirmationDlgForm : public CPropDlgBaseForm {
 public:
  CConfirmationDlgForm(FormHost host, CAppProfile& profile, int kind);
  // False: the user switched it off; the dialog ends at once.
  bool Shows() const;
  const std::string& Text() const { return text_; }

 protected:
  void StoreProperties() override;

 private:
  std::int32_t* Switch() const;

  CAppProfile& profile_;
  int kind_;
  std::string text_;
  std::int32_t dont_show_ = 0;
};

}  // namespace modeller
