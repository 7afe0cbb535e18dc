// "Materials..." beside a conductivity of the board dialogs: the material selection opens on a
// solid of that through-thickness conductivity, and a chosen material's one goes into the field.
#pragma once

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

// The field's text must read as a number (in the shown unit) and pass `above_zero` (> 0) or not
// below 0: else the refusal of the dialogs' conductivity message. Nothing chosen: nothing changes.
PressOutcome PickMaterialConductivity(const FormHost& host, FormControl& field, bool above_zero);

}  // namespace modeller
