// The layered board dialog's "Components" page: the board's resistors, one grid row each, their
// power, place on the board, size and junction resistances edited in the model at once.
#include <functional>
#include <iterator>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/tree/group_obj.hpp"
#include "modeller/model/tree/node_paths.hpp"
#include "modeller/objects/boards/board_parts.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace nc = new_pcb_controls;
namespace u = unit_categories;

namespace new_pcb_components_page {
// Columns 1 to 9: their unit categories.
constexpr int kCategory[9] = {u::kPower, u::kLength, u::kLength, u::kLength, u::kLength, u::kLength,
                              u::kThermalResistance, u::kThermalResistance, u::kThermalResistance};
void Collect(CNodeObj* node, std::vector<CCompObj*>& out) {
  if (node == nullptr || (node->GetFlags() & 1u) != 0) return;  // a hidden node and what it holds
  if (CCompObj* comp = node->AsCompObj(); comp != nullptr && comp->GetProps() != nullptr &&
                                          comp->GetProps()->GetKind() == kPropsRES)
    out.push_back(comp);
  if (auto* group = dynamic_cast<CGroupObj*>(node))
    for (std::int32_t i = 0; i < group->GetChildCount(); ++i) Collect(group->GetChildAt(i), out);
}
double Power(const CCompObj& part) {
  CDependentPropImpl* power = nullptr;
  return part.GetProps()->GetPower(power) && power != nullptr ? power->GetIndependentValue() : 0.0;
}
}  // namespace new_pcb_components_page

void CNewPcbPropsDlgForm::AddComponentsPage() {
  const int page = nc::kComponentsPage;
  FormControl& rows = Controls().Add(nc::kResistors, ControlKind::kChoice, page);
  rows.value = -1;
  rows.cells.assign(std::begin(nc::kResistorCell), std::end(nc::kResistorCell));
  rows.enter = nc::kResistorEnter;
  rows.itemsNameRows = true;
  for (int id : nc::kResistorCell) Controls().Add(id, ControlKind::kEdit, page);
  for (int id : {nc::kResistorEnter, nc::kAddResistor, nc::kRemoveResistor, nc::kRemoveAllResistors})
    Controls().Add(id, ControlKind::kButton, page);
}

std::vector<CCompObj*> CNewPcbPropsDlgForm::Resistors() const {
  std::vector<CCompObj*> found;
  for (std::int32_t i = 0; i < board_->GetChildCount(); ++i) new_pcb_components_page::Collect(board_->GetChildAt(i), found);
  return found;
}

// Along the board's own first two axes, from the board group's origin.
void CNewPcbPropsDlgForm::ResistorPosition(const CCompObj& part, double& x, double& y) const {
  CTransform board, placed;
  GetRelativeTransform(board, &Group(), board_);
  GetRelativeTransform(placed, &part, board_);
  const int i0 = board.InverseAxisIndex(0), i1 = board.InverseAxisIndex(1);
  x = (placed.Trans[i0] - board.Trans[i0]) * board.Rot.sign[i0];
  y = (placed.Trans[i1] - board.Trans[i1]) * board.Rot.sign[i1];
}

void CNewPcbPropsDlgForm::FillResistorRows() {
  FormControl& rows = At(nc::kResistors, nc::kComponentsPage);
  const int keep = rows.value;
  rows.items.clear();
  for (CCompObj* part : Resistors()) rows.items.push_back(part->GetName());
  rows.value = keep >= 0 && keep < static_cast<int>(rows.items.size()) ? keep : -1;
  ShowResistorCells();
}

void CNewPcbPropsDlgForm::ShowResistorCells() {
  const int page = nc::kComponentsPage;
  const std::vector<CCompObj*> parts = Resistors();
  const int row = At(nc::kResistors, page).value;
  CCompObj* part = row >= 0 && row < static_cast<int>(parts.size()) ? parts[static_cast<std::size_t>(row)] : nullptr;
  for (int id : nc::kResistorCell) {
    At(id, page).text.clear();
    Enable(id, part != nullptr, page);
  }
  if (part == nullptr) return;
  const auto& res = static_cast<const CProps_RES&>(*part->GetProps());
  double size[3];
  part->GetSize(size);
  double x = 0, y = 0;
  ResistorPosition(*part, x, y);
  const double values[9] = {new_pcb_components_page::Power(*part), x, y, size[0], size[1], size[2],
                            res.rJunctionBoard, res.rJunctionCase, res.rJunctionSide};
  for (int i = 0; i < 9; ++i)
    At(nc::kResistorCell[i], page).text =
        common::FormatDouble(Host().units->FromSICurrent(new_pcb_components_page::kCategory[i], values[i], false));
}

