#include "modeller/forms/datacentre/room_dlg_form.hpp"

#include <algorithm>

#include "common/units/number_text.hpp"
#include "modeller/document/app/update_hints.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/document/settings/project_settings.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/document/settings/solver_settings.hpp"
#include "modeller/model/enclosure/package.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/room_builder.hpp"

namespace modeller {

namespace rm = room_controls;
namespace u = unit_categories;

namespace room_dlg_form {
constexpr const char* kMemory = "Room";  // the page memory's name
constexpr std::int32_t kEddyViscosity = 3, kAlgebraic = 0;
constexpr int kAcceleration = 0;  // the units table's category
}  // namespace room_dlg_form

CRoomDlgForm::CRoomDlgForm(FormHost host) : CPropDlgBaseForm(std::move(host)) {
  const EnableRule all = EnableRule::kAlways;
  const int d = kDimensions, g = kGlobal;
  AddChoice(rm::kTabs, &page_, {"Dimensions", "Global Settings"});
  AddField(rm::kWidth, u::kLength, &size_[0], all, d);
  AddField(rm::kHeight, u::kLength, &size_[1], all, d);
  AddField(rm::kDepth, u::kLength, &size_[2], all, d);
  AddCheck(rm::kRaisedFloor, &raisedFloor_, all, d);
  AddField(rm::kFloorHeight, u::kLength, &floorHeight_, all, d);
  AddField(rm::kTileSize, u::kLength, &tileSize_, all, d);
  AddField(rm::kFloorLeakage, -1, &floorLeakage_, all, d);
  AddCheck(rm::kDropCeiling, &dropCeiling_, all, d);
  AddField(rm::kCeilingHeight, u::kLength, &ceilingHeight_, all, d);
  AddField(rm::kCeilingLeakage, -1, &ceilingLeakage_, all, d);
  AddCheck(rm::kReturnDucts, &returnDucts_, all, d);
  AddField(rm::kAltitude, u::kLength, &altitude_, all, g);
  AddField(rm::kTemperature, u::kTemperature, &temperature_, all, g);
  AddField(rm::kHumidity, -1, &humidity_, all, g);
  AddField(rm::kGravityX, room_dlg_form::kAcceleration, &gravity_[0], all, g);
  AddField(rm::kGravityY, room_dlg_form::kAcceleration, &gravity_[1], all, g);
  AddField(rm::kGravityZ, room_dlg_form::kAcceleration, &gravity_[2], all, g);
  for (int id : {rm::kGravityX, rm::kGravityY, rm::kGravityZ}) AcceptExpression(id, g);
  AddChoice(rm::kTemporal, &transient_, {"Steady", "Transient"}, all, g);
  AddChoice(rm::kTurbulence, &turbulence_, {"Algebraic", "Eddy Viscosity"}, all, g);
  for (int id : {form_buttons::kOk, form_buttons::kCancel}) AddButton(id);
  SetCaption("Room");
}

std::uint64_t CRoomDlgForm::AcceptedHints() const { return doc_hints::kPropertiesDone; }

void CRoomDlgForm::SelectPage(int page) {
  if (page < 0 || page > kGlobal) return;
  page_ = page;
  Controls().FindIn(rm::kTabs, kDialogItself)->value = page;
  ShowPanel(page);
}

void CRoomDlgForm::OnOpen() {
  CKelviaDoc& doc = *Host().doc;
  if (CPackageObj* root = doc.GetRoot()) root->GetSize(size_);
  if (const CRoomSettings* room = doc.GetRoomSettings()) {
    raisedFloor_ = room->raisedFloor != 0 ? 1 : 0;
    floorHeight_ = room->floorHeight;
    tileSize_ = room->tileSize;
    floorLeakage_ = room->floorLeakage;
    dropCeiling_ = room->dropCeiling != 0 ? 1 : 0;
    ceilingHeight_ = room->ceilingHeight;
    ceilingLeakage_ = room->ceilingLeakage;
    returnDucts_ = room->cracReturnDucts != 0 ? 1 : 0;
  }
  if (const CGlobalSettings* g = doc.GetGlobalSettings()) {
    altitude_ = g->fAltitude;
    temperature_ = g->fTemperature;
    humidity_ = g->Gas_fRelHumidity;
    std::copy(g->fGVector, g->fGVector + 3, gravity_);
    turbulence_ = g->nTurbModel == room_dlg_form::kEddyViscosity ? 1 : 0;
  }
  if (const CSolverSettings* s = doc.GetSolverSettings()) transient_ = s->IsTransient() ? 1 : 0;
  SelectPage(RememberedPage(room_dlg_form::kMemory, kGlobal + 1));
}

void CRoomDlgForm::EnableRoomParts() {
  const bool floor = Controls().FindIn(rm::kRaisedFloor, kDimensions)->value != 0;
  const bool ceiling = Controls().FindIn(rm::kDropCeiling, kDimensions)->value != 0;
  for (int id : {rm::kFloorHeight, rm::kTileSize, rm::kFloorLeakage}) Enable(id, floor, kDimensions);
  for (int id : {rm::kCeilingHeight, rm::kCeilingLeakage, rm::kReturnDucts}) Enable(id, ceiling, kDimensions);
}

void CRoomDlgForm::AfterLoad() {
  ShowPanel(page_);
  EnableRoomParts();
}

PressOutcome CRoomDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Chosen()) {
    if (id == rm::kTabs) SelectPage(Controls().FindIn(id, kDialogItself)->value);
    return std::nullopt;
  }
  if (!event.Checked()) return PressOutcome::Unknown();
  EnableRoomParts();
  if (id == rm::kRaisedFloor && Controls().FindIn(id, kDimensions)->value != 0) {
    // A floor switched on over a height of 0 shows that 0 in the current unit.
    FormControl* height = Controls().FindIn(rm::kFloorHeight, kDimensions);
    double typed = 0;
    if (common::ParseDouble(height->text.c_str(), typed) && typed == 0) height->text = "0";
  }
  return std::nullopt;
}

