// The layered board dialog's "Properties" page: the board's shape and conductivity, the
// dielectric, its power and surface values, and the copper layer stack, edited in its grid.
#include <cstdio>
#include <functional>
#include <iterator>

#include "common/text/user_prompt.hpp"
#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/new_pcb_layer_import.hpp"
#include "modeller/forms/boards/new_pcb_props_form.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/props/prop_dlg_thv_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/thermal_via.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/model/tree/record_reopens.hpp"
#include "modeller/objects/boards/layered_board.hpp"

namespace modeller {

namespace nc = new_pcb_controls;
namespace u = unit_categories;

namespace new_pcb_layers_page {
// The source a refused layer import names: the dialog's drawing is not passed on by its path.
constexpr const char* kDrawingLayers = "The drawing's layers: ";
std::string Cell(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}
// The metal's name: the first preset of that exact conductivity, else "Custom".
int MetalRow(double conductivity) {
  for (int row = 0; row < 2; ++row)
    if (kLayerMetals[row].conductivity == conductivity) return row;
  return 2;
}
bool Number(const std::string& text, double& out) { return common::ParseDouble(text.c_str(), out); }
}  // namespace new_pcb_layers_page

void CNewPcbPropsDlgForm::AddPropertiesPage() {
  const int page = nc::kPropertiesPage;
  AddChoice(nc::kShape, &shape_, {"Rectangular", "Cylindrical"}, EnableRule::kAlways, page);
  AddChoice(nc::kMode, &mode_,
            {"Calculate using layes and imported vias", "Calculate using layers and vias", "Calculate using layers",
             "Enter manually"},
            EnableRule::kAlways, page);
  AddField(nc::kInPlane, u::kThermalConductivity, &inPlane_, EnableRule::kAlways, page);
  AddField(nc::kThrough, u::kThermalConductivity, &through_, EnableRule::kAlways, page);
  std::vector<std::string> dielectrics;
  for (const DielectricPreset& d : kDielectrics) dielectrics.emplace_back(d.name);
  AddChoice(nc::kDielectric, &dielectric_, std::move(dielectrics), EnableRule::kAlways, page);
  AddField(nc::kDielectricK, u::kThermalConductivity, &dielectricK_, EnableRule::kAlways, page);
  AddButton(nc::kInPlaneMaterial, EnableRule::kAlways, page);
  AddButton(nc::kVias, EnableRule::kAlways, page);
  AddField(nc::kEmissivity, -1, &emissivity_, EnableRule::kRadiation, page);
  AddField(nc::kHeatCapacity, u::kHeatCapacity, &heatCapacity_, EnableRule::kTransientHeat, page);
  AddField(nc::kDensity, u::kDensity, &density_, EnableRule::kTransientHeat, page);
  AddField(nc::kInitialTemperature, u::kTemperature, &initialTemperature_, EnableRule::kTransientHeat, page);
  FormControl& layers = Controls().Add(nc::kLayers, ControlKind::kChoice, page);
  layers.value = -1;
  layers.cells.assign(std::begin(nc::kLayerCell), std::end(nc::kLayerCell));
  layers.enter = nc::kLayerEnter;
  for (int i = 0; i < 7; ++i)
    Controls().Add(nc::kLayerCell[i], i == 1 ? ControlKind::kChoice : ControlKind::kEdit, page);
  At(nc::kLayerCell[1], page).items = {kLayerMetals[0].name, kLayerMetals[1].name, kLayerMetals[2].name};
  for (int id : {nc::kLayerEnter, nc::kAddLayer, nc::kImport, nc::kRemoveLayer, nc::kRemoveAllLayers})
    Controls().Add(id, ControlKind::kButton, page);
}

void CNewPcbPropsDlgForm::LoadPropertiesPage() {
  board_->UpdateLayersForBoardArea();
  const CNewPcbBoardGrp& g = Group();
  mode_ = g.mode;
  shape_ = g.shape;
  inPlane_ = g.inPlaneX;
  through_ = g.through;
  density_ = g.boardDensity;
  heatCapacity_ = g.boardHeatCapacity;
  dielectricK_ = g.baseConductivity;
  dielectric_ = 3;
  for (int row = 0; row < 3; ++row)
    if (kDielectrics[row].conductivity == g.baseConductivity) {
      dielectric_ = row;
      break;
    }
  if (const CProps_SBL* solid = g.GetBoardSolidProps()) {
    emissivity_ = solid->emissivity;
    initialTemperature_ = solid->initialTemperature;
  }
}

void CNewPcbPropsDlgForm::EnablePropertiesPage() {
  const int page = nc::kPropertiesPage;
  const bool entered = At(nc::kMode, page).value == 3;
  for (int id : {nc::kInPlane, nc::kThrough, nc::kInPlaneMaterial}) Enable(id, entered, page);
  // The via set counts in the modes that use vias.
  const int mode = At(nc::kMode, page).value;
  Enable(nc::kVias, mode == 0 || mode == 1, page);
  // The imported vias' mode is offered only to a board that holds some (or already uses it).
  FormControl& modes = At(nc::kMode, page);
  modes.greyed.clear();
  if (mode != 0 && Group().importedVias.empty()) modes.greyed.push_back(0);
  Enable(hsx_controls::kMenuButton, RuleHolds(EnableRule::kHeatTransfer, Physics()), page);
  for (int id : {nc::kDensity, nc::kHeatCapacity}) Enable(id, entered && RuleHolds(EnableRule::kTransientHeat, Physics()), page);
  Enable(nc::kDielectric, !entered, page);
  Enable(nc::kDielectricK, !entered && At(nc::kDielectric, page).value == 3, page);
  for (int id : {nc::kLayers, nc::kLayerEnter, nc::kAddLayer, nc::kRemoveLayer, nc::kRemoveAllLayers}) Enable(id, !entered, page);
  for (int id : nc::kLayerCell) Enable(id, !entered, page);
  // A cylindrical board takes no drawn layers; a program without the import dialog offers none.
  Enable(nc::kImport, At(nc::kShape, page).value != 1 && LayerImportDialog(Host()) != nullptr, page);
  // An odd stored shape keeps both choices off.
  Enable(nc::kShape, shape_ != 2, page);
}

void CNewPcbPropsDlgForm::Recompute() {
  if (At(nc::kMode, nc::kPropertiesPage).value == 3) return;
  const int row = At(nc::kDielectric, nc::kPropertiesPage).value;
  double typed = dielectricK_;
  if (row == 3) {
    double shown = 0;
    if (new_pcb_layers_page::Number(At(nc::kDielectricK, nc::kPropertiesPage).text, shown))
      typed = Host().units->ToSICurrent(u::kThermalConductivity, shown, false);
  }
  const DielectricPreset& d = kDielectrics[row >= 0 && row < 4 ? row : 0];
  const double base[3] = {row == 3 ? typed : d.conductivity, d.density, d.heatCapacity};
  Group().SetBaseMaterial(base);  // recomputes the board from its layers
  board_->UpdateThermalVias(nullptr);
  const CNewPcbBoardGrp& g = Group();
  inPlane_ = g.inPlaneX;
  through_ = g.through;
  density_ = g.boardDensity;
  heatCapacity_ = g.boardHeatCapacity;
  for (auto [id, value, category] : {std::tuple{nc::kInPlane, inPlane_, u::kThermalConductivity},
                                     std::tuple{nc::kThrough, through_, u::kThermalConductivity},
                                     std::tuple{nc::kDensity, density_, u::kDensity},
                                     std::tuple{nc::kHeatCapacity, heatCapacity_, u::kHeatCapacity}})
    At(id, nc::kPropertiesPage).text = common::FormatDouble(Host().units->FromSICurrent(category, value, false));
}

void CNewPcbPropsDlgForm::FillLayerRows() {
  FormControl& rows = At(nc::kLayers, nc::kPropertiesPage);
  const int keep = rows.value;
  rows.items.clear();
  for (std::int32_t i = 0; i < board_->GetLayerCount(); ++i) {
    const CNewPcbLayer& l = *board_->GetLayer(i);
    namespace lp = new_pcb_layers_page;
    rows.items.push_back(l.name + " | " + kLayerMetals[lp::MetalRow(l.metalConductivity)].name + " | " +
                         lp::Cell(Host().units->FromSICurrent(u::kThermalConductivity, l.metalConductivity, false)) +
                         " | " + lp::Cell(Host().units->FromSICurrent(u::kLength, l.thickness, false)) + " | " +
                         lp::Cell(Host().units->FromSICurrent(u::kLength, l.position, false)) + " | " + lp::Cell(l.coverage) +
                         " | " + lp::Cell(l.current));
  }
  rows.value = keep >= 0 && keep < static_cast<int>(rows.items.size()) ? keep : -1;
  ShowLayerCells();
}

void CNewPcbPropsDlgForm::ShowLayerCells() {
  const int page = nc::kPropertiesPage;
  const CNewPcbLayer* l = board_->GetLayer(At(nc::kLayers, page).value);
  namespace lp = new_pcb_layers_page;
  const bool entered = At(nc::kMode, page).value == 3;
  for (int id : nc::kLayerCell) {
    At(id, page).text.clear();
    Enable(id, l != nullptr && !entered, page);
  }
  At(nc::kLayerCell[1], page).value = -1;
  if (l == nullptr) return;
  At(nc::kLayerCell[0], page).text = l->name;
  At(nc::kLayerCell[1], page).value = lp::MetalRow(l->metalConductivity);
  At(nc::kLayerCell[2], page).text = lp::Cell(Host().units->FromSICurrent(u::kThermalConductivity, l->metalConductivity, false));
  At(nc::kLayerCell[3], page).text = lp::Cell(Host().units->FromSICurrent(u::kLength, l->thickness, false));
  At(nc::kLayerCell[4], page).text = lp::Cell(Host().units->FromSICurrent(u::kLength, l->position, false));
  At(nc::kLayerCell[5], page).text = lp::Cell(l->coverage);
  At(nc::kLayerCell[6], page).text = lp::Cell(l->current);
  // A traced layer's coverage follows its drawing; a uniform layer carries no current.
  Enable(nc::kLayerCell[5], !entered && l->drawn == 0, page);
  Enable(nc::kLayerCell[6], !entered && l->drawn != 0, page);
}

void CNewPcbPropsDlgForm::EndLayerEdit() {
  const int page = nc::kPropertiesPage;
  CNewPcbLayer* l = board_->GetLayer(At(nc::kLayers, page).value);
  if (l == nullptr) return;
  namespace lp = new_pcb_layers_page;
  l->name = At(nc::kLayerCell[0], page).text;
  const int metal = At(nc::kLayerCell[1], page).value;
  if (metal >= 0 && metal < 3 && metal != lp::MetalRow(l->metalConductivity)) {
    l->metalConductivity = kLayerMetals[metal].conductivity;
    l->metalDensity = kLayerMetals[metal].density;
    l->metalHeatCapacity = kLayerMetals[metal].heatCapacity;
  } else {
    // A cell that is no number, or a conductivity or thickness not above 0 (the board's
    // through-plane conductivity divides by them), leaves the layer's value as it was.
    double v = 0;
    if (lp::Number(At(nc::kLayerCell[2], page).text, v) && v > 0 &&
        lp::Cell(v) != lp::Cell(Host().units->FromSICurrent(u::kThermalConductivity, l->metalConductivity, false)))
      l->metalConductivity = Host().units->ToSICurrent(u::kThermalConductivity, v, false);
  }
  double v = 0;
  if (lp::Number(At(nc::kLayerCell[3], page).text, v) && v > 0 &&
      lp::Cell(v) != lp::Cell(Host().units->FromSICurrent(u::kLength, l->thickness, false)))
    l->thickness = Host().units->ToSICurrent(u::kLength, v, false);
  if (lp::Number(At(nc::kLayerCell[4], page).text, v) &&
      lp::Cell(v) != lp::Cell(Host().units->FromSICurrent(u::kLength, l->position, false))) {
    const double z = Host().units->ToSICurrent(u::kLength, v, false);
    // No layer above the board's top face.
    if (z + l->thickness <= board_->GetBoardThickness()) l->position = z;
  }
  if (l->drawn == 0 && lp::Number(At(nc::kLayerCell[5], page).text, v) && v >= 0 && v <= 100 &&
      lp::Cell(v) != lp::Cell(l->coverage))
    l->coverage = v;
  if (l->drawn != 0 && lp::Number(At(nc::kLayerCell[6], page).text, v)) l->current = v;
  Recompute();
  FillLayerRows();
}

PressOutcome CNewPcbPropsDlgForm::OnLayersButton(int id) {
  FormControl& rows = At(nc::kLayers, nc::kPropertiesPage);
  switch (id) {
    case nc::kLayerEnter: EndLayerEdit(); break;
    case nc::kAddLayer:
      board_->AddLayer(nullptr);
      rows.value = board_->GetLayerCount() - 1;
      Recompute();
      FillLayerRows();
      break;
    case nc::kImport:
      return PressOutcome::Opens(LayerImportDialog(Host())(Host(), [this](const ILayerImportSource& source) {
        std::string refused;
        if (ApplyLayerImport(*board_, source, *Host().units, &refused) == 0) {
          if (!refused.empty() && Host().prompt != nullptr)
            common::ShowErrorMessage(
                *Host().prompt,
                common::FormatMessage(kMsgImportRefused, new_pcb_layers_page::kDrawingLayers + refused));
          return;
        }
        At(nc::kLayers, nc::kPropertiesPage).value = board_->GetLayerCount() - 1;
        Recompute();
        FillLayerRows();
      }));
    case nc::kRemoveLayer:
      if (rows.value < 0) break;
      board_->DeleteLayer(rows.value);
      rows.value = -1;
      Recompute();
      FillLayerRows();
      break;
    case nc::kRemoveAllLayers:
      if (board_->GetLayerCount() == 0 || Host().prompt == nullptr ||
          !common::AskYesNo(*Host().prompt, "Are you sure you want to delete all Items?"))
        break;
      board_->DeleteAllLayers();
      rows.value = -1;
      Recompute();
      FillLayerRows();
      break;
    default: return PressOutcome::Unknown();
  }
  return PressOutcome::Done(false);
}

PressOutcome CNewPcbPropsDlgForm::PickInPlaneMaterial() {
  // The typed values are what the selection compares with; a refused one opens nothing.
  if (Check refused = Save()) return PressOutcome::Refused(*refused);
  if (Check r = ValidateNotBelow(inPlane_, 0, Limit(u::kThermalConductivity, nc::kInPlane))) return PressOutcome::Refused(*r);
  if (Host().materials == nullptr) return PressOutcome::Done(false);
  CMaterialSolid solid;
  solid.Init({}, inPlane_, inPlane_, inPlane_, density_, heatCapacity_, kSolidOthers);
  CMaterialSurface surface;
  surface.Init({}, emissivity_, 0);
  constexpr std::uint32_t kCompared = 1 | 2 | 4 | 32;
  const std::optional<MaterialChoice> choice =
      Host().materials->SelectMaterial({&solid, &surface, kCompared, true, {&CMaterialSolid::kClass}});
  if (!choice) return PressOutcome::Done(false);
  double v = 0;
  if (const CMaterialObj* m = choice->material) {
    if (m->GetParamDouble(kMatConductivityX, v, nullptr)) inPlane_ = v;
    if (m->GetParamDouble(kMatDensity, v, nullptr)) density_ = v;
    if (m->GetParamDouble(kMatHeatCapacity, v, nullptr)) heatCapacity_ = v;
  }
  if (const CMaterialObj* s = choice->surface)
    if (s->GetParamDouble(kMatEmissivity, v, nullptr)) emissivity_ = v;
  Load();
  return PressOutcome::Done(false);
}

namespace new_pcb_layers_page {
// The thermal via dialog over the board's via set: its OK recomputes the board (the vias'
// values replace the layers' in mode 1).
class CBoardViasForm : public CPropDlgTHVForm {
 public:
  CBoardViasForm(FormHost host, CProps_THV& via, CCompObj* comp, int imported, std::function<void()> stored)
      : CPropDlgTHVForm(std::move(host), via, comp, imported), stored_(std::move(stored)) {}

