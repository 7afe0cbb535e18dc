#include "modeller/forms/datacentre/tile_dlg_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/tile.hpp"

namespace modeller {

namespace tc = tile_controls;
namespace u = unit_categories;

CTileDlgForm::CTileDlgForm(FormHost host, CTile& tile, bool view_only)
    : CDCUnitFormOf(std::move(host), tile, {"Tile", dc_kinds::kTile, 0, {}}, view_only) {
  const EnableRule all = EnableRule::kAlways;
  Controls().Add(tc::kName, ControlKind::kEdit);
  AddButton(dc_unit_controls::kColour);
  AddChoice(tc::kType, &type_, {"Solid Tile", "Perforated Tile", "Tile with Cutout", "Custom Tile", "Missing Tile"});
  AddField(tc::kPercentOpen, -1, &percentOpen_);
  AddCheck(tc::kDamper, &damper_);
  AddField(tc::kDamperOpen, -1, &damperOpen_);
  AddField(tc::kCutoutArea, u::kArea, &cutoutArea_);
  AcceptExpression(tc::kCutoutArea);
  // A flow typed as no number is refused as any other field.
  AddField(tc::kFlow, u::kVolumetricFlowRate, &flowValue_);
  AddButton(tc::kCurve, all).text = "Curve";
  AddField(tc::kPressureDrop, u::kPressure, &pressureDrop_);
  AddChoice(tc::kPlacement, &placement_, {"Floor", "Ceiling"});
  SetNameControl(tc::kName);
}

void CTileDlgForm::LoadPages() {
  const CTileLayout& w = Working();
  type_ = w.tileType;
  placement_ = w.placement;
  percentOpen_ = w.percentOpen;
  damperOpen_ = w.damperPercentOpen;
  damper_ = w.hasDamper ? 1 : 0;
  pressureDrop_ = w.pressureDrop;
  cutoutArea_ = w.cutoutArea;
  flow_.Assign(w.tileFlow);
  flowValue_ = flow_.GetIndependentValue();
  // A room with only a raised floor or only a drop ceiling places the tile itself.
  if (const CRoomSettings* room = Host().doc != nullptr ? Host().doc->GetRoomSettings() : nullptr) {
    if (room->dropCeiling == 0) placement_ = room->raisedFloor != 0 ? 0 : -1;
    else if (room->raisedFloor == 0) placement_ = 1;
  }
}

void CTileDlgForm::StorePage(int) {
  CTileLayout& w = Working();
  w.tileType = type_;
  w.placement = placement_;
  w.percentOpen = percentOpen_;
  w.damperPercentOpen = damperOpen_;
  w.hasDamper = damper_ != 0;
  w.pressureDrop = pressureDrop_;
  w.cutoutArea = cutoutArea_;
  flow_.SetIndependentValue(flowValue_);
  w.tileFlow.Assign(flow_);
  // The constant also when a curve is in force: the room's builders read it.
  w.flowRate = flow_.GetIndependentValue();
}

Check CTileDlgForm::ValidatePage(int) {
  switch (type_) {
    case tile_types::kPerforated:
      if (Check r = ValidateInRange(percentOpen_, 0, 100, Limit(-1, tc::kPercentOpen))) return r;
      if (damper_ != 0) return ValidateInRange(damperOpen_, 0, 100, Limit(-1, tc::kDamperOpen));
      return std::nullopt;
    case tile_types::kCutout: return ValidateAbove(cutoutArea_, 0, Limit(u::kArea, tc::kCutoutArea));
    case tile_types::kCustom:
      if (flow_.IsDependent())
        return ValidateAbove(GetDependentPropMin(flow_, false), 0, Limit(u::kVolumetricFlowRate, tc::kFlow));
      if (Check r = ValidateAbove(flowValue_, 0, Limit(u::kVolumetricFlowRate, tc::kFlow))) return r;
      return ValidateAbove(pressureDrop_, 0, Limit(u::kPressure, tc::kPressureDrop));
    default: return std::nullopt;
  }
}

void CTileDlgForm::ApplyTypeRules() {
  const int type = Controls().FindIn(tc::kType, kDialogItself)->value;
  const bool damper = Controls().FindIn(tc::kDamper, kDialogItself)->value != 0;
  const bool curve = flow_.IsDependent();
  Enable(tc::kPercentOpen, type == tile_types::kPerforated);
  Enable(tc::kDamper, type == tile_types::kPerforated);
  Enable(tc::kDamperOpen, type == tile_types::kPerforated && damper);
  Enable(tc::kCutoutArea, type == tile_types::kCutout);
  Enable(tc::kFlow, type == tile_types::kCustom && !curve);
  Enable(tc::kCurve, type == tile_types::kCustom);
  Controls().FindIn(tc::kCurve, kDialogItself)->value = curve ? 1 : 0;
  Enable(tc::kPressureDrop, type == tile_types::kCustom && !curve);
  // A room with one of floor and ceiling leaves no choice.
  const CRoomSettings* room = Host().doc != nullptr ? Host().doc->GetRoomSettings() : nullptr;
  Enable(tc::kPlacement, room == nullptr || (room->raisedFloor != 0 && room->dropCeiling != 0));
}

void CTileDlgForm::ApplyPageRules() { ApplyTypeRules(); }

PressOutcome CTileDlgForm::OnControl(const ControlEvent& event) {
  if (event.Checked() || event.Chosen()) {
    ApplyTypeRules();
    return std::nullopt;
  }
  if (event.TableChanged()) {
    (void)Save();  // the type and values chosen so far stay
    Load();
    return std::nullopt;
  }
  if (event.id != tc::kCurve) return CDCUnitForm::OnControl(event);
  return ToggleTable(flow_, tc::kFlow, flowValue_);
}

std::optional<ValueTable> CTileDlgForm::TableOf(int id) {
  if (id != tc::kFlow) return std::nullopt;
  return ValueTable{&flow_, "Planar Porous Resistance Curve", {"Q", u::kVolumetricFlowRate}, {"dP", u::kPressure}, false, false, {}};
}

}  // namespace modeller
