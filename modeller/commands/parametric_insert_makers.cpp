#include "modeller/commands/parametric_insert_makers.hpp"

#include "modeller/commands/insert_tables.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/command-ids/command_ids.hpp"

namespace modeller {
namespace {

// A new object of the class with its layout's defaults, built.
template <class Object>
InsertMaker DefaultMaker() {
  return [](CKelviaDoc& doc) -> Ref<CNodeObj> {
    Ref<Object> object(new Object);
    object->ResetLayout(&doc);
    return Ref<CNodeObj>(object.get());
  };
}

InsertMaker FinSinkMaker(std::int32_t type) {
  return [type](CKelviaDoc& doc) -> Ref<CNodeObj> {
    Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
    sink->SetHeatSinkType(type);  // before the defaults: they depend on it
    sink->ResetLayout(&doc);
    return Ref<CNodeObj>(sink.get());
  };
}

}  // namespace

void RegisterParametricInsertMakers() {
  RegisterInsertMaker(cmd::kInsertAxialFan, DefaultMaker<CFanHubShroudObj>());
  RegisterInsertMaker(cmd::kInsertComponentsArray, DefaultMaker<CCompArrayObj>());
  RegisterInsertMaker(cmd::kInsertHollowBox, DefaultMaker<CHollowBoxObj>());
  RegisterInsertMaker(cmd::kInsertPlateFinHeatSink, FinSinkMaker(CHeatSinkPinsLayout::kPlateFin));
  RegisterInsertMaker(cmd::kInsertPinFinHeatSink, FinSinkMaker(CHeatSinkPinsLayout::kPinFin));
  RegisterInsertMaker(cmd::kInsertRadialHeatSink, DefaultMaker<CRadialHeatSinkObj>());
  RegisterInsertMaker(cmd::kAddLed, DefaultMaker<CLedObj>());
  RegisterInsertMaker(cmd::kInsertCrossflowFan, DefaultMaker<CCrossflowFanObj>());
  RegisterInsertMaker(cmd::kInsertBlowerFan, DefaultMaker<CBlowerObj>());
}

}  // namespace modeller
