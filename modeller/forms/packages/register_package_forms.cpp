#include "modeller/forms/packages/register_package_forms.hpp"

#include "modeller/forms/packages/chip_obj_props_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/packages/chip_obj.hpp"

namespace modeller {

void RegisterPackageForms(ModelServices& services, std::function<CChipsManager*()> libraries) {
  RegisterParametricKindForm(services, CChipObj::kClass.name, [libraries](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* package = dynamic_cast<CChipObj*>(&object);
    if (package == nullptr || package->Layout() == nullptr || !MakeChipSheet(package->GetPackageKind())) return nullptr;
    return std::make_unique<CChipObjPropsDlgForm>(std::move(host), *package, libraries ? libraries() : nullptr);
  });
}

}  // namespace modeller
