#include "modeller/forms/parametric/parametric_form_registry.hpp"

#include <map>

#include "modeller/document/core/kelvia_doc.hpp"

#include "modeller/forms/parametric/axial_fan_dlg_form.hpp"
#include "modeller/forms/parametric/blower_dlg_form.hpp"
#include "modeller/forms/parametric/comp_array_dlg_form.hpp"
#include "modeller/forms/parametric/crossflow_fan_dlg_form.hpp"
#include "modeller/forms/parametric/heat_sink_dlg_form.hpp"
#include "modeller/forms/parametric/hollow_box_dlg_form.hpp"
#include "modeller/forms/parametric/import_obj_dlg_form.hpp"
#include "modeller/forms/parametric/led_dlg_form.hpp"
#include "modeller/forms/parametric/obj_array_dlg_form.hpp"
#include "modeller/forms/parametric/radial_heat_sink_dlg_form.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {

namespace parametric_form_registry {
const ParametricFormMaker kNone;
}  // namespace parametric_form_registry

void RegisterParametricKindForm(ModelServices& services, const std::string& class_name, ParametricFormMaker maker) {
  auto& makers = services.parametricForms;
  if (maker) makers[class_name] = std::move(maker);
  else makers.erase(class_name);
}

const ParametricFormMaker& GetParametricKindForm(const ModelServices& services, const std::string& class_name) {
  const auto found = services.parametricForms.find(class_name);
  return found != services.parametricForms.end() ? found->second : parametric_form_registry::kNone;
}

const ParametricFormMaker& GetParametricKindForm(const FormHost& host, const std::string& class_name) {
  return host.doc != nullptr ? GetParametricKindForm(host.doc->App().Services(), class_name) : parametric_form_registry::kNone;
}

void RegisterParametricForms(ModelServices& services) {
  RegisterParametricKindForm(services, CLedObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* led = dynamic_cast<CLedObj*>(&object);
    if (led == nullptr || dynamic_cast<CLedLayout*>(led->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CLedDlgForm>(std::move(host), *led);
  });
  RegisterParametricKindForm(services, CHollowBoxObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* box = dynamic_cast<CHollowBoxObj*>(&object);
    if (box == nullptr || dynamic_cast<CHollowBoxLayout*>(box->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CHollowBoxDlgForm>(std::move(host), *box);
  });
  RegisterParametricKindForm(services, CImportObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* body = dynamic_cast<CImportObj*>(&object);
    if (body == nullptr || dynamic_cast<CImportObjLayout*>(body->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CImportObjDlgForm>(std::move(host), *body);
  });
  RegisterParametricKindForm(services, CCompArrayObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* array = dynamic_cast<CCompArrayObj*>(&object);
    if (array == nullptr || dynamic_cast<CCompArrayLayout*>(array->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CCompArrayDlgForm>(std::move(host), *array);
  });
  RegisterParametricKindForm(services, CObjArrayObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* array = dynamic_cast<CObjArrayObj*>(&object);
    if (array == nullptr || dynamic_cast<CObjArrayLayout*>(array->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CObjArrayDlgForm>(std::move(host), *array);
  });
  // The fin kind chooses the dialog; a layout of another kind has none.
  RegisterParametricKindForm(services, CHeatSinkPinsObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* sink = dynamic_cast<CHeatSinkPinsObj*>(&object);
    const auto* layout = sink != nullptr ? dynamic_cast<const CHeatSinkPinsLayout*>(sink->GetLayout()) : nullptr;
    if (layout == nullptr || (layout->sinkType != CHeatSinkPinsLayout::kPlateFin && layout->sinkType != CHeatSinkPinsLayout::kPinFin))
      return nullptr;
    return std::make_unique<CHeatSinkDlgForm>(std::move(host), *sink);
  });
  RegisterParametricKindForm(services, CRadialHeatSinkObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* sink = dynamic_cast<CRadialHeatSinkObj*>(&object);
    if (sink == nullptr || dynamic_cast<CRadialHeatSinkLayout*>(sink->GetLayout()) == nullptr) return nullptr;
    return std::make_unique<CRadialHeatSinkDlgForm>(std::move(host), *sink);
  });
  RegisterParametricKindForm(services, CBlowerObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* blower = dynamic_cast<CBlowerObj*>(&object);
    const auto* layout = blower != nullptr ? dynamic_cast<const CBlowerObjLayout*>(blower->GetLayout()) : nullptr;
    // The blower's dialog edits its fan.
    if (layout == nullptr || dynamic_cast<const CProps_FAN*>(layout->fanProps.get()) == nullptr) return nullptr;
    return std::make_unique<CBlowerObjDlgForm>(std::move(host), *blower);
  });
  RegisterParametricKindForm(services, CFanHubShroudObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* fan = dynamic_cast<CFanHubShroudObj*>(&object);
    const auto* layout = fan != nullptr ? dynamic_cast<const CFanHubShroudLayout*>(fan->GetLayout()) : nullptr;
    // The axial fan's dialog edits its fan.
    if (layout == nullptr || dynamic_cast<const CProps_FAN*>(layout->fanProps.get()) == nullptr) return nullptr;
    return std::make_unique<CFanHubShroudDlgForm>(std::move(host), *fan);
  });
  RegisterParametricKindForm(services, CCrossflowFanObj::kClass.name, [](CParametricObj& object, FormHost host) -> std::unique_ptr<CPropDlgBaseForm> {
    auto* fan = dynamic_cast<CCrossflowFanObj*>(&object);
    const auto* layout = fan != nullptr ? dynamic_cast<const CCrossflowFanLayout*>(fan->GetLayout()) : nullptr;
    // The crossflow fan's dialog edits its fan.
    if (layout == nullptr || dynamic_cast<const CProps_FAN*>(layout->fanProps.get()) == nullptr) return nullptr;
    return std::make_unique<CCrossflowFanDlgForm>(std::move(host), *fan);
  });
}

}  // namespace modeller
