// "Color" of the board dialogs: the program's colour chooser opens on the look's colour; a colour
// chosen colours the whole look, every face, and Cancel leaves it as it was.
#pragma once

#include "common/appearance/visual_props.hpp"
#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

PressOutcome PickLookColour(const FormHost& host, common::Ref<common::CVisualProps>& look);

}  // namespace modeller
