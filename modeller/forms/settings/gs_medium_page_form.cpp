#include "modeller/forms/settings/gs_medium_page_form.hpp"

#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/document/settings/global_settings.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/tree/piece_linear_func.hpp"

namespace modeller {

namespace {
namespace mc = medium_controls;
constexpr int kDensityCategory = 4, kHeatCapacityCategory = 5, kMolecularMass = 12, kTemperature = 19,
              kThermalConductivity = 20, kViscosityDynamic = 26;
constexpr int kGasControls[] = {mc::kHumidity, mc::kMolarMass, mc::kMonatomic, mc::kCollisionDiameter, mc::kCharEnergy};

struct LiquidRow {
  int edit, table, category;
  const char* title;
  const char* symbol;
};
// In the exchange's order; the checks go viscosity, density, conductivity.
constexpr LiquidRow kLiquidRows[3] = {
    {mc::kViscosity, mc::kViscosityTable, kViscosityDynamic, "Temperature Dependent Dynamic Viscosity", "mu"},
    {mc::kConductivity, mc::kConductivityTable, kThermalConductivity, "Temperature Dependent Thermal Conductivity", "k"},
    {mc::kDensity, mc::kDensityTable, kDensityCategory, "Temperature Dependent Density", "rho"},
};
constexpr std::size_t kCheckOrder[3] = {0, 2, 1};

int TablePointCheck(double argument, double value) {
  if (argument < 0) return form_messages::kTableArgumentNegative;
  if (value <= 0) return form_messages::kTableValueNotPositive;
  return 0;
}
}  // namespace

CGSMediumPageForm::CGSMediumPageForm(CKelviaDoc& doc, bool& vacuum,
                                     std::function<void(CSettingsSheetForm&, bool)> enableFlow)
    : CGSMediumPageForm(doc, *doc.GetGlobalSettings(), vacuum, std::move(enableFlow)) {}

CGSMediumPageForm::CGSMediumPageForm(CKelviaDoc& doc, const CGlobalSettings& s, bool& vacuum,
                                     std::function<void(CSettingsSheetForm&, bool)> enableFlow)
    : CSettingsPageForm("Fluid"),
      doc_(doc),
      vacuum_(vacuum),
      enableFlow_(std::move(enableFlow)),
      // A stored medium outside the four shows gas.
      medium_(s.nMediumType >= kMediumGas && s.nMediumType <= kMediumVacuum ? s.nMediumType : kMediumGas),
      monatomic_(s.Gas_bMonoatomic != 0 ? 1 : 0),
      molarMass_(s.Gas_fMolecularMass),
      gasCp_(s.Gas_fHeatCapacity),
      collisionDiameter_(s.Gas_fCollisionDiam),
      charEnergy_(s.Gas_fCharEnergyK),
      humidity_(s.Gas_fRelHumidity),
      liquidCp_(s.Liq_fHeatCapacity),
      liquid_{s.depLiq_fDynViscosity, s.depLiq_fConductiity, s.depLiq_fDensity} {}

void CGSMediumPageForm::AddControls(CSettingsSheetForm& sheet, int page) {
  sheet.AddChoiceBox(mc::kMedium, page, {"Gas", "Liquid", "Water", "Vacuum"});
  sheet.AddEdit(mc::kHumidity, page);
  sheet.AddEdit(mc::kMolarMass, page);
  sheet.AddEdit(mc::kHeatCapacity, page);
  sheet.AddCheckBox(mc::kMonatomic, page);
  sheet.AddEdit(mc::kCollisionDiameter, page);
  sheet.AddButtonOn(mc::kMaterials, page);
  sheet.AddEdit(mc::kCharEnergy, page);
  for (const LiquidRow& row : kLiquidRows) {
    sheet.AddEdit(row.edit, page);
    sheet.AddCheckBox(row.table, page);
  }
}

void CGSMediumPageForm::ShowLiquidValue(CSettingsSheetForm& sheet, std::size_t index) {
  const LiquidRow& row = kLiquidRows[index];
  const CDependentPropImpl& v = liquid_[index];
  sheet.ShowValue(row.edit, row.category, v.GetIndependentValue());
  sheet.At(row.table).value = v.IsDependent() ? 1 : 0;
}

void CGSMediumPageForm::Showing(CSettingsSheetForm& sheet) {
  const bool gas = medium_ == kMediumGas, liquid = medium_ == kMediumLiquid;
  for (int id : kGasControls) sheet.SetShown(id, gas);
  for (std::size_t i = 0; i < 3; ++i) {
    sheet.SetShown(kLiquidRows[i].edit, liquid);
    sheet.SetShown(kLiquidRows[i].table, liquid);
    // A table stands for the value: its constant is not typed then.
    sheet.SetEnabled(kLiquidRows[i].edit, !liquid_[i].IsDependent());
  }
  sheet.SetShown(mc::kHeatCapacity, gas || liquid);
  if (gas || liquid) {
    shownCp_ = medium_;
    sheet.ShowValue(mc::kHeatCapacity, kHeatCapacityCategory, ShownHeatCapacity());
  }
  if (enableFlow_) enableFlow_(sheet, medium_ != kMediumVacuum);
}

void CGSMediumPageForm::Load(CSettingsSheetForm& sheet) {
  sheet.At(mc::kMedium).value = medium_;
  sheet.ShowValue(mc::kHumidity, -1, humidity_);
  sheet.ShowValue(mc::kMolarMass, kMolecularMass, molarMass_);
  sheet.At(mc::kMonatomic).value = monatomic_;
  sheet.ShowValue(mc::kCollisionDiameter, -1, collisionDiameter_);
  sheet.ShowValue(mc::kCharEnergy, -1, charEnergy_);
  for (std::size_t i = 0; i < 3; ++i) ShowLiquidValue(sheet, i);
  Showing(sheet);
}

Check CGSMediumPageForm::Exchange(CSettingsSheetForm& sheet) {
  double sigma = 0, energy = 0, humidity = 0, molar = 0, cp = 0, liquid[3] = {0, 0, 0};
  if (Check r = sheet.ReadValue(mc::kCollisionDiameter, -1, sigma)) return r;
  if (Check r = sheet.ReadValue(mc::kCharEnergy, -1, energy)) return r;
  if (Check r = sheet.ReadValue(mc::kHumidity, -1, humidity)) return r;
  if (Check r = sheet.ReadValue(mc::kMolarMass, kMolecularMass, molar)) return r;
  if (Check r = sheet.ReadValue(mc::kHeatCapacity, kHeatCapacityCategory, cp)) return r;
  for (std::size_t i = 0; i < 3; ++i)
    if (Check r = sheet.ReadValue(kLiquidRows[i].edit, kLiquidRows[i].category, liquid[i])) return r;
  const double gas_cp = shownCp_ == kMediumGas ? cp : gasCp_, liquid_cp = shownCp_ == kMediumLiquid ? cp : liquidCp_;
  // The gas's checks, then the liquid's: both pass whichever medium is chosen.
  if (Check r = ValidateAbove(molar, 0.0, sheet.LimitOf(kMolecularMass, mc::kMolarMass))) return r;
  if (Check r = ValidateAbove(gas_cp, 0.0, sheet.LimitOf(kHeatCapacityCategory, mc::kHeatCapacity))) return r;
  if (Check r = ValidateAbove(energy, 0.0, sheet.LimitOf(-1, mc::kCharEnergy))) return r;
  if (Check r = ValidateAbove(sigma, 0.0, sheet.LimitOf(-1, mc::kCollisionDiameter))) return r;
  if (Check r = ValidateInRange(humidity, 0.0, 100.0, sheet.LimitOf(-1, mc::kHumidity))) return r;
  if (Check r = ValidateAbove(liquid_cp, 0.0, sheet.LimitOf(kHeatCapacityCategory, mc::kHeatCapacity))) return r;
  for (std::size_t i : kCheckOrder)
    if (!liquid_[i].IsDependent() && !(liquid[i] > 0.0))
      return WarnAndFocus(form_messages::kGreaterThanZero, kLiquidRows[i].edit);
  medium_ = sheet.At(mc::kMedium).value;
  monatomic_ = sheet.At(mc::kMonatomic).value != 0 ? 1 : 0;
  collisionDiameter_ = sigma;
  charEnergy_ = energy;
  humidity_ = humidity;
  molarMass_ = molar;
  gasCp_ = gas_cp;
  liquidCp_ = liquid_cp;
  for (std::size_t i = 0; i < 3; ++i) liquid_[i].SetIndependentValue(liquid[i]);
  return std::nullopt;
}

void CGSMediumPageForm::Store(CSettingsSheetForm&) {
  CGlobalSettings& s = *doc_.GetGlobalSettings();
  s.nMediumType = medium_;
  vacuum_ = medium_ == kMediumVacuum;
  if (vacuum_) s.bEnableFlow = 0;
  s.Gas_fMolecularMass = molarMass_;
  s.Gas_fHeatCapacity = gasCp_;
  s.Gas_bMonoatomic = monatomic_;
  s.Gas_fCollisionDiam = collisionDiameter_;
  s.Gas_fCharEnergyK = charEnergy_;
  s.Gas_fRelHumidity = humidity_;
  s.Liq_fHeatCapacity = liquidCp_;
  s.depLiq_fDynViscosity.Assign(liquid_[0]);
  s.depLiq_fConductiity.Assign(liquid_[1]);
  s.depLiq_fDensity.Assign(liquid_[2]);
}

PressOutcome CGSMediumPageForm::OnControl(CSettingsSheetForm& sheet, const ControlEvent& event) {
  const int id = event.id;
  if (event.TableChanged()) {
    for (std::size_t i = 0; i < 3; ++i)
      if (kLiquidRows[i].edit == id) ShowLiquidValue(sheet, i);
    Showing(sheet);
    return std::nullopt;
  }
  if (id == mc::kMedium) {
    // The heat capacity typed stays with the medium it was typed for.
    double cp = 0;
    if (sheet.PeekValue(mc::kHeatCapacity, kHeatCapacityCategory, cp)) ShownHeatCapacity() = cp;
    medium_ = sheet.At(id).value;
    Showing(sheet);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    if (kLiquidRows[i].table != id) continue;
    // A table is made in the table dialog; without one the value stays constant.
    if (!liquid_[i].SetDependent(sheet.At(id).value != 0)) sheet.At(id).value = 0;
    ShowLiquidValue(sheet, i);
    Showing(sheet);
    return std::nullopt;
  }
  if (id != mc::kMaterials) return PressOutcome::Unknown();
  if (Check r = Exchange(sheet)) return PressOutcome::Refused(*r);
  IMaterialSelector* selector = sheet.Sheet().materials;
  const bool gas = medium_ == kMediumGas;
  if (selector == nullptr || (!gas && medium_ != kMediumLiquid)) return PressOutcome::Done(false);
  // The page's values as a material, so the selection starts at the closest library entry.
  CMaterialGas asGas;
  asGas.Init("", molarMass_, gasCp_, monatomic_, collisionDiameter_, charEnergy_);
  CMaterialLiquid asLiquid;
  asLiquid.Init("", liquid_[1].GetIndependentValue(), liquid_[2].GetIndependentValue(), liquidCp_, 0, 0);
  SelectMaterialRequest request;
  request.material = gas ? static_cast<const CMaterialObj*>(&asGas) : &asLiquid;
  request.compare = gas ? 31 : 7;
  request.accepted = {gas ? &CMaterialGas::kClass : &CMaterialLiquid::kClass};
  std::optional<MaterialChoice> chosen = selector->SelectMaterial(request);
  if (!chosen || chosen->material == nullptr) return PressOutcome::Done(false);
  if (gas) TakeGas(*chosen->material);
  else TakeLiquid(*chosen->material);
  Load(sheet);
  return PressOutcome::Done(false);
}

std::optional<ValueTable> CGSMediumPageForm::TableOf(int id) {
  for (std::size_t i = 0; i < 3; ++i) {
    const LiquidRow& row = kLiquidRows[i];
    if (row.edit != id) continue;
    ValueTable table;
    table.value = &liquid_[i];
    table.title = row.title;
    table.argument = {"T", kTemperature};
    table.result = {row.symbol, row.category};
    table.check = TablePointCheck;
    return table;
  }
  return std::nullopt;
}

void CGSMediumPageForm::TakeGas(const CMaterialObj& m) {
  // As stored, no unit conversion; a value the material lacks keeps the page's.
  (void)m.GetParamDouble(kMatMolecularMass, molarMass_, nullptr);
  (void)m.GetParamDouble(kMatHeatCapacity, gasCp_, nullptr);
  (void)m.GetParamDouble(kMatCollisionDiameter, collisionDiameter_, nullptr);
  (void)m.GetParamDouble(kMatCharacteristicEnergy, charEnergy_, nullptr);
  std::int32_t monatomic = 0;
  if (m.GetParamBool(kMatMonatomic, monatomic)) monatomic_ = monatomic != 0 ? 1 : 0;
}

void CGSMediumPageForm::TakeLiquid(const CMaterialObj& m) {
  double k = 0, rho = 0, mu = 0, beta = 0;
  (void)m.GetParamDouble(kMatHeatCapacity, liquidCp_, nullptr);
  if (m.GetParamDouble(kMatConductivity, k, nullptr)) liquid_[1].SetValue(k);
  if (m.GetParamDouble(kMatDynamicViscosity, mu, nullptr)) liquid_[0].SetValue(mu);
  if (!m.GetParamDouble(kMatDensity, rho, nullptr)) return;
  if (!m.GetParamDouble(kMatExpansion, beta, nullptr)) {
    liquid_[2].SetValue(rho);
    return;
  }
  // The density falls with the expansion coefficient from 20 °C to 100 °C.
  auto* table = new CPieceLinearFunc;
  table->Add(293.15, rho);
  table->Add(373.15, rho / (1 + 80 * beta));
  liquid_[2].SetIndependentValue(rho);
  liquid_[2].SetDependenceFunc(table);
}

}  // namespace modeller
