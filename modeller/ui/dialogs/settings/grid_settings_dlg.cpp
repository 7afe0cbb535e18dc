#include "modeller/ui/dialogs/settings/grid_settings_dlg.hpp"

#include <wx/event.h>

#include "modeller/app/app_obj.hpp"
#include "modeller/app/settings_script_rows.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/forms/settings/grid_settings_form.hpp"
#include "modeller/forms/settings/grid_sheet_model.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/frame/property_panel.hpp"
#include "modeller/ui/dialogs/settings/sheet_window.hpp"

namespace modeller {

namespace grid_settings_dlg {

namespace gz = grid_size_controls;
namespace gp = grid_params_controls;
namespace gh = grid_sheet_controls;
namespace u = unit_categories;
constexpr int kSize = 0, kParams = 1;

std::vector<FrameItem> GridSettingsLayout(bool apply) {
  std::vector<FrameItem> layout = {
      {gh::kZoneList, kDialogItself, "Grid Zone :"},
      {gh::kZoneCells, kDialogItself, "Grid Zone Number of Cells"},
      {gh::kTotalCells, kDialogItself, "Total Number of Cells"},
      {sheet_controls::kTabs, kDialogItself, "Page"},
      {kPanelSlot},
      {gz::kIsotropic, kSize, "&Isotropic"},
      {gz::kCells[0], kSize, "Number of Cells X :"},
      {gz::kMaxima[0], kSize, "<"},
      {gz::kCells[1], kSize, "Y :"},
      {gz::kMaxima[1], kSize, "<"},
      {gz::kCells[2], kSize, "Z :"},
      {gz::kMaxima[2], kSize, "<"},
      {gz::kFactors[0], kSize, "Grid Expansion Factor X :"},
      {gz::kFactors[1], kSize, "Y :"},
      {gz::kFactors[2], kSize, "Z :"},
      {gp::kIsotropic, kParams, "&Isotropic"},
      {gp::kAnchor[0], kParams, "Grid Tolerance (%s) Anchor  &X-lines", gp::kToleranceLabel, u::kLength},
      {gp::kAnchor[1], kParams, "Anchor  &Y-lines"},
      {gp::kAnchor[2], kParams, "Anchor  &Z-lines"},
      {gp::kEditable[0], kParams, "Editable  X-lines"},
      {gp::kEditable[1], kParams, "Editable  Y-lines"},
      {gp::kEditable[2], kParams, "Editable  Z-lines"},
      {gp::kPreserveChannels, kParams, "&Do Not Join Components"},
      {gp::kCellsInChannels, kParams, "&Minimum Cells in Channels"},
      {gp::kCellsInSolids, kParams, "Minimum &Cells in Solids"},
      {gp::kStretch, kParams, "Maximum Cell &Stretch Ratio"},
      {gp::kStretchDefault, kParams, "Default"},
      {gp::kAspect, kParams, "Maximum Cell &Aspect Ratio"},
      {gp::kAspectDefault, kParams, "Default"},
      {gp::kZoneRatio, kParams, "&Grid Zone Ratio"},
      {gp::kMinSize, kParams, "&Minimum Allowed Object Size (%s)", gp::kMinSizeLabel, u::kLength},
      {gp::kMinSizeAuto, kParams, "Automatic"},
      {sheet_controls::kExpertKeys, kDialogItself, "Expert"},
      {sheet_controls::kReset, kDialogItself, "Reset"},
  };
  if (apply) layout.push_back({gh::kApply, kDialogItself, "Apply"});
  layout.push_back({form_buttons::kOk});
  layout.push_back({form_buttons::kCancel});
  return layout;
}

}  // namespace grid_settings_dlg

bool EditGridSettings(wxWindow* parent, CAppObj& app, int page) {
  CKelviaDoc* doc = app.HasSession() ? app.Session().OpenDocument() : nullptr;
  if (doc == nullptr || doc->GetSolverSettings() == nullptr || doc->GetProjectSettings() == nullptr) return false;
  GridSheetModel model = GridSheetModelOf(app);
  if (model.settings == nullptr) return false;
  const bool apply = static_cast<bool>(model.apply);
  SheetHost host = WindowSheetHost(app, *doc);
  if (page >= 0) app.Context().Dialogs().KeepPage(CGridSettingsDlgForm::kMemoryName, page);
  auto form = std::make_shared<CGridSettingsDlgForm>(*doc, std::move(host), std::move(model));
  CPropertyPanel dialog(parent, form, grid_settings_dlg::GridSettingsLayout(apply), form->PageCount(), app.Context().Prompt());
  BindExpertKeys(dialog);
  dialog.ShowModal();
  return form->Accepted();
}

}  // namespace modeller
