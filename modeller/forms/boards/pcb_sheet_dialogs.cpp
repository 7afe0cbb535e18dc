#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"

#include <cmath>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/board_material_pick.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/node_paths.hpp"

namespace modeller {

namespace u = unit_categories;
namespace bm = board_messages;

namespace pcb_sheet_dialogs {
void AddOkCancel(FormControls& controls) {
  controls.Add(form_buttons::kOk, ControlKind::kButton);
  controls.Add(form_buttons::kCancel, ControlKind::kButton);
}
}  // namespace pcb_sheet_dialogs

CPcbCutoutDlgForm::CPcbCutoutDlgForm(FormHost host, const CPcbBoardCutout_Rect& start, Done done)
    : CPropDlgBaseForm(std::move(host)), done_(std::move(done)) {
  namespace c = pcb_cutout_controls;
  cut_.name = start.name;
  cut_.rect = start.rect;
  Controls().Add(c::kName, ControlKind::kEdit).text = cut_.name;
  AddField(c::kXmin, u::kLength, &cut_.rect.xmin);
  AddField(c::kXmax, u::kLength, &cut_.rect.xmax);
  AddField(c::kYmin, u::kLength, &cut_.rect.ymin);
  AddField(c::kYmax, u::kLength, &cut_.rect.ymax);
  pcb_sheet_dialogs::AddOkCancel(Controls());
  SetCaption("PCB Board Cutout");
}

Check CPcbCutoutDlgForm::Validate() {
  namespace c = pcb_cutout_controls;
  if (!(cut_.rect.xmin < cut_.rect.xmax)) return BoardRefusal(bm::kXRange, c::kXmax);
  if (!(cut_.rect.ymin < cut_.rect.ymax)) return BoardRefusal(bm::kYRange, c::kYmax);
  const std::string& name = Controls().FindIn(c::kName, kDialogItself)->text;
  // The name becomes a node of the board: the tree's rules hold for it.
  if (name.empty() || !IsValidNodeName(name)) return BoardRefusal(bm::kValidName, c::kName);
  return std::nullopt;
}

void CPcbCutoutDlgForm::StoreProperties() {
  cut_.name = Controls().FindIn(pcb_cutout_controls::kName, kDialogItself)->text;
  if (done_) done_(cut_);
}

CPcbLayerDlgForm::CPcbLayerDlgForm(FormHost host, const CPcbBoardLayer& start, Done done)
    : CPropDlgBaseForm(std::move(host)), done_(std::move(done)) {
  namespace c = pcb_layer_controls;
  layer_.thickness = start.thickness;
  layer_.mode = start.mode == CPcbBoardLayer::kFromMetalFraction ? start.mode : CPcbBoardLayer::kEntered;
  layer_.conductivity = start.conductivity;
  layer_.metalFraction = start.metalFraction;
  layer_.metalConductivity = start.metalConductivity;
  layer_.nonMetalConductivity = start.nonMetalConductivity;
  percent_ = start.metalFraction * 100.0;
  AddField(c::kThickness, u::kLength, &layer_.thickness);
  AddChoice(c::kMode, &layer_.mode, {"Enter manually", "Calculate using % of metal"});
  AddField(c::kLayerK, u::kThermalConductivity, &layer_.conductivity);
  AddField(c::kNonMetalK, u::kThermalConductivity, &layer_.nonMetalConductivity);
  AddField(c::kMetalK, u::kThermalConductivity, &layer_.metalConductivity);
  AddField(c::kPercent, -1, &percent_);
  for (int id : {c::kLayerMaterial, c::kMetalMaterial, c::kNonMetalMaterial}) AddButton(id);
  pcb_sheet_dialogs::AddOkCancel(Controls());
  SetCaption("PCB Layer Properties");
}

void CPcbLayerDlgForm::AfterLoad() {
  namespace c = pcb_layer_controls;
  const bool metal = Controls().FindIn(c::kMode, kDialogItself)->value == CPcbBoardLayer::kFromMetalFraction;
  for (int id : {c::kLayerK, c::kLayerMaterial}) Enable(id, !metal);
  for (int id : {c::kNonMetalK, c::kMetalK, c::kPercent, c::kMetalMaterial, c::kNonMetalMaterial}) Enable(id, metal);
  if (metal) RecomputeLayerConductivity();
}

PressOutcome CPcbLayerDlgForm::OnControl(const ControlEvent& event) {
  namespace c = pcb_layer_controls;
  const int id = event.id;
  if (event.Typed()) {
    if (id == c::kPercent || id == c::kMetalK || id == c::kNonMetalK) RecomputeLayerConductivity();
    return std::nullopt;
  }
  if (id == c::kMode) {
    AfterLoad();
    return std::nullopt;
  }
  const int field = id == c::kLayerMaterial ? c::kLayerK : id == c::kMetalMaterial ? c::kMetalK
                    : id == c::kNonMetalMaterial ? c::kNonMetalK : 0;
  if (field == 0) return PressOutcome::Unknown();
  PressOutcome out = PickMaterialConductivity(Host(), *Controls().FindIn(field, kDialogItself), true);
  if (field != c::kLayerK) RecomputeLayerConductivity();
  return out;
}

void CPcbLayerDlgForm::RecomputeLayerConductivity() {
  namespace c = pcb_layer_controls;
  if (Controls().FindIn(c::kMode, kDialogItself)->value != CPcbBoardLayer::kFromMetalFraction) return;
  double metal = 0, non_metal = 0, p = 0;
  // Shown values mix in the shown unit: the conductivity unit is a plain factor.
  if (!common::ParseDouble(Controls().FindIn(c::kMetalK, kDialogItself)->text.c_str(), metal) ||
      !common::ParseDouble(Controls().FindIn(c::kNonMetalK, kDialogItself)->text.c_str(), non_metal) ||
      !common::ParseDouble(Controls().FindIn(c::kPercent, kDialogItself)->text.c_str(), p))
    return;
  if (!(metal > 0) || !(non_metal > 0) || !(p >= 0 && p <= 100)) return;
  Controls().FindIn(c::kLayerK, kDialogItself)->text = common::FormatDouble(((100.0 - p) * non_metal + p * metal) * 0.01);
}

Check CPcbLayerDlgForm::Validate() {
  namespace c = pcb_layer_controls;
  if (Check r = ValidateInRange(percent_, 0, 100, Limit(-1, c::kPercent))) return r;
  if (!(layer_.thickness > 0)) return BoardRefusal(bm::kThickness, c::kThickness);
  if (layer_.mode == CPcbBoardLayer::kEntered) {
    if (!(layer_.conductivity > 0)) return BoardRefusal(bm::kConductivity, c::kLayerK);
  } else {
    if (!(layer_.metalConductivity > 0)) return BoardRefusal(bm::kConductivity, c::kMetalK);
    if (!(layer_.nonMetalConductivity > 0)) return BoardRefusal(bm::kConductivity, c::kNonMetalK);
  }
  return std::nullopt;
}

void CPcbLayerDlgForm::StoreProperties() {
  layer_.metalFraction = percent_ / 100.0;
  if (done_) done_(layer_);
}

CPcbCloneDlgForm::CPcbCloneDlgForm(FormHost host, Done done) : CPropDlgBaseForm(std::move(host)), done_(std::move(done)) {
  namespace c = pcb_clone_controls;
  AddField(c::kCountX, -1, &count_[0]);
  AddField(c::kPitchX, u::kLength, &pitch_[0]);
  AddField(c::kCountY, -1, &count_[1]);
  AddField(c::kPitchY, u::kLength, &pitch_[1]);
  FormControl& total = Controls().Add(c::kTotal, ControlKind::kEdit);
  total.text = "0";
  total.enabled = false;
  pcb_sheet_dialogs::AddOkCancel(Controls());
  SetCaption("PCB Clone");
}

PressOutcome CPcbCloneDlgForm::OnControl(const ControlEvent& event) {
  namespace c = pcb_clone_controls;
  if (!event.Typed() || (event.id != c::kCountX && event.id != c::kCountY)) return PressOutcome::Unknown();
  ShowTotal();
  return std::nullopt;
}

void CPcbCloneDlgForm::ShowTotal() {
  namespace c = pcb_clone_controls;
  unsigned long n[2] = {0, 0};
  const int ids[2] = {c::kCountX, c::kCountY};
  for (int i = 0; i < 2; ++i) {
    const std::string& text = Controls().FindIn(ids[i], kDialogItself)->text;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return;
    n[i] = std::stoul(text);
  }
  Controls().FindIn(c::kTotal, kDialogItself)->text = std::to_string(n[0] * n[1]);
}

Check CPcbCloneDlgForm::Validate() {
  namespace c = pcb_clone_controls;
  const int ids[2] = {c::kCountX, c::kCountY};
  for (int i = 0; i < 2; ++i) {
    if (count_[i] != std::floor(count_[i])) return WarnAndFocus(form_messages::kNotANumber, ids[i]);
    if (Check r = ValidateInRange(count_[i], 1, 1000, Limit(-1, ids[i]))) return r;
  }
  return std::nullopt;
}

void CPcbCloneDlgForm::StoreProperties() {
  if (done_) done_(static_cast<int>(count_[0]), static_cast<int>(count_[1]), pitch_[0], pitch_[1]);
}

CRefDesConflictForm::CRefDesConflictForm(FormHost host, std::function<bool(const std::string&)> is_free,
                                         const std::string& name, Done done)
    : CPropDlgBaseForm(std::move(host)), conflict_(std::move(is_free), name, "-%d"), done_(std::move(done)) {
  Controls().Add(name_conflict_controls::kNewName, ControlKind::kEdit).text = conflict_.NewName();
  pcb_sheet_dialogs::AddOkCancel(Controls());
  SetCaption("Name Conflict");
}

Check CRefDesConflictForm::Validate() {
  FormControl& typed = *Controls().FindIn(name_conflict_controls::kNewName, kDialogItself);
  if (typed.text.empty() || !IsValidNodeName(typed.text)) return BoardRefusal(bm::kRefDes, typed.id);
  conflict_.SetNewName(typed.text);
  if (conflict_.Ok()) return std::nullopt;
  // Still taken: the dialog stays with a new proposal.
  typed.text = conflict_.NewName();
  return Refusal{0, conflict_.Label(), typed.id};
}

void CRefDesConflictForm::StoreProperties() {
  if (done_) done_(conflict_.NewName());
}

}  // namespace modeller
