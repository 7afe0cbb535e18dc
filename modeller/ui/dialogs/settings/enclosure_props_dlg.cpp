#include "modeller/ui/dialogs/settings/enclosure_props_dlg.hpp"

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/settings/enclosure_props_form.hpp"
#include "modeller/forms/settings/settings_script_rows.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"

namespace modeller {

namespace enclosure_props_dlg {

namespace nc = enclosure_controls;
constexpr int kAccelerationCategory = 0;

std::vector<FrameItem> EnclosureLayout() {
  return {
      {nc::kSizeX, kDialogItself, "dX (%s)", nc::kSizeLabel, unit_categories::kLength},
      {nc::kShiftX, kDialogItself, "Move the content with X"},
      {nc::kSizeY, kDialogItself, "dY"},
      {nc::kShiftY, kDialogItself, "Move the content with Y"},
      {nc::kSizeZ, kDialogItself, "dZ"},
      {nc::kShiftZ, kDialogItself, "Move the content with Z"},
      {nc::kPreset, kDialogItself, "Type"},
      {nc::kSides[0], kDialogItself, "X min"},
      {nc::kSides[1], kDialogItself, "X max"},
      {nc::kSides[2], kDialogItself, "Y min"},
      {nc::kSides[3], kDialogItself, "Y max"},
      {nc::kSides[4], kDialogItself, "Z min"},
      {nc::kSides[5], kDialogItself, "Z max"},
      {nc::kGravityX, kDialogItself, "g_&x (%s)", nc::kGravityLabel, kAccelerationCategory},
      {nc::kGravityY, kDialogItself, "g_&y"},
      {nc::kGravityZ, kDialogItself, "g_&z"},
      {nc::kFluid, kDialogItself, "Fluid"},
      {nc::kFlow, kDialogItself, "Flow"},
      {nc::kRadiation, kDialogItself, "Radiation"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
  };
}

}  // namespace enclosure_props_dlg

bool EditEnclosureProperties(wxWindow* parent, CAppObj& app) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr || doc->GetRoot() == nullptr || doc->GetRoot()->GetEnclosure() == nullptr ||
      doc->GetGlobalSettings() == nullptr)
    return false;
  CModalEditCommit commit(doc, doc->GetRoot());
  auto form = std::make_shared<CEnclosurePropertiesDlgPCBForm>(*doc, EnclosureFormHost(app));
  CPropertyPanel dialog(parent, form, enclosure_props_dlg::EnclosureLayout(), 0, app.Context().Prompt());
  dialog.ShowModal();
  commit.End(*form);
  return form->Accepted();
}

}  // namespace modeller
