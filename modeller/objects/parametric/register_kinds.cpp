#include "modeller/objects/parametric/register_kinds.hpp"

#include <algorithm>
#include <vector>

#include "common/archive/class_registry.hpp"
#include "modeller/model/context/model_strings.hpp"
#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/heat_sink_source.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/layout_reports.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"

namespace modeller {

namespace {
std::vector<ArbitraryBodyRoles (*)(const CGroupObj*)>& ArbitraryBodyKinds() {
  static std::vector<ArbitraryBodyRoles (*)(const CGroupObj*)> kinds;
  return kinds;
}
}  // namespace

void AddArbitraryBodyKind(ArbitraryBodyRoles (*roles)(const CGroupObj* parent)) {
  auto& kinds = ArbitraryBodyKinds();
  if (std::find(kinds.begin(), kinds.end(), roles) == kinds.end()) kinds.push_back(roles);
  // The grid asks every kind in turn; the first that knows the parent answers. Set at every
  // registration, so that registering again restores it after another lookup was set.
  SetArbitraryBodyLookup([](const CGroupObj* parent) {
    for (auto* kind : ArbitraryBodyKinds()) {
      const ArbitraryBodyRoles found = kind(parent);
      if (found.render != nullptr || found.layout != nullptr || found.blower) return found;
    }
    return ArbitraryBodyRoles{};
  });
}

void RegisterParametricKinds() {
  for (const ClassInfo* info : {&CObjLayout::kClass, &CParametricObj::kClass, &CFanHubShroudLayout::kClass,
                                &CFanHubShroudObj::kClass, &CHeatSinkPinsLayout::kClass, &CHeatSinkPinsObj::kClass, &CCompArrayLayout::kClass,
                                &CCompArrayObj::kClass, &CHollowBoxLayout::kClass,
                                &CHollowBoxObj::kClass, &CRadialHeatSinkLayout::kClass,
                                &CRadialHeatSinkObj::kClass, &CLedLayout::kClass, &CLedObj::kClass,
                                &CObjArrayLayout::kClass, &CObjArrayObj::kClass, &CInclinedObjLayout::kClass,
                                &CInclinedObj::kClass, &CCrossflowFanLayout::kClass, &CCrossflowFanObj::kClass,
                                &CImportObjLayout::kClass, &CImportObj::kClass, &CBlowerObjLayout::kClass,
                                &CBlowerObj::kClass})
    common::ClassRegistry::add(*info);
  AddHeatSinkSource(&FinHeatSinkSource());
  AddArbitraryBodyKind(&ImportedBodyRoles);
  AddArbitraryBodyKind(&BlowerBodyRoles);
  SetImportedLinesSource(&ImportedLinesSource());
  RegisterLayoutReports();
  // The texts of the kinds' type ids, which the information page and the report name them by;
  // the groups' (a complex object, a grid zone) too.
  RegisterModelStrings({{CImportObj::kTypeStringId, "Complex Object"},
                        {1511, "Grid Zone"},
                        {1512, "HTC Grid Zone"},
                        {CCompArrayObj::kTypeStringId, "Components Array"},
                        {CHeatSinkPinsObj::kTypeStringId, "Heat Sink"},
                        {1321, "Pin Fin Heat Sink"},
                        {CHollowBoxObj::kTypeStringId, "Hollow Box"},
                        {CObjArrayObj::kTypeStringId, "Objects Array"},
                        {CRadialHeatSinkObj::kTypeStringId, "Radial Heat Sink"},
                        {CFanHubShroudObj::kTypeStringId, "Axial Fan"},
                        {CCrossflowFanObj::kTypeStringId, "Crossflow Fan"},
                        {CInclinedObj::kTypeStringId, "Inclined Block"},
                        {CLedObj::kTypeStringId, "LED"},
                        {CBlowerObj::kTypeStringId, "Blower Fan"}});
}

}  // namespace modeller
