#include "modeller/ui/dialogs/parametric/obj_array_dlg.hpp"

#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace obj_array_dlg {

std::vector<FrameItem> ObjArrayLayout() {
  namespace c = comp_array_controls;
  namespace u = unit_categories;
  return {
      {c::kName, kDialogItself, "&Name"},
      {c::kSize[0], kDialogItself, " Object Size (%s) dx :", 10463, u::kLength},
      {c::kSize[1], kDialogItself, "dy :"},
      {c::kSize[2], kDialogItself, "dz :"},
      {c::kCount[0], kDialogItself, "Number of &Objects x:"},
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

}  // namespace obj_array_dlg

CObjArrayDlg::CObjArrayDlg(wxWindow* parent, std::shared_ptr<CPropDlgBaseForm> form, common::IUserPrompt& prompt)
    : CPropertyPanel(parent, std::move(form), obj_array_dlg::ObjArrayLayout(), 0, prompt) {
  SetHelpContext(kObjArrayHelpContext);
}

}  // namespace modeller
