#include "modeller/objects/boards/new_pcb_hooks.hpp"

#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {


// The board always has its dialog: scripts reach its form without the window's hooks.
bool CNewPcbObj::HasPropertyDialog() const { return true; }

bool CNewPcbObj::EditProperties(IModelDocument* document, CParentWindow* parent) {
  const ModelServices* services = ServicesOf(document);
  return services != nullptr && services->newPcbDialogs.edit_properties &&
         services->newPcbDialogs.edit_properties(*this, document, parent);
}

CPropertyPanel* CNewPcbObj::CreatePropertyPanel(IModelDocument* document, CParentWindow* parent) {
  const ModelServices* services = ServicesOf(document);
  return services != nullptr && services->newPcbDialogs.create_property_panel
             ? services->newPcbDialogs.create_property_panel(*this, document, parent)
             : nullptr;
}

}  // namespace modeller
