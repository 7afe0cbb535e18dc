#include "modeller/forms/look/tip_dlg_form.hpp"

#include "modeller/profile/app_profile.hpp"

namespace modeller {

namespace tc = tip_controls;

TipLayout LayTipWindow(const TipRect& c) {
  const int w = (c.right - c.left) / 7, h = (c.bottom - c.top) / 4;
  TipLayout l;
  l.strip = {c.left, c.top, c.left + w, c.bottom};
  l.band = {c.left + w + 1, c.top, c.right, c.top + h};
  l.lineY = c.top + h + 1;
  l.lineLeft = c.left + w;
  l.lineRight = c.right;
  l.heading = {c.left + w + 11, c.top, c.right, c.top + h};
  l.text = {c.left + w + 11, c.top + h + 21, c.right - 20, c.bottom - 20};
  return l;
}

CTipDlgForm::CTipDlgForm(FormHost host, CAppProfile& profile, std::vector<std::string> tips)
    : CPropDlgBaseForm(std::move(host)), profile_(profile), tips_(std::move(tips)) {
  SetCaption("Tip of the Day");
  show_ = profile_.MiscInt(misc::kTipOfTheDay) != 0 ? 1 : 0;
  AddCheck(tc::kShowAtStartup, &show_);
  AddButton(tc::kNext);
  AddButton(form_buttons::kOk);
  AddButton(form_buttons::kCancel);
  const int stored = profile_.nextTip;
  index_ = stored >= 0 && stored < static_cast<int>(tips_.size()) ? stored : 0;
}

PressOutcome CTipDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (id != tc::kNext || tips_.empty()) return PressOutcome::Unknown();
  index_ = After(index_);
  return PressOutcome::Done(false);
}

void CTipDlgForm::StoreProperties() {
  profile_.SetMiscInt(misc::kTipOfTheDay, show_);
  profile_.nextTip = tips_.empty() ? 0 : After(index_);
}

}  // namespace modeller
