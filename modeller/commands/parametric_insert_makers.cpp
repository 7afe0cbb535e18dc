#include "modeller/commands/parametric_insert_makers.hpp"

#include <algorithm>

#include "modeller/commands/insert_tables.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/doc_history.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/objects/boards/classic_board.hpp"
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

// The blower's lengths are its parameters, not a size the placement can set, and its defaults
// (24 cm long, 10 cm thick) do not fit a new project's 3 cm tall box: a new blower is scaled
// down, its proportions kept, to fill at most 90 % of the room the next model placement leaves
// it along each axis (never scaled up). Into the project objects (components mode) it goes as
// it is: there is no box to fit.
InsertMaker FittedBlowerMaker() {
  return [](CKelviaDoc& doc) -> Ref<CNodeObj> {
    Ref<CBlowerObj> blower(new CBlowerObj);
    blower->ResetLayout(&doc);
    const CDocHistory* history = doc.GetDocHistory();
    CBlowerObjLayout* layout = blower->Layout();
    if (doc.GetEditMode() != 0 || history == nullptr || doc.GetRoot() == nullptr || layout == nullptr)
      return Ref<CNodeObj>(blower.get());
    double model[3];
    doc.GetRoot()->GetSize(model);
    const double scale = FitScale(*blower, history->modelPlacement, model);
    if (scale < 1) {
      BlowerShape& shape = layout->shape;
      for (double* length : {&shape.length, &shape.width, &shape.inletDiameter, &shape.outletHeight, &shape.thickness})
        *length *= scale;
      blower->Rebuild();
    }
    return Ref<CNodeObj>(blower.get());
  };
}

}  // namespace

double FitScale(CNodeObj& node, const common::CTransform& placement, const double model[3]) {
  constexpr double kRoomUsed = 0.9;
  const common::CTransform kept = node.GetTransform();
  node.SetTransform(placement);
  TBox3D box;
  node.GetBounds(box, common::CTransform{});
  node.SetTransform(kept);
  if (box.IsEmpty()) return 1;
  double scale = 1;
  for (int a = 0; a < 3; ++a) {
    // The placement is clamped into the model as the document places; the box grows from it.
    const double at = std::clamp(placement.Trans[a], 0.0, model[a]);
    const double above = box.max(a) - at, below = at - box.min(a);
    // No room left along an axis (a placement at the far wall): the whole model is the room.
    const double room_above = model[a] - at > 0 ? model[a] - at : model[a];
    if (above > 0) scale = std::min(scale, kRoomUsed * room_above / above);
    if (below > 0 && at > 0) scale = std::min(scale, kRoomUsed * at / below);
  }
  return scale > 0 ? scale : 1;
}

void AddParametricInsertMakers(InsertMakerTable& makers) {
  makers.insert_or_assign(cmd::kInsertAxialFan, DefaultMaker<CFanHubShroudObj>());
  makers.insert_or_assign(cmd::kInsertComponentsArray, DefaultMaker<CCompArrayObj>());
  makers.insert_or_assign(cmd::kInsertHollowBox, DefaultMaker<CHollowBoxObj>());
  makers.insert_or_assign(cmd::kInsertPcb, DefaultMaker<CPcbObj>());
  makers.insert_or_assign(cmd::kInsertPlateFinHeatSink, FinSinkMaker(CHeatSinkPinsLayout::kPlateFin));
  makers.insert_or_assign(cmd::kInsertPinFinHeatSink, FinSinkMaker(CHeatSinkPinsLayout::kPinFin));
  makers.insert_or_assign(cmd::kInsertRadialHeatSink, DefaultMaker<CRadialHeatSinkObj>());
  makers.insert_or_assign(cmd::kAddLed, DefaultMaker<CLedObj>());
  makers.insert_or_assign(cmd::kInsertCrossflowFan, DefaultMaker<CCrossflowFanObj>());
  makers.insert_or_assign(cmd::kInsertBlowerFan, FittedBlowerMaker());
}

}  // namespace modeller
