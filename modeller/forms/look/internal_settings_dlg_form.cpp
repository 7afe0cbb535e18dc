#include "modeller/forms/look/internal_settings_dlg_form.hpp"

namespace modeller {

CInternalSettingsDlgForm::CInternalSettingsDlgForm(FormHost host) : CPropDlgBaseForm(std::move(host)) {
  SetCaption("Internal Settings");
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
}

}  // namespace modeller
