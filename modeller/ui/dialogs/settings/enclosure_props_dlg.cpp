#include "modeller/document/app/model_services.hpp"
#include "modeller/ui/dialogs/settings/enclosure_props_dlg.hpp"

#include <wx/app.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/frame/modal_edit.hpp"
#include "modeller/forms/settings/enclosure_props_form.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/enclosure/package_dialog.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"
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
      {.id = nc::kSideProperties[0], .caption = "Properties...", .beside = true},
      {nc::kSides[1], kDialogItself, "X max"},
      {.id = nc::kSideProperties[1], .caption = "Properties...", .beside = true},
      {nc::kSides[2], kDialogItself, "Y min"},
      {.id = nc::kSideProperties[2], .caption = "Properties...", .beside = true},
      {nc::kSides[3], kDialogItself, "Y max"},
      {.id = nc::kSideProperties[3], .caption = "Properties...", .beside = true},
      {nc::kSides[4], kDialogItself, "Z min"},
      {.id = nc::kSideProperties[4], .caption = "Properties...", .beside = true},
      {nc::kSides[5], kDialogItself, "Z max"},
      {.id = nc::kSideProperties[5], .caption = "Properties...", .beside = true},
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

// A side's "Properties..." runs the dialog of the side's kind over the form the button made.
class CEnclosureDialog final : public CPropertyPanel {
 public:
  CEnclosureDialog(wxWindow* parent, std::shared_ptr<CEnclosurePropertiesDlgPCBForm> form, common::IUserPrompt& prompt)
      : CPropertyPanel(parent, form, EnclosureLayout(), 0, prompt), form_(std::move(form)), prompt_(prompt) {
    SetHelpContext(0x20000 + 423);
  }

 protected:
  void RunAbove(std::shared_ptr<CPropDlgBaseForm> child) override {
    const int side = form_->LastEditedSide();
    CModelProps* set = side >= 0 ? form_->SideSetOf(static_cast<std::size_t>(side)).first : nullptr;
    if (set == nullptr || !RunPropertySetDialog(this, child, set->GetKind(), prompt_)) CPropertyPanel::RunAbove(std::move(child));
  }

 private:
  std::shared_ptr<CEnclosurePropertiesDlgPCBForm> form_;
  common::IUserPrompt& prompt_;
};

}  // namespace enclosure_props_dlg

bool EditEnclosureProperties(wxWindow* parent, CAppObj& app) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  return doc != nullptr && EditEnclosureProperties(parent, app, *doc);
}

bool EditEnclosureProperties(wxWindow* parent, CAppObj& app, CKelviaDoc& doc) {
  if (doc.GetRoot() == nullptr || doc.GetRoot()->GetEnclosure() == nullptr || doc.GetGlobalSettings() == nullptr)
    return false;
  CModalEditCommit commit(&doc, doc.GetRoot());
  auto form = std::make_shared<CEnclosurePropertiesDlgPCBForm>(doc, EnclosureFormHost(app));
  enclosure_props_dlg::CEnclosureDialog dialog(parent, form, app.Context().Prompt());
  dialog.ShowModal();
  commit.End(*form);
  return form->Accepted();
}

void RegisterEnclosureDialog(CAppObj& app) {
  app.Context().Services().packageDialog = [&app](CPackageObj& package, IModelDocument* document, CParentWindow*) {
    // The dialog edits the project's model: a package anywhere else has none.
    auto* doc = dynamic_cast<CKelviaDoc*>(document);
    if (doc == nullptr || doc->GetRoot() != &package) return false;
    return EditEnclosureProperties(wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr, app, *doc);
  };
}

void UnregisterEnclosureDialog(CAppObj& app) { app.Context().Services().packageDialog = nullptr; }

}  // namespace modeller
