#include "modeller/objects/boards/new_pcb_hooks.hpp"

#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace new_pcb_hooks {
NewPcbDialogHooks& Hooks() {
  static NewPcbDialogHooks hooks;
  return hooks;
}
}  // namespace new_pcb_hooks

void SetNewPcbDialogHooks(NewPcbDialogHooks hooks) { new_pcb_hooks::Hooks() = std::move(hooks); }
const NewPcbDialogHooks& GetNewPcbDialogHooks() { return new_pcb_hooks::Hooks(); }

// The board always has its dialog: scripts reach its form without the window's hooks.
bool CNewPcbObj::HasPropertyDialog() const { return true; }

bool CNewPcbObj::EditProperties(IModelDocument* document, CParentWindow* parent) {
  const auto& dialog = GetNewPcbDialogHooks().edit_properties;
  return dialog && dialog(*this, document, parent);
}

CPropertyPanel* CNewPcbObj::CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) {
  const auto& panel = GetNewPcbDialogHooks().create_property_panel;
  return panel ? panel(*this, document, parent) : nullptr;
}

}  // namespace modeller
