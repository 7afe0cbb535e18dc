#include "modeller/forms/datacentre/rack_dlg_form.hpp"

#include <algorithm>
#include <cstdio>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/datacentre/rack.hpp"

namespace modeller {

namespace rc = rack_controls;
namespace u = unit_categories;

namespace rack_dlg_form {
constexpr int kGeneral = 0, kFlow = 1, kServers = 2;
// The grid's columns' unit categories (the type has none).
constexpr int kColumnCategory[rack_grid::kColumns] = {-1, u::kLength, u::kPower, u::kTemperature, u::kVolumetricFlowRate};
}  // namespace rack_dlg_form

namespace rdf = rack_dlg_form;

CRackDlgForm::CRackDlgForm(FormHost host, CRack& rack, bool view_only)
    : CDCUnitFormOf(std::move(host), rack,
                    {"Rack", dc_kinds::kRack, rc::kTabs, {"General", "Flow Configuration", "Air Flow and Heat Load"}},
                    view_only),
      rack_(rack) {
  const EnableRule all = EnableRule::kAlways;
  AddCheck(rc::kFailed, &failed_, all, rdf::kGeneral);
  Controls().Add(rc::kName, ControlKind::kEdit, rdf::kGeneral);
  Controls().Add(rc::kNameplate, ControlKind::kEdit, rdf::kGeneral);
  AddButton(dc_unit_controls::kColour, all, rdf::kGeneral);
  AddField(rc::kWidth, u::kLength, &size_[0], all, rdf::kGeneral);
  AddField(rc::kHeight, u::kLength, &size_[1], all, rdf::kGeneral);
  AddField(rc::kDepth, u::kLength, &size_[2], all, rdf::kGeneral);
  AddField(rc::kMaxInlet, u::kTemperature, &maxInlet_, all, rdf::kGeneral);
  AddCheck(rc::kRearDoor, &rearDoor_, all, rdf::kGeneral);
  AddField(rc::kHeatRemoval, -1, &heatRemoval_, all, rdf::kGeneral);
  AddField(rc::kDoorThickness, u::kLength, &doorThickness_, all, rdf::kGeneral);
  SetNameControl(rc::kName);

  for (int i = 0; i < 8; ++i) AddCheck(rc::kFaceFirst + i, &faces_[static_cast<std::size_t>(i)], all, rdf::kFlow);
  AddCheck(rc::kExhaustDuct, &duct_, all, rdf::kFlow);
  AddField(rc::kDuctA, u::kLength, &ductA_, all, rdf::kFlow);
  AddField(rc::kDuctB, u::kLength, &ductB_, all, rdf::kFlow);
  AddField(rc::kDuctC, u::kLength, &ductC_, all, rdf::kFlow);
  AddField(rc::kDuctD, u::kLength, &ductD_, all, rdf::kFlow);
  AddField(rc::kDuctHeight, u::kLength, &ductHeight_, all, rdf::kFlow);
  AddCheck(rc::kCableCutout, &cutout_, all, rdf::kFlow);
  AddField(rc::kCutoutArea, u::kArea, &cutoutArea_, all, rdf::kFlow);
  AcceptExpression(rc::kCutoutArea, rdf::kFlow);
  AddField(rc::kCutoutOpen, -1, &cutoutOpen_, all, rdf::kFlow);

  for (int id : {rc::kAdd, rc::kUp, rc::kDown, rc::kRemove, rc::kRemoveAll}) AddButton(id, all, rdf::kServers);
  // No window shows these: the grid window edits the rows itself.
  Controls().Add(rc::kGrid, ControlKind::kChoice, rdf::kServers);
  Controls().Add(rc::kServerType, ControlKind::kChoice, rdf::kServers);
  for (int id : rc::kServerCells) Controls().Add(id, ControlKind::kEdit, rdf::kServers);
}

void CRackDlgForm::ShowServerRows() {
  const int count = static_cast<int>(servers_.Rows().size());
  FormControl& rows = *Controls().FindIn(rc::kGrid, rdf::kServers);
  rows.items.clear();
  for (int r = 0; r < count; ++r) {
    std::string line = ServerCellText(r, rack_grid::kType);
    for (int c = rack_grid::kHeight; c < rack_grid::kColumns; ++c) line += " | " + ServerCellText(r, c);
    rows.items.push_back(line);
  }
  const bool valid = currentRow_ >= 0 && currentRow_ < count;
  rows.value = valid ? currentRow_ : -1;
  FormControl& type = *Controls().FindIn(rc::kServerType, rdf::kServers);
  type.items.clear();
  type.value = -1;
  for (std::int32_t kind : servers_.OfferedKinds()) {
    if (valid && servers_.Rows()[static_cast<std::size_t>(currentRow_)].Kind == kind) type.value = static_cast<int>(type.items.size());
    type.items.push_back(RackServerKindName(kind));
  }
  type.enabled = valid && !ViewOnly();
  for (int c = rack_grid::kHeight; c < rack_grid::kColumns; ++c) {
    FormControl& cell = *Controls().FindIn(rc::kServerCells[c - 1], rdf::kServers);
    cell.text = valid ? ServerCellText(currentRow_, c) : std::string();
    cell.enabled = valid && !ViewOnly() && servers_.CanEdit(currentRow_, c);
  }
}

PressOutcome CRackDlgForm::OnControl(const ControlEvent& event) {
  const int id = event.id;
  if (event.Typed()) {
    for (int c = rack_grid::kHeight; c < rack_grid::kColumns; ++c) {
      if (rc::kServerCells[c - 1] != id) continue;
      // A text the cell does not take leaves it as it was, as the grid does.
      (void)EditServerCell(currentRow_, c, Controls().FindIn(id, rdf::kServers)->text);
      ShowServerRows();
      return std::nullopt;
    }
    return CDCUnitForm::OnControl(event);
  }
  if (event.Checked()) {
    if (id == rc::kRearDoor && ShownPanel() == rdf::kGeneral) EnableRearDoor();
    if (ShownPanel() == rdf::kFlow) ApplyFlowRules();
    return std::nullopt;
  }
  if (id == rc::kGrid) {
    currentRow_ = Controls().FindIn(rc::kGrid, rdf::kServers)->value;
    ShowServerRows();
    return std::nullopt;
  }
  if (id == rc::kServerType) {
    const std::vector<std::int32_t> offered = servers_.OfferedKinds();
    const int at = Controls().FindIn(rc::kServerType, rdf::kServers)->value;
    if (at >= 0 && at < static_cast<int>(offered.size())) (void)ChooseServerKind(currentRow_, offered[static_cast<std::size_t>(at)]);
    ShowServerRows();
    return std::nullopt;
  }
  const int last = static_cast<int>(servers_.Rows().size()) - 1;
  switch (id) {
    case rc::kAdd: currentRow_ = servers_.Add(); break;
    case rc::kUp:
      if (servers_.Move(currentRow_, -1)) --currentRow_;
      break;
    case rc::kDown:
      if (servers_.Move(currentRow_, 1)) ++currentRow_;
      break;
    case rc::kRemove:
      servers_.Remove(currentRow_, currentRow_);
      currentRow_ = std::min(currentRow_, std::max(last - 1, 0));
      break;
    case rc::kRemoveAll:
      if (Host().prompt == nullptr || !common::AskYesNo(*Host().prompt, kDeleteAllQuestion)) break;
      servers_.RemoveAll();
      currentRow_ = 0;
      break;
    default: return CDCUnitForm::OnControl(event);
  }
  ShowServerRows();
  return PressOutcome::Done(false);
}

void CRackDlgForm::LoadPages() {
  const CRackLayout& w = Working();
  Controls().FindIn(rc::kNameplate, rdf::kGeneral)->text = rack_.GetLabel();
  failed_ = w.turnedOff ? 1 : 0;
  size_[0] = w.sizeX;
  size_[1] = w.sizeY;
  size_[2] = w.sizeZ;
  maxInlet_ = w.MaxInletTemperature;
  rearDoor_ = w.HasRearDoor ? 1 : 0;
  heatRemoval_ = w.HeatRemovalPercent;
  doorThickness_ = w.RearDoorThickness;
  for (int i = 0; i < 8; ++i) faces_[static_cast<std::size_t>(i)] = (w.FlowConfiguration >> i) & 1;
  duct_ = w.HasExhaustDuct ? 1 : 0;
  ductA_ = w.DuctA;
  ductB_ = w.DuctB;
  ductC_ = w.DuctC;
  ductD_ = w.DuctD;
  ductHeight_ = w.DuctHeight;
  cutout_ = w.HasCableCutout ? 1 : 0;
  cutoutArea_ = w.CableCutoutArea;
  cutoutOpen_ = w.CableCutoutPercentOpen;
  servers_.Load(w.Servers, w.sizeY);
  currentRow_ = 0;
}

void CRackDlgForm::StorePage(int page) {
  CRackLayout& w = Working();
  if (page == rdf::kGeneral) {
    rack_.SetName(NameText());
    rack_.SetLabel(Controls().FindIn(rc::kNameplate, rdf::kGeneral)->text);
    w.turnedOff = failed_ != 0;
    w.sizeX = size_[0];
    w.sizeY = size_[1];
    w.sizeZ = size_[2];
    w.MaxInletTemperature = maxInlet_;
    w.HasRearDoor = rearDoor_ != 0;
    w.HeatRemovalPercent = heatRemoval_;
    w.RearDoorThickness = doorThickness_;
  } else if (page == rdf::kFlow) {
    std::int32_t word = 0;
    for (int i = 0; i < 8; ++i)
      if (faces_[static_cast<std::size_t>(i)] != 0) word |= 1 << i;
    w.FlowConfiguration = word;
    w.HasExhaustDuct = duct_ != 0;
    w.DuctA = ductA_;
    w.DuctB = ductB_;
    w.DuctC = ductC_;
    w.DuctD = ductD_;
    w.DuctHeight = ductHeight_;
    w.HasCableCutout = cutout_ != 0;
    w.CableCutoutArea = cutoutArea_;
    w.CableCutoutPercentOpen = cutoutOpen_;
  } else if (page == rdf::kServers) {
    w.Servers = servers_.ToStore();
  }
}

Check CRackDlgForm::ValidatePage(int page) {
  if (page == rdf::kGeneral) {
    if (Check r = ValidateAbove(size_[0], 0, Limit(u::kLength, rc::kWidth))) return r;
    if (Check r = ValidateAbove(size_[1], 0, Limit(u::kLength, rc::kHeight))) return r;
    if (Check r = ValidateAbove(size_[2], 0, Limit(u::kLength, rc::kDepth))) return r;
    if (Check r = ValidateAbove(maxInlet_, 0, Limit(u::kTemperature, rc::kMaxInlet))) return r;
    // Checked with the door off too: switching it on later must not find a bad thickness.
    return ValidateAbove(doorThickness_, 0, Limit(u::kLength, rc::kDoorThickness));
  }
  if (page == rdf::kFlow) {
    bool from = false, to = false;
    for (std::size_t i = 0; i < 4; ++i) {
      from = from || faces_[i] != 0;
      to = to || faces_[i + 4] != 0;
    }
    if (!from) return Refusal{rc::kNoFrom, "At least one From option should be selected.", 0};
    if (!to) return Refusal{rc::kNoTo, "At least one To option should be selected.", 0};
    if (duct_ != 0) {
      if (Check r = ValidateNotBelow(ductHeight_, 0, Limit(u::kLength, rc::kDuctHeight))) return r;
      if (Check r = ValidateAbove(ductA_, 0, Limit(u::kLength, rc::kDuctA))) return r;
      if (Check r = ValidateAbove(ductB_, 0, Limit(u::kLength, rc::kDuctB))) return r;
      if (Check r = ValidateNotBelow(ductC_, 0, Limit(u::kLength, rc::kDuctC))) return r;
      if (Check r = ValidateNotBelow(ductD_, 0, Limit(u::kLength, rc::kDuctD))) return r;
    }
    if (cutout_ != 0) {
      if (Check r = ValidateNotBelow(cutoutArea_, 0, Limit(u::kArea, rc::kCutoutArea))) return r;
      return ValidateInRange(cutoutOpen_, 0, 100, Limit(-1, rc::kCutoutOpen));
    }
    return std::nullopt;
  }
  // The height the general page has just stored.
  return servers_.Validate(Working().sizeY);
}

int CRackDlgForm::Value(int id, int panel) { return Controls().FindIn(id, panel)->value; }

void CRackDlgForm::EnableRearDoor() {
  const bool on = Value(rc::kRearDoor, rdf::kGeneral) != 0;
  Enable(rc::kHeatRemoval, on, rdf::kGeneral);
  Enable(rc::kDoorThickness, on, rdf::kGeneral);
}

void CRackDlgForm::ApplyFlowRules() {
  auto box = [this](int i) -> FormControl& { return *Controls().FindIn(rc::kFaceFirst + i, rdf::kFlow); };
  // A face is an inlet or an outlet, not both.
  for (int i = 0; i < 8; ++i) box((i + 4) % 8).enabled = box(i).value == 0;
  // At most three faces a group.
  for (int group = 0; group < 8; group += 4) {
    int checked = 0;
    for (int i = group; i < group + 4; ++i) checked += box(i).value != 0 ? 1 : 0;
    if (checked == 3)
      for (int i = group; i < group + 4; ++i)
        if (box(i).value == 0) box(i).enabled = false;
  }
  const bool outTop = box(6).value != 0;
  FormControl& duct = *Controls().FindIn(rc::kExhaustDuct, rdf::kFlow);
  duct.enabled = outTop;
  if (!outTop) duct.value = 0;
  Enable(rc::kCableCutout, !outTop, rdf::kFlow);
  const bool ductOn = duct.value != 0;
  for (int id : {rc::kDuctA, rc::kDuctB, rc::kDuctC, rc::kDuctD, rc::kDuctHeight}) Enable(id, ductOn, rdf::kFlow);
  const bool cutoutOn = Value(rc::kCableCutout, rdf::kFlow) != 0;
  Enable(rc::kCutoutArea, cutoutOn, rdf::kFlow);
  Enable(rc::kCutoutOpen, cutoutOn, rdf::kFlow);
}

void CRackDlgForm::ApplyPageRules() {
  SelectPage(Page());
  EnableRearDoor();
  ApplyFlowRules();
  ShowServerRows();
}

bool CRackDlgForm::EditServerCell(int row, int column, const std::string& text) {
  double typed = 0;
  if (column <= rack_grid::kType || column >= rack_grid::kColumns || !common::ParseDouble(text.c_str(), typed)) return false;
  // A rise is a difference: no unit offset.
  const double si = Host().units->ToSICurrent(rdf::kColumnCategory[column], typed, column == rack_grid::kRise);
  if (!servers_.SetValue(row, column, si)) return false;
  currentRow_ = row;
  return true;
}

bool CRackDlgForm::ChooseServerKind(int row, std::int32_t kind) {
  if (!servers_.ChooseKind(row, kind, Working().sizeY)) return false;
  currentRow_ = row;
  return true;
}

std::string CRackDlgForm::ServerCellText(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(servers_.Rows().size()) || column < 0 || column >= rack_grid::kColumns) return {};
  const RackServer& r = servers_.Rows()[static_cast<std::size_t>(row)];
  if (column == rack_grid::kType) return RackServerKindName(r.Kind);
  const double si[] = {0, r.Height, r.HeatLoad, r.TempRise, r.FlowRate};
  char text[64];
  std::snprintf(text, sizeof text, "%g",
                Host().units->FromSICurrent(rdf::kColumnCategory[column], si[column], column == rack_grid::kRise));
  return text;
}

CRackServerRows::Totals CRackDlgForm::ServerTotals() const { return servers_.Sum(size_[1]); }

}  // namespace modeller
