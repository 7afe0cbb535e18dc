#include "modeller/forms/datacentre/register_datacentre_forms.hpp"

#include "modeller/forms/datacentre/cool_device_dlg_form.hpp"
#include "modeller/forms/datacentre/crac_dlg_form.hpp"
#include "modeller/forms/datacentre/rack_dlg_form.hpp"
#include "modeller/forms/datacentre/tile_dlg_form.hpp"
#include "modeller/forms/parametric/parametric_form_registry.hpp"
#include "modeller/objects/datacentre/cool_device.hpp"
#include "modeller/objects/datacentre/crac.hpp"
#include "modeller/objects/datacentre/rack.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {

namespace register_datacentre_forms {
// A unit whose layout is not its kind's (a damaged file) has no dialog.
template <class Unit, class Layout, class Form>
void Register(ModelServices& services) {
  RegisterParametricKindForm(services, Unit::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* unit = dynamic_cast<Unit*>(&object);
    if (unit == nullptr || dynamic_cast<Layout*>(unit->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<Form>(std::move(host), *unit);
  });
}
}  // namespace register_datacentre_forms

void RegisterDataCentreForms(ModelServices& services) {
  namespace r = register_datacentre_forms;
  r::Register<CRack, CRackLayout, CRackDlgForm>(services);
  r::Register<CCRAC, CCRACLayout, CCRACDlgForm>(services);
  r::Register<CCoolDevice, CCoolDeviceLayout, CCoolDeviceDlgForm>(services);
  r::Register<CTile, CTileLayout, CTileDlgForm>(services);
}

}  // namespace modeller
