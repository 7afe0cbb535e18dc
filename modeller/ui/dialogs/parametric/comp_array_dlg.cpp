#include "modeller/ui/dialogs/parametric/comp_array_dlg.hpp"

#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/ui/dialogs/props/register_dialogs.hpp"

namespace modeller {

namespace comp_array_dlg {

std::vector<FrameItem> CompArrayLayout() {
  namespace c = comp_array_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kType, kDialogItself, "&Component Type"},
      {.id = c::kProperties, .caption = "Properties...", .beside = true},
      {c::kSize[0], kDialogItself, " Component &Size (%s) dx :", 10463, u::kLength},
      {c::kSize[1], kDialogItself, "dy :"},
      {c::kSize[2], kDialogItself, "dz / Thickness :", 10371},
      {c::kCount[0], kDialogItself, "Number of &Components x:"},
      {c::kCount[1], kDialogItself, "y :"},
      {c::kCount[2], kDialogItself, "z :"},
      {c::kOuter[0], kDialogItself, " Outer &Dimensions (%s) dx :", 10365, u::kLength},
      {c::kOuter[1], kDialogItself, "dy :"},
      {c::kOuter[2], kDialogItself, "dz :"},
      {c::kPitch[0], kDialogItself, " &Pitch (%s) x:", 10437, u::kLength},
      {c::kPitch[1], kDialogItself, "y :"},
      {c::kPitch[2], kDialogItself, "z :"},
      {form_buttons::kOk},
      {form_buttons::kCancel},
      {form_buttons::kApply},
  };
}

}  // namespace comp_array_dlg

CCompArrayDlg::CCompArrayDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), comp_array_dlg::CompArrayLayout(), 0, prompt) {
  SetHelpContext(kCompArrayHelpContext);
}

void CCompArrayDlg::RunAbove(std::shared_ptr<CPropDlgBaseForm> form) {
  auto* array = dynamic_cast<CCompArrayDlgForm*>(&Form());
  const std::int32_t kind = array != nullptr ? GetArrayElementType(array->ComponentType()).propsKind : -1;
  if (!RunPropertySetDialog(this, form, kind, Prompt())) CPropertyPanel::RunAbove(std::move(form));
}

}  // namespace modeller
