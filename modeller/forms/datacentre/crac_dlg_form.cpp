#include "modeller/forms/datacentre/crac_dlg_form.hpp"

#include <algorithm>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/room_settings.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/crac.hpp"

namespace modeller {

namespace cc = crac_controls;
namespace u = unit_categories;

CCRACDlgForm::CCRACDlgForm(FormHost host, CCRAC& crac, bool view_only)
    : CDCUnitFormOf(std::move(host), crac,
                    {"CRAC", dc_kinds::kCrac, cc::kTabs, {"General", "Air Flow", "Thermal Model", "Inlets and Outlets"}},
                    view_only),
      crac_(crac),
      thermal_(*this, kThermal) {
  const EnableRule all = EnableRule::kAlways;
  AddCheck(cc::kFailed, &failed_, all, kGeneral);
  Controls().Add(cc::kName, ControlKind::kEdit, kGeneral);
  Controls().Add(cc::kNameplate, ControlKind::kEdit, kGeneral);
  AddButton(dc_unit_controls::kColour, all, kGeneral);
  AddField(cc::kWidth, u::kLength, &size_[0], all, kGeneral);
  AddField(cc::kHeight, u::kLength, &size_[1], all, kGeneral);
  AddField(cc::kDepth, u::kLength, &size_[2], all, kGeneral);
  AddField(cc::kDuctHeight, u::kLength, &ductHeight_, all, kGeneral);
  AddCheck(cc::kAutoDuct, &autoDuct_, all, kGeneral);
  AddCheck(cc::kTurningVane, &vane_, all, kGeneral);
  SetNameControl(cc::kName);
  AddField(cc::kFlowRate, u::kVolumetricFlowRate, &flowRate_, all, kAirFlow);
  AddField(cc::kAlpha, u::kAngle, &alpha_, all, kAirFlow);
  for (int id : {cc::kAdd, cc::kRemove, cc::kRemoveAll}) AddButton(id, all, kOpenings);
}

void CCRACDlgForm::LoadPages() {
  const CCRACLayout& w = Working();
  Controls().FindIn(cc::kNameplate, kGeneral)->text = crac_.GetLabel();
  failed_ = w.turnedOff ? 1 : 0;
  size_[0] = w.sizeX;
  size_[1] = w.sizeY;
  size_[2] = w.sizeZ;
  ductHeight_ = w.ductHeight;
  autoDuct_ = w.autoDuctHeight ? 1 : 0;
  // Return ducts up to a drop ceiling take their height from the room.
  const CRoomSettings* room = Host().doc != nullptr ? Host().doc->GetRoomSettings() : nullptr;
  if (room != nullptr && room->dropCeiling != 0 && room->cracReturnDucts != 0) autoDuct_ = 1;
  vane_ = w.turningVane ? 1 : 0;
  flowRate_ = w.flowRate;
  alpha_ = w.alpha;
  thermal_.Load(w);
  openings_.Load(w.inlets, w.outlets);
  currentRow_ = 0;
}

void CCRACDlgForm::StorePage(int page) {
  CCRACLayout& w = Working();
  switch (page) {
    case kGeneral:
      crac_.SetName(NameText());
      crac_.SetLabel(Controls().FindIn(cc::kNameplate, kGeneral)->text);
      w.turnedOff = failed_ != 0;
      w.sizeX = size_[0];
      w.sizeY = size_[1];
      w.sizeZ = size_[2];
      w.ductHeight = ductHeight_;
      w.autoDuctHeight = autoDuct_ != 0;
      w.turningVane = vane_ != 0;
      break;
    case kAirFlow:
      w.flowRate = flowRate_;
      w.alpha = alpha_;
      break;
    case kThermal: thermal_.Store(w); break;
    default: openings_.Store(w.inlets, w.outlets); break;
  }
}

Check CCRACDlgForm::ValidatePage(int page) {
  switch (page) {
    case kGeneral:
      if (Check r = ValidateAbove(size_[0], 0, Limit(u::kLength, cc::kWidth))) return r;
      if (Check r = ValidateAbove(size_[1], 0, Limit(u::kLength, cc::kHeight))) return r;
      if (Check r = ValidateAbove(size_[2], 0, Limit(u::kLength, cc::kDepth))) return r;
      return ValidateNotBelow(ductHeight_, 0, Limit(u::kLength, cc::kDuctHeight));
    case kAirFlow:
      if (Check r = ValidateNotBelow(flowRate_, 0, Limit(u::kVolumetricFlowRate, cc::kFlowRate))) return r;
      if (Check r = ValidateNotBelow(alpha_, 0, Limit(u::kAngle, cc::kAlpha))) return r;
      return ValidateBelow(alpha_, kLargestJetAngle, Limit(u::kAngle, cc::kAlpha));
    case kThermal: return thermal_.Validate();
    default: {
      // Against the size the general page has just stored.
      const CCRACLayout& w = Working();
      const double size[3] = {w.sizeX, w.sizeY, w.sizeZ};
      return openings_.Validate(size);
    }
  }
}

void CCRACDlgForm::EnableDuct() {
  Enable(cc::kDuctHeight, Controls().FindIn(cc::kAutoDuct, kGeneral)->value == 0, kGeneral);
}

void CCRACDlgForm::ApplyPageRules() {
  SelectPage(Page());
  EnableDuct();
  thermal_.ApplyRules();
}

PressOutcome CCRACDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Checked()) {
    if (id == cc::kAutoDuct) EnableDuct();
    if (ShownPanel() == kThermal) thermal_.ApplyRules();
    return std::nullopt;
  }
  if (event.Chosen() && ShownPanel() == kThermal && thermal_.OwnsChoice(id)) {
    thermal_.ApplyRules();
    return std::nullopt;
  }
  const int last = static_cast<int>(openings_.Rows().size()) - 1;
  switch (id) {
    case cc::kAdd: currentRow_ = openings_.Add(); break;
    case cc::kRemove:
      openings_.Remove(currentRow_, currentRow_);
      currentRow_ = std::min(currentRow_, std::max(last - 1, 0));
      break;
    case cc::kRemoveAll:
      if (Host().prompt == nullptr || !common::AskYesNo(*Host().prompt, kDeleteAllQuestion)) break;
      openings_.RemoveAll();
      currentRow_ = 0;
      break;
    default: return CDCUnitForm::OnControl(event);
  }
  return PressOutcome::Done(false);
}

bool CCRACDlgForm::ChooseOpeningCell(int row, int column, int index) {
  if (column > opening_grid::kSide || !openings_.Choose(row, column, index)) return false;
  currentRow_ = row;
  return true;
}

bool CCRACDlgForm::EditOpeningCell(int row, int column, const std::string& text) {
  double typed = 0;
  if (column < opening_grid::kA || !common::ParseDouble(text.c_str(), typed)) return false;
  if (!openings_.SetValue(row, column, Host().units->ToSICurrent(u::kLength, typed, false))) return false;
  currentRow_ = row;
  return true;
}

}  // namespace modeller