Check CNewPcbPropsDlgForm::EndResistorEdit() {
  namespace ncp = new_pcb_components_page;
  const int page = nc::kComponentsPage;
  const std::vector<CCompObj*> parts = Resistors();
  const int row = At(nc::kResistors, page).value;
  if (row < 0 || row >= static_cast<int>(parts.size())) return std::nullopt;
  CCompObj& part = *parts[static_cast<std::size_t>(row)];
  auto& res = static_cast<CProps_RES&>(*part.GetProps());
  double size[3];
  part.GetSize(size);
  double x = 0, y = 0;
  ResistorPosition(part, x, y);
  double values[9] = {ncp::Power(part), x, y, size[0], size[1], size[2], res.rJunctionBoard, res.rJunctionCase,
                      res.rJunctionSide};
  bool typed[9] = {};
  // Only the cells typed in count: the others keep their values (an Rjs of 0 stays 0).
  for (int i = 0; i < 9; ++i) {
    const int id = nc::kResistorCell[i];
    const std::string& text = At(id, page).text;
    if (text == common::FormatDouble(Host().units->FromSICurrent(ncp::kCategory[i], values[i], false))) continue;
    double v = 0;
    if (!common::ParseDouble(text.c_str(), v)) return WarnAndFocus(form_messages::kNotANumber, id);
    // Sizes and resistances above 0; powers and places may be negative.
    if (i >= 3 && !(v > 0)) return WarnAndFocus(form_messages::kGreaterThanZero, id);
    values[i] = Host().units->ToSICurrent(ncp::kCategory[i], v, false);
    typed[i] = true;
  }
  if (typed[0] && res.heatSource) res.heatSource->SetPower(values[0]);
  if (typed[1] || typed[2]) {
    // The move in the board's frame, turned into the part's own axes.
    CTransform board, placed;
    GetRelativeTransform(board, &Group(), board_);
    GetRelativeTransform(placed, &part, board_);
    double move[3] = {0, 0, 0};
    const int i0 = board.InverseAxisIndex(0), i1 = board.InverseAxisIndex(1);
    move[i0] = (values[1] - x) * board.Rot.sign[i0];
    move[i1] = (values[2] - y) * board.Rot.sign[i1];
    double local[3];
    common::ApplyAxisRotationInverse(move, placed.Rot, local);
    part.Transform().TranslateLocal(local);
  }
  if (typed[3] || typed[4] || typed[5]) {
    const double sized[3] = {values[3], values[4], values[5]};
    part.SetSize(sized);
  }
  res.rJunctionBoard = values[6];
  res.rJunctionCase = values[7];
  res.rJunctionSide = values[8];
  FillResistorRows();
  return std::nullopt;
}

PressOutcome CNewPcbPropsDlgForm::OnComponentsButton(int id) {
  const int page = nc::kComponentsPage;
  FormControl& rows = At(nc::kResistors, page);
  switch (id) {
    case nc::kResistorEnter:
      if (Check refused = EndResistorEdit()) return PressOutcome::Refused(*refused);
      break;
    case nc::kAddResistor:
      if (CreatePcbPart(*board_, kPcbResistor, nullptr, Host().doc) != nullptr) rows.value = static_cast<int>(Resistors().size()) - 1;
      FillResistorRows();
      break;
    case nc::kRemoveResistor: {
      const std::vector<CCompObj*> parts = Resistors();
      if (rows.value < 0 || rows.value >= static_cast<int>(parts.size())) break;
      CNodeObj* part = parts[static_cast<std::size_t>(rows.value)];
      if (Host().doc != nullptr) Host().doc->ForgetPointersInto(part);
      removed_.emplace_back(part);
      part->DetachFromParent();
      part->Release();  // the group's reference; removed_ keeps it alive
      rows.value = -1;
      FillResistorRows();
      break;
    }
    case nc::kRemoveAllResistors: {
      if (Host().prompt == nullptr || !common::AskYesNo(*Host().prompt, "Are you sure you want to delete all Items?")) break;
      for (CNodeObj* part : Resistors()) {
        if (Host().doc != nullptr) Host().doc->ForgetPointersInto(part);
        removed_.emplace_back(part);
        part->DetachFromParent();
        part->Release();
      }
      rows.value = -1;
      FillResistorRows();
      break;
    }
    default: return PressOutcome::Unknown();
  }
  return PressOutcome::Done(false);
}

}  // namespace modeller
