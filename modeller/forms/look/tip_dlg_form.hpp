// "Tip of the Day": one tip of the tips file at a time, "&Next tip" going round, "&Show tips at
// startup"; Close (1, also the window's Esc) stores the switch and the tip to show next (the one after this,
// the first after the last). A stored index outside the tips starts at the first.
#pragma once

#include <string>
#include <vector>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CAppProfile;

namespace tip_controls {
inline constexpr int kDialog = 264, kNext = 10657, kShowAtStartup = 10658, kTipWindow = 10659, kClose = 1;
inline constexpr const char* kHeading = "Did you know...";
}  // namespace tip_controls

// Where the tip window draws, from its client rectangle (whole pixels, as the layout's numbers).
struct TipRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const TipRect&) const = default;
};
struct TipLayout {
  TipRect strip, band, heading, text;
  int lineY = 0, lineLeft = 0, lineRight = 0;  // the separating line
};
TipLayout LayTipWindow(const TipRect& client);

class CTipDlgForm : public CPropDlgBaseForm {
 public:
  CTipDlgForm(FormHost host, CAppProfile& profile, std::vector<std::string> tips);
  bool HasTips() const { return !tips_.empty(); }
  int Index() const { return index_; }
  const std::string& Tip() const { return tips_[static_cast<std::size_t>(index_)]; }

 protected:
  PressOutcome OnControl(const ControlEvent& event) override;
  void StoreProperties() override;

 private:
  int After(int index) const { return index + 1 < static_cast<int>(tips_.size()) ? index + 1 : 0; }

  CAppProfile& profile_;
  std::vector<std::string> tips_;
  int index_ = 0;
  std::int32_t show_ = 1;
};

}  // namespace modeller
