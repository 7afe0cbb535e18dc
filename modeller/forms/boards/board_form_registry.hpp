// The board kinds' dialog forms, registered by class name with the parametric kinds' forms.
#pragma once

#include <memory>

#include "modeller/forms/frame/prop_dlg_base_form.hpp"

namespace modeller {

class CNewPcbObj;
struct ModelServices;

void RegisterBoardForms(ModelServices& services);
// The layered board's dialog (not a parametric kind: its own maker).
std::unique_ptr<CPropDlgBaseForm> MakeNewPcbForm(CNewPcbObj& board, FormHost host);

}  // namespace modeller
