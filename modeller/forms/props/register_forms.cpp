#include "modeller/forms/props/register_forms.hpp"

#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/props/prop_dlg_sbl_form.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {

void RegisterPropertyForms() {
  RegisterPropsKindForm(kPropsSBL, [](CModelProps& set, CCompObj*, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* block = dynamic_cast<CProps_SBL*>(&set);
    if (block == nullptr) return nullptr;
    return std::make_unique<CPropDlgSBLForm>(std::move(host), *block);
  });
}

}  // namespace modeller
