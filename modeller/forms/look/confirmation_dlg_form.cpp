#include "modeller/forms/look/confirmation_dlg_form.hpp"

#include "modeller/profile/app_profile.hpp"
#include "modeller/monitor-charts/chart_texts.hpp"

namespace modeller {

namespace nc = notice_controls;

CConfirmationDlgForm::CConfirmationDlgForm(FormHost host, CAppProfile& profile, int kind)
    : CPropDlgBaseForm(std::move(host)), profile_(profile), kind_(kind) {
  SetCaption(nc::kCaption);
  text_ = kind == 0 ? kMonitorCopiedMessage : kind == 1 ? nc::kTreeMenuNotice : "";
  AddCheck(nc::kDontShowAgain, &dont_show_);
  AddButton(form_buttons::kOk);
  Controls().Add(nc::kText, ControlKind::kEdit).text = text_;
  Enable(nc::kText, false);
}

std::int32_t* CConfirmationDlgForm::Switch() const {
  return kind_ == 0 ? &profile_.showClipboardNotice : kind_ == 1 ? &profile_.showTreeMenuNotice : nullptr;
}

bool CConfirmationDlgForm::Shows() const {
  const std::int32_t* on = Switch();
  return on == nullptr || *on != 0;
}

void CConfirmationDlgForm::StoreProperties() {
  if (std::int32_t* on = Switch()) *on = dont_show_ != 0 ? 0 : 1;
}

}  // namespace modeller
