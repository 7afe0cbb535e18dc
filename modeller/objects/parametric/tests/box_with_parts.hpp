// The fan-cooled box with a parametric axial fan blowing along x behind its enclosure fan and a
// plate-fin heat sink on its 10 W package, inserted as the document's insert commands do.
#pragma once

#include "modeller/objects/parametric/axial_fan.hpp"
#include "modeller/objects/parametric/blower.hpp"
#include "modeller/objects/parametric/comp_array.hpp"
#include "modeller/objects/parametric/crossflow_fan.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"
#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/hollow_box.hpp"
#include "modeller/objects/parametric/imported_obj.hpp"
#include "modeller/objects/parametric/inclined_block.hpp"
#include "modeller/objects/parametric/led.hpp"
#include "modeller/objects/parametric/obj_array.hpp"
#include "modeller/objects/parametric/radial_heat_sink.hpp"
#include "modeller/objects/parametric/tests/imported_meshes.hpp"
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
  // Its plane across x: local x along y, local y up, its axis along x; it stands on the board
  // (whose top is at 6.6 mm: lower, it would cut into the board, a conflict).
  CTransform placed;
  placed.SetAxes(3, 1, 2);
  placed.Trans = {0.03, 0.055, 0.0066};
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

// The other kinds beside them, each where nothing else stands: an array of parts on the board, a
// radial sink on U2, an LED, a small housing above the board's far corner, two spacers beyond the
// board's back edge (an objects array), a ramp in front of it (an inclined block) and a crossflow
// fan high over the board's middle, blowing up, and a small imported body before the outlet.
inline void AddOtherKinds(CKelviaDoc& doc) {
  CGroupObj* interior = doc.GetRoot()->GetInterior();
  auto place = [interior](CParametricObj* object, const char* name, double x, double y, double z) {
    object->SetName(name);
    CTransform at;
    at.Trans = {x, y, z};
    object->SetTransform(at);
    interior->AddChild(object);
  };
  Ref<CCompArrayObj> array(new CCompArrayObj);
  array->ResetLayout(&doc);
  place(array.get(), "Caps", 0.12, 0.03, 0.0066);
  Ref<CRadialHeatSinkObj> radial(new CRadialHeatSinkObj);
  radial->GetLayout()->SetDefaultsSized(&doc, 0.02, 0.02, 0.01);
  radial->Rebuild();
  place(radial.get(), "Radial", 0.09, 0.065, 0.0116);
  Ref<CLedObj> led(new CLedObj);
  led->SetName("D1");  // its resistor takes the LED's name as it is built
  led->ResetLayout(&doc);
  place(led.get(), "D1", 0.16, 0.1, 0.0066);
  Ref<CHollowBoxObj> housing(new CHollowBoxObj);
  housing->ResetLayout(&doc);
  CHollowBoxLayout* walls = housing->Layout();
  walls->outerSize[0] = walls->outerSize[1] = 0.03;
  walls->outerSize[2] = 0.02;
  walls->wallThickness.fill(0.002);
  housing->ReleaseChildren();
  housing->Rebuild();
  place(housing.get(), "Housing", 0.16, 0.11, 0.02);
  const double spacer_size[3] = {0.01, 0.01, 0.01}, origin[3] = {0, 0, 0};
  Ref<CObjArrayObj> spacers(new CObjArrayObj(MakePart(CreateModelProps(kPropsSBL), kGeomBox, "Spacer", spacer_size, origin).get()));
  spacers->ResetLayout(&doc);
  spacers->SetParam(54, 1);
  place(spacers.get(), "Spacers", 0.02, 0.13, 0.03);
  Ref<CInclinedObj> ramp(new CInclinedObj);
  ramp->ResetLayout(&doc);
  const double ramp_size[3] = {0.03, 0.02, 0.02};
  ramp->Layout()->thickness = 0.005;
  ramp->SetSize(ramp_size);
  place(ramp.get(), "Ramp", 0.06, 0.0, 0.01);
  Ref<CCrossflowFanObj> crossflow(new CCrossflowFanObj);
  crossflow->ResetLayout(&doc);
  CCrossflowFanLayout* unit = crossflow->Layout();
  unit->size[0] = 0.06;
  unit->size[1] = 0.03;
  unit->size[2] = 0.02;
  unit->leftPanel = unit->rightPanel = 0.005;
  unit->outletHeight = 0.01;
  static_cast<CProps_FAN*>(unit->fanProps.get())->flowRate.SetValue(0.001);
  crossflow->ReleaseChildren();
  crossflow->Rebuild();
  place(crossflow.get(), "Crossflow", 0.095, 0.09, 0.025);
  Ref<CImportObj> cad(new CImportObj);
  cad->SetName("Cad");
  ImportedMesh mesh = BoxMesh(10, 10, 10);  // mm
  mesh.importMode = CImportObjLayout::kBoundsOnlyMode;
  // A fixed 4 mm step: two lines inside per axis, which the grid takes as fixed lines.
  for (int a = 0; a < 3; ++a) {
    mesh.autoResolution[a] = 0;
    mesh.resolution[a] = 0.004;
  }
  const double no_offset[3] = {0, 0, 0};
  cad->SetImportedGeometry(mesh, no_offset, 0, false);
  place(cad.get(), "Cad", 0.185, 0.03, 0.01);
  Ref<CBlowerObj> blower(new CBlowerObj);
  blower->Layout()->shape = BlowerShape{0.03, 0.02, 0.01, 0.008, 0.015, false, true};
  static_cast<CProps_FAN*>(blower->Layout()->fanProps.get())->flowRate.SetValue(1e-4);
  blower->SetName("Blower");
  blower->ResetLayout(&doc);
  place(blower.get(), "Blower", 0.1, 0.127, 0.02);
  doc.NotifyUpdate(nullptr, doc_hints::kMoved, nullptr);
}

}  // namespace modeller::parametric_testing