Check CRoomDlgForm::Validate() {
  const int shown = page_;
  SelectPage(kDimensions);
  if (Check r = ValidateAbove(size_[0], 0, Limit(u::kLength, rm::kWidth))) return r;
  if (Check r = ValidateAbove(size_[1], 0, Limit(u::kLength, rm::kHeight))) return r;
  if (Check r = ValidateAbove(size_[2], 0, Limit(u::kLength, rm::kDepth))) return r;
  // Checked with the floor and the ceiling off too: they are stored either way.
  if (Check r = ValidateNotBelow(floorHeight_, 0, Limit(u::kLength, rm::kFloorHeight))) return r;
  if (Check r = ValidateAbove(tileSize_, 0, Limit(u::kLength, rm::kTileSize))) return r;
  if (Check r = ValidateInRange(floorLeakage_, 0, 100, Limit(-1, rm::kFloorLeakage))) return r;
  if (Check r = ValidateInRange(ceilingLeakage_, 0, 100, Limit(-1, rm::kCeilingLeakage))) return r;
  SelectPage(kGlobal);
  if (Check r = ValidateNotBelow(altitude_, 0, Limit(u::kLength, rm::kAltitude))) return r;
  if (Check r = ValidateNotBelow(temperature_, 0, Limit(u::kTemperature, rm::kTemperature))) return r;
  if (Check r = ValidateInRange(humidity_, 0, 100, Limit(-1, rm::kHumidity))) return r;
  SelectPage(shown);
  return std::nullopt;
}

void CRoomDlgForm::StoreProperties() {
  CKelviaDoc& doc = *Host().doc;
  RememberPage(room_dlg_form::kMemory, page_);
  CRoomSettings* room = doc.GetRoomSettings();
  double previousFloor = 0;
  if (room != nullptr) {
    // A floor of no height is no floor; without a floor there is no height.
    if (raisedFloor_ != 0 && floorHeight_ == 0) raisedFloor_ = 0;
    if (raisedFloor_ == 0) floorHeight_ = 0;
    previousFloor = room->floorHeight;
    room->tileSize = tileSize_;
    room->floorHeight = floorHeight_;
    room->raisedFloor = raisedFloor_;
    room->dropCeiling = dropCeiling_;
    room->ceilingHeight = ceilingHeight_;
    room->cracReturnDucts = returnDucts_;
    room->floorLeakage = floorLeakage_;
    room->ceilingLeakage = ceilingLeakage_;
    if (CProjectSettings* project = doc.GetProjectSettings()) {
      project->snapStep[0] = project->snapStep[2] = tileSize_;
      project->snapStep[1] = raisedFloor_ != 0 ? floorHeight_ : tileSize_;
    }
  }
  if (CGlobalSettings* g = doc.GetGlobalSettings()) {
    g->fAltitude = altitude_;
    g->fTemperature = temperature_;
    g->Gas_fRelHumidity = humidity_;
    std::copy(gravity_, gravity_ + 3, g->fGVector);
    g->bSpecifyAltitude = 1;  // the altitude always gives the pressure
    g->nTurbModel = turbulence_ == 1 ? room_dlg_form::kEddyViscosity : room_dlg_form::kAlgebraic;
    g->CalcPressureFromAltitude();
    g->UpdateGasProperties();
  }
  if (CSolverSettings* s = doc.GetSolverSettings()) s->temporalBehaviour = transient_;
  if (room != nullptr) BuildRoom(doc, size_, previousFloor);
}

}  // namespace modeller
