#include "modeller/ui/dialogs/parametric/kind_windows.hpp"

#include <wx/app.h>

#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/parametric/parametric_hooks.hpp"
#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

wxWindow* KindWindowOwner() { return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr; }

std::shared_ptr<CPropDlgBaseForm> MakeKindForm(const ModelServices& services, CParametricObj& object, const std::function<FormHost()>& host) {
  const ParametricFormMaker& maker = GetParametricKindForm(services, object.runtimeClass().name);
  if (!maker) return nullptr;
  std::shared_ptr<CPropDlgBaseForm> form = maker(object, host());
  if (form) form->SetEditedObject(&object);
  return form;
}

void UnregisterKindWindows(const std::vector<KindWindow>& windows) {
  for (const KindWindow& row : windows) {
    ParametricKindHooks hooks = GetParametricKindHooks(row.className);
    hooks.create_property_panel = nullptr;
    hooks.edit_properties = nullptr;
    RegisterParametricKindHooks(row.className, std::move(hooks));
  }
}

}  // namespace modeller