 protected:
  void StoreProperties() override {
    CPropDlgTHVForm::StoreProperties();
    stored_();
  }

 private:
  std::function<void()> stored_;
};
}  // namespace new_pcb_layers_page

PressOutcome CNewPcbPropsDlgForm::OpenViasProperties() {
  CNewPcbBoardGrp& g = Group();
  if (!g.viaProps) return PressOutcome::Done(false);
  CCompObj* block = g.GetChildCount() > 0 && g.GetChildAt(0) != nullptr ? g.GetChildAt(0)->AsCompObj() : nullptr;
  const int imported = At(nc::kMode, nc::kPropertiesPage).value == 0 ? g.GetViaCount() : -1;
  FormHost host = Host();
  return PressOutcome::Opens(std::make_shared<new_pcb_layers_page::CBoardViasForm>(
      std::move(host), *g.viaProps, block, imported, [this] {
        Recompute();
        FillLayerRows();
      }));
}

Check CNewPcbPropsDlgForm::CheckPropertiesPage() const {
  if (mode_ == 0) return std::nullopt;
  if (Check r = ValidateNotBelow(inPlane_, 0, Limit(u::kThermalConductivity, nc::kInPlane))) return r;
  if (Check r = ValidateNotBelow(through_, 0, Limit(u::kThermalConductivity, nc::kThrough))) return r;
  if (Check r = ValidateInOpenRange(emissivity_, 0, 1, Limit(-1, nc::kEmissivity))) return r;
  if (dielectric_ == 3)
    if (Check r = ValidateAbove(dielectricK_, 0, Limit(u::kThermalConductivity, nc::kDielectricK))) return r;
  if (RuleHolds(EnableRule::kTransientHeat, Physics())) {
    if (Check r = ValidateNotBelow(initialTemperature_, 0, Limit(u::kTemperature, nc::kInitialTemperature))) return r;
    if (Check r = ValidateNotBelow(density_, 0, Limit(u::kDensity, nc::kDensity))) return r;
    if (Check r = ValidateNotBelow(heatCapacity_, 0, Limit(u::kHeatCapacity, nc::kHeatCapacity))) return r;
  }
  return std::nullopt;
}

void CNewPcbPropsDlgForm::StorePropertiesPage() {
  CNewPcbBoardGrp& g = Group();
  if (mode_ == 3) {
    g.SetBoardConductivity(inPlane_, through_, density_, heatCapacity_);
    // The group's laminate is what the board's cells and the next opening read: the typed
    // density and heat capacity go there too, not into the block alone.
    g.boardDensity = density_;
    g.boardHeatCapacity = heatCapacity_;
  } else {
    const DielectricPreset& d = kDielectrics[dielectric_ >= 0 && dielectric_ < 4 ? dielectric_ : 0];
    const double base[3] = {dielectric_ == 3 ? dielectricK_ : d.conductivity, d.density, d.heatCapacity};
    g.SetBaseMaterial(base);
  }
  g.mode = mode_;
  if (CProps_SBL* solid = g.GetBoardSolidProps()) {
    if (solid->heatSource) StorePower(*solid->heatSource);
    solid->emissivity = emissivity_;
    solid->initialTemperature = initialTemperature_;
  }
  g.SetBoardType(shape_);
  if (mode_ != 3) board_->RecomputeBoard();
}

}  // namespace modeller
