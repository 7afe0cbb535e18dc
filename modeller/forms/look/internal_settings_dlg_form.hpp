// "Internal Settings" (Tools > Expert, Ctrl+Shift+I): a dialog of OK and Cancel only, over the
// project's solver settings; both close it and neither changes anything.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

inline constexpr int kInternalSettingsDialog = 210;

class CInternalSettingsDlgForm : public CPropDlgBaseForm {
 public:
  explicit CInternalSettingsDlgForm(FormHost host);

 protected:
  void StoreProperties() override {}
};

}  // namespace modeller
