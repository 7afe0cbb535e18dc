// The fan-cooled box with a parametric axial fan blowing along x behind its enclosure fan and a
// plate-fin heat sink on its 10 W package, inserted as the document's insert commands do.
#pragma once

#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/solver-run/testing/fan_box_model.hpp"

namespace modeller::parametric_testing {

inline constexpr double kInnerFanFlow = 0.005;  // m3/s
inline constexpr double kSinkAt[3] = {0.04, 0.065, 0.0116};  // on top of U1

struct BoxParts {
  CFanHubShroudObj* fan = nullptr;
  CHeatSinkPinsObj* sink = nullptr;
};

inline BoxParts AddParts(CKelviaDoc& doc) {
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  BoxParts parts;
  Ref<CFanHubShroudObj> fan(new CFanHubShroudObj);
  fan->SetName("Axial");
  fan->ResetLayout(&doc);
  CFanHubShroudLayout* fan_layout = fan->Layout();
  fan_layout->fanSize[0] = fan_layout->fanSize[1] = 0.04;
  auto* fan_set = static_cast<CProps_FAN*>(fan_layout->fanProps.get());
  fan_set->flowSpec = 0;
  fan_set->curveKind = 0;
  fan_set->flowRate.SetValue(kInnerFanFlow);
  fan->ReleaseChildren();
  fan->Rebuild();
  // Its plane across x: local x along y, local y up, its axis along x.
  CTransform placed;
  placed.SetAxes(3, 1, 2);
  placed.Trans = {0.03, 0.055, 0.005};
  fan->SetTransform(placed);
  interior->AddChild(fan.get());
  parts.fan = fan.get();

  Ref<CHeatSinkPinsObj> sink(new CHeatSinkPinsObj);
  sink->SetName("Sink");
  sink->SetHeatSinkType(CHeatSinkPinsLayout::kPlateFin);
  sink->GetLayout()->SetDefaultsSized(&doc, 0.02, 0.02, 0.01);
  sink->Rebuild();
  CTransform at;
  at.Trans = {kSinkAt[0], kSinkAt[1], kSinkAt[2]};
  sink->SetTransform(at);
  interior->AddChild(sink.get());
  parts.sink = sink.get();
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
  return parts;
}

}  // namespace modeller::parametric_testing
