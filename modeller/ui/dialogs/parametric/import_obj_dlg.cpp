#include "modeller/ui/dialogs/parametric/import_obj_dlg.hpp"

#include "modeller/forms/parametric/import_obj_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/colour_button.hpp"

namespace modeller {

namespace import_obj_dlg {

std::vector<FrameItem> ImportObjLayout() {
  namespace c = import_obj_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kEditProps, kDialogItself, "&Properties: Edit..."},
      {c::kColor, kDialogItself, "&Color"},
      {c::kStepX, kDialogItself, "dx (%s)", 11538, u::kLength},
      {c::kAutoX, kDialogItself, "Automatic"},
      {c::kStepX + 1, kDialogItself, "dy (%s)", 11539, u::kLength},
      {c::kAutoX + 1, kDialogItself, "Automatic"},
      {c::kStepX + 2, kDialogItself, "dz (%s)", 11540, u::kLength},
      {c::kAutoX + 2, kDialogItself, "Automatic"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace import_obj_dlg

CImportObjDlg::CImportObjDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), import_obj_dlg::ImportObjLayout(), 0, prompt) {
  SetHelpContext(kImportObjHelpContext);
  if (auto* imported = dynamic_cast<CImportObjDlgForm*>(&Form()))
    BindColourButton(*this, import_obj_controls::kColor, kDialogItself,
                     [imported] { return static_cast<std::uint32_t>(imported->Color()); },
                     [imported](std::uint32_t colour) { imported->SetColor(static_cast<std::int32_t>(colour)); });
}

}  // namespace modeller
