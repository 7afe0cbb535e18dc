#include "modeller/ui/dialogs/imports/dxf_outline_dlgs.hpp"

namespace modeller::ui {

namespace dc = dxf_outline_controls;

CDxfOptionsDlg::CDxfOptionsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form),
                     {{dc::kMethod, kDialogItself, "Group entities by"}, {form_buttons::kOk}, {form_buttons::kCancel}}, 0,
                     prompt) {}

CDxfCompTypeDlg::CDxfCompTypeDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form),
                     {{dc::kName, kDialogItself, "DXF Component Name is"},
                      {dc::kKinds, kDialogItself, "Type"},
                      {dc::kAssumeForAll, kDialogItself, "&Assume this type for all components"},
                      {form_buttons::kOk, kDialogItself, "&Continue"},
                      {form_buttons::kCancel, kDialogItself, "&Stop"},
                      {dc::kProperties, kDialogItself, "&Properties..."}},
                     0, prompt) {}

std::unique_ptr<IDxfOutlineImportUi> MakeDxfOutlineDialogs(wxWindow* parent, FormHost host, common::IUserPrompt& prompt) {
  return std::make_unique<CDxfOutlineDialogs>(std::move(host), [parent, &prompt](const std::shared_ptr<CPropDlgBaseForm>& form) {
    if (std::dynamic_pointer_cast<CDxfCompTypeDlgForm>(form)) {
      CDxfCompTypeDlg dialog(parent, form, prompt);
      return dialog.ShowModal() == wxID_OK;
    }
    CDxfOptionsDlg dialog(parent, form, prompt);
    return dialog.ShowModal() == wxID_OK;
  });
}

}  // namespace modeller::ui
