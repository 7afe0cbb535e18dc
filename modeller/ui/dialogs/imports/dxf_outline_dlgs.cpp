#include "modeller/ui/dialogs/imports/dxf_outline_dlgs.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/ui/dialogs/frame/parent_window.hpp"

namespace modeller::ui {

namespace dc = dxf_outline_controls;

CDxfOptionsDlg::CDxfOptionsDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form),
                     {{dc::kMethod, kDialogItself, "Group entities by", wxID_ANY, -1, false, false, false, false, false, false, true},
                      {form_buttons::kOk},
                      {form_buttons::kCancel}}, 0,
                     prompt) {}

CDxfCompTypeDlg::CDxfCompTypeDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form),
                     {{dc::kName, kDialogItself, "DXF Component Name is"},
                      {dc::kKinds, kDialogItself, "Type", wxID_ANY, -1, false, false, false, false, false, false, false,
                       true},
                      {dc::kAssumeForAll, kDialogItself, "&Assume this type for all components"},
                      {form_buttons::kOk, kDialogItself, "&Continue"},
                      {form_buttons::kCancel, kDialogItself, "&Stop"},
                      {dc::kProperties, kDialogItself, "&Properties..."}},
                     0, prompt) {}

CDxfUnitDlg::CDxfUnitDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form),
                     {{dc::kUnit, kDialogItself, "The drawing does not give its unit; its coordinates are in"},
                      {form_buttons::kOk},
                      {form_buttons::kCancel}},
                     0, prompt) {}

std::unique_ptr<IDxfOutlineImportUi> MakeDxfOutlineDialogs(wxWindow* parent, FormHost host, common::IUserPrompt& prompt) {
  // The type dialog on screen, over which a kind's own dialog opens.
  auto shown = std::make_shared<wxWindow*>(parent);
  IModelDocument* document = host.doc;
  auto run = [parent, &prompt, shown](const std::shared_ptr<CPropDlgBaseForm>& form) {
    if (std::dynamic_pointer_cast<CDxfCompTypeDlgForm>(form)) {
      CDxfCompTypeDlg dialog(parent, form, prompt);
      *shown = &dialog;
      const bool ok = dialog.ShowModal() == wxID_OK;
      *shown = parent;
      return ok;
    }
    if (std::dynamic_pointer_cast<CDxfUnitDlgForm>(form)) {
      CDxfUnitDlg dialog(parent, form, prompt);
      return dialog.ShowModal() == wxID_OK;
    }
    CDxfOptionsDlg dialog(parent, form, prompt);
    return dialog.ShowModal() == wxID_OK;
  };
  auto edit = [shown, document](CModelProps& set, CCompObj& component) {
    CParentWindow over(*shown);
    return set.EditProperties(&component, document, &over);
  };
  return std::make_unique<CDxfOutlineDialogs>(std::move(host), std::move(run), std::move(edit));
}

}  // namespace modeller::ui
