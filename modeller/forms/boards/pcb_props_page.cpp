// The "Board Material" page of the PCB layout sheet: the board's conductivity entered or from its
// layer stack, the stack itself, the power and the emissivity.
#include <cmath>
#include <memory>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/board_colour_pick.hpp"
#include "modeller/forms/boards/board_material_pick.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/forms/boards/pcb_layout_form.hpp"
#include "modeller/forms/boards/pcb_sheet_dialogs.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/objects/boards/classic_board.hpp"

namespace modeller {

namespace c = pcb_layout_controls;
namespace bm = board_messages;
namespace u = unit_categories;

void CPcbLayoutDlgForm::AddPropsPage() {
  const int page = c::kPropsPage;
  AddChoice(c::kMode, &mode_, {"Enter manually", "Calculate using layers"}, EnableRule::kAlways, page);
  // Not bound: in the layer mode without layers both stand empty.
  Controls().Add(c::kInPlane, ControlKind::kEdit, page);
  Controls().Add(c::kThrough, ControlKind::kEdit, page);
  for (int id : {c::kInPlaneMaterial, c::kThroughMaterial, c::kBoardColour}) Controls().Add(id, ControlKind::kButton, page);
  Controls().Add(c::kLayers, ControlKind::kChoice, page).value = -1;
  for (int id : {c::kAddLayer, c::kEditLayer, c::kRemoveLayer, c::kRemoveAllLayers})
    Controls().Add(id, ControlKind::kButton, page);
  FormControl& remainder = Controls().Add(c::kRemainder, ControlKind::kEdit, page);
  remainder.text = "0";
  remainder.enabled = false;
  AddField(c::kPower, u::kPower, &power_, EnableRule::kAlways, page);
  AddCheck(c::kEmissivityOn, &emissivityOn_, EnableRule::kAlways, page);
  AddField(c::kEmissivity, -1, &emissivity_, EnableRule::kAlways, page);
}

void CPcbLayoutDlgForm::LoadPropsPage() {
  const CPcbBoardProps& m = *Working().board->material;
  mode_ = m.mode == 1 ? 1 : 0;
  kThrough_ = m.throughConductivity;
  kInPlane_ = m.inPlaneConductivity;
  power_ = m.power;
  emissivity_ = m.emissivity;
  // Only the emissivity switch's radiation model lets a board leave its emissivity out.
  emissivityOn_ = (!Physics().emissivitySwitch || m.emissivityOn != 0) ? 1 : 0;
}

bool CPcbLayoutDlgForm::EmissivityApplies() const {
  return Physics().radiation && (emissivityOn_ != 0 || !Physics().emissivitySwitch);
}

void CPcbLayoutDlgForm::EnablePropsPage() {
  const int page = c::kPropsPage;
  const bool layers = At(c::kMode, page).value == 1;
  for (int id : {c::kInPlane, c::kThrough, c::kInPlaneMaterial, c::kThroughMaterial}) Enable(id, !layers, page);
  for (int id : {c::kLayers, c::kAddLayer, c::kEditLayer, c::kRemoveLayer, c::kRemoveAllLayers}) Enable(id, layers, page);
  const bool on = At(c::kEmissivityOn, page).value != 0;
  Enable(c::kEmissivityOn, Physics().radiation && Physics().emissivitySwitch, page);
  Enable(c::kEmissivity, Physics().radiation && (on || !Physics().emissivitySwitch), page);
}

void CPcbLayoutDlgForm::UpdateComputedValues() {
  const int page = c::kPropsPage;
  const CPcbBoardProps& m = *Working().board->material;
  const bool layers = At(c::kMode, page).value == 1;
  auto shown = [this](int category, double v) {
    return common::FormatDouble(Host().units->FromSICurrent(category, v, false));
  };
  if (layers) {
    double through = 0, in_plane = 0;
    if (!m.layers.empty() && m.ComputeLayerConductivity(through, in_plane)) {
      kThrough_ = through;
      kInPlane_ = in_plane;
      At(c::kThrough, page).text = shown(u::kThermalConductivity, through);
      At(c::kInPlane, page).text = shown(u::kThermalConductivity, in_plane);
    } else {
      At(c::kThrough, page).text.clear();
      At(c::kInPlane, page).text.clear();
    }
    At(c::kRemainder, page).text = shown(u::kLength, Working().board->geometry->thickness - m.GetLayersThickness());
  } else {
    At(c::kRemainder, page).text = "0";
  }
}

void CPcbLayoutDlgForm::FillLayerRows(int select) {
  const auto& layers = Working().board->material->layers;
  FormControl& rows = At(c::kLayers, c::kPropsPage);
  rows.items.clear();
  for (std::size_t i = 0; i < layers.size(); ++i)
    rows.items.push_back(std::to_string(i + 1) + " | " +
                         common::FormatDouble(Host().units->FromSICurrent(u::kLength, layers[i]->thickness, false)) +
                         " | " +
                         common::FormatDouble(Host().units->FromSICurrent(u::kThermalConductivity,
                                                                          layers[i]->conductivity, false)));
  rows.value = select >= 0 && select < static_cast<int>(layers.size()) ? select : -1;
}

Check CPcbLayoutDlgForm::CheckPropsPage() {
  const int page = c::kPropsPage;
  const CPcbBoardProps& m = *Working().board->material;
  if (mode_ == 1 && m.layers.empty()) return BoardRefusal(bm::kOneLayer, c::kLayers);
  if (mode_ == 1) {
    const double t = Working().board->geometry->thickness;
    if (std::fabs(t - m.GetLayersThickness()) > 1e-6 * t && Host().prompt != nullptr)
      Host().prompt->Ask(BoardMessageText(bm::kLayersSum), common::PromptButtons::Ok, common::PromptIcon::Warning);
  }
  for (auto [id, member] : {std::pair{c::kThrough, &kThrough_}, std::pair{c::kInPlane, &kInPlane_}}) {
    double typed = 0;
    if (!common::ParseDouble(At(id, page).text.c_str(), typed)) return WarnAndFocus(form_messages::kNotANumber, id);
    typed = Host().units->ToSICurrent(u::kThermalConductivity, typed, false);
    if (typed < 0) return BoardRefusal(bm::kConductivity, id);
    *member = typed;
  }
  if (EmissivityApplies()) {
    if (Check r = ValidateAbove(emissivity_, 0, Limit(-1, c::kEmissivity))) return r;
    if (Check r = ValidateBelow(emissivity_, 1, Limit(-1, c::kEmissivity))) return r;
  }
  return std::nullopt;
}

void CPcbLayoutDlgForm::StorePropsPage() {
  CPcbBoardProps& m = *Working().board->material;
  m.mode = mode_;
  m.throughConductivity = kThrough_;
  m.inPlaneConductivity = kInPlane_;
  m.power = power_;
  m.emissivity = emissivity_;
  m.emissivityOn = emissivityOn_;
}

PressOutcome CPcbLayoutDlgForm::OnPropsButton(int id) {
  auto& layers = Working().board->material->layers;
  const int row = SelectedRow(c::kLayers);
  switch (id) {
    case c::kAddLayer: {
      CPcbBoardLayer start;
      start.thickness = 0.005;
      start.metalFraction = 0.5;
      start.conductivity = start.metalConductivity = start.nonMetalConductivity = kBoardDefaultConductivity;
      return PressOutcome::Opens(std::make_shared<CPcbLayerDlgForm>(Host(), start, [this, row](const CPcbBoardLayer& done) {
        auto& list = Working().board->material->layers;
        const std::size_t at = row >= 0 ? static_cast<std::size_t>(row) + 1 : list.size();
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<CPcbBoardLayer>(done));
        FillLayerRows(static_cast<int>(at));
        UpdateComputedValues();
      }));
    }
    case c::kEditLayer: {
      if (row < 0) return PressOutcome::Done(false);
      return PressOutcome::Opens(std::make_shared<CPcbLayerDlgForm>(Host(), *layers[static_cast<std::size_t>(row)],
                                                                    [this, row](const CPcbBoardLayer& done) {
        *Working().board->material->layers[static_cast<std::size_t>(row)] = done;
        FillLayerRows(row);
        UpdateComputedValues();
      }));
    }
    case c::kRemoveLayer: {
      if (row < 0 || !Confirm(bm::kDeleteLayer)) return PressOutcome::Done(false);
      layers.erase(layers.begin() + row);
      FillLayerRows(row < static_cast<int>(layers.size()) ? row : static_cast<int>(layers.size()) - 1);
      UpdateComputedValues();
      return PressOutcome::Done(false);
    }
    case c::kRemoveAllLayers: {
      if (!Confirm(bm::kDeleteAllLayers)) return PressOutcome::Done(false);
      layers.clear();
      FillLayerRows(-1);
      UpdateComputedValues();
      return PressOutcome::Done(false);
    }
    case c::kInPlaneMaterial:
    case c::kThroughMaterial:
      return PickMaterialConductivity(Host(), At(id == c::kInPlaneMaterial ? c::kInPlane : c::kThrough, c::kPropsPage), false);
    // The working layout owns the look: Cancel of the sheet takes the colour back.
    case c::kBoardColour: return PickLookColour(Host(), Working().board->material->visual);
    default: return PressOutcome::Unknown();
  }
}

}  // namespace modeller
