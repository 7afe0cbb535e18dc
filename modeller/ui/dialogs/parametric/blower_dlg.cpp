#include "modeller/ui/dialogs/parametric/blower_dlg.hpp"

#include "modeller/forms/parametric/blower_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/parametric/length_sketches.hpp"
#include "modeller/ui/dialogs/parametric/select_object_run.hpp"

namespace modeller {

namespace blower_dlg {

std::vector<FrameItem> BlowerLayout() {
  namespace c = blower_controls;
  namespace u = unit_categories;
  const int own = kDialogItself;
  return {
      {c::kLength, own, "&L (%s)", 11448, u::kLength},
      {c::kWidth, own, "&W (%s)", 11447, u::kLength},
      {c::kInletDiameter, own, "&d (%s)", 11450, u::kLength},
      {c::kOutletHeight, own, "&H (%s)", 11452, u::kLength},
      {c::kThickness, own, "&Thickness (%s)", 11453, u::kLength},
      {c::kInletZMin, own, "zMin"},
      {c::kInletZMax, own, "zMax"},
      {c::kFailed, own, "Failed Fan"},
      {c::kFlowSpec, own, "Given"},
      {c::kFlow, own, "&Flow Rate (%s)", 10397, u::kVolumetricFlowRate},
      {.id = c::kFlowCurve, .caption = "Curve", .toggle = true, .beside = true},
      {c::kDerivedVelocity, own, "&Velocity (%s)", 10495, u::kVelocity},
      {c::kVelocity, own, "Velocity (%s)", wxID_ANY, u::kVelocity},
      {c::kTurbulence, own, "T&urbulence Level", 10490},
      {c::kPower, own, "&Power (%s)", 10451, u::kPower},
      {.id = c::kPowerTable, .caption = "Transient", .toggle = true, .beside = true},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
      {c::kLibrary, own, "&Library"},
  };
}

}  // namespace blower_dlg

CBlowerObjDlg::CBlowerObjDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), blower_dlg::BlowerLayout(), 0, prompt) {
  SetHelpContext(0x20000 + 1767);
  AddSketch(kDialogItself, length_sketches::kBlower, length_sketches::Blower(), {200, 150});
}

void CBlowerObjDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  if (!RunSelectObject(this, form)) CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
