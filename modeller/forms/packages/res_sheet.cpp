// The resistor model's sheet: the package's size and its three junction resistances (with the
// Rjb estimate), and its power, temperatures, density, heat capacity and emissivity.
#include "modeller/forms/packages/package_sheets.hpp"

#include "modeller/command-ids/command_ids.hpp"
#include "modeller/forms/packages/fields_page.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/forms/packages/rjb_calculator_form.hpp"
#include "modeller/forms/props/prop_dlg_hsx_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/heat_source.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/objects/packages/resistor_layout.hpp"

namespace modeller {

namespace res_sheet {

using L = CChipObjLayout_RES;
namespace r = res_model_controls;
namespace u = unit_categories;

CProps_RES& Set(CChipObjLayout& b) { return static_cast<CProps_RES&>(*static_cast<L&>(b).resistorProps); }
const CProps_RES& Set(const CChipObjLayout& b) { return static_cast<const CProps_RES&>(*static_cast<const L&>(b).resistorProps); }
const CProps_RES* SetOf(const CChipObjLayout& layout) {
  const auto* res = dynamic_cast<const L*>(&layout);
  return res != nullptr ? dynamic_cast<const CProps_RES*>(res->resistorProps.get()) : nullptr;  // the package's resistor
}
// The layout's resistor set, made on its first store.
CProps_RES* StoredSet(CChipObjLayout& layout) {
  auto* res = dynamic_cast<L*>(&layout);
  if (res == nullptr) return nullptr;
  // The package's resistor.
  if (dynamic_cast<CProps_RES*>(res->resistorProps.get()) == nullptr) res->resistorProps.reset(new CProps_RES);
  return static_cast<CProps_RES*>(res->resistorProps.get());
}

struct ValueRow {
  int control;
  const char* caption;
  int category;
  double CChipObjLayout::*size;  // a size of the layout, or
  double CProps_RES::*value;     // a value of its resistor set
};

double& ValueOf(CChipObjLayout& b, const ValueRow& row) { return row.size != nullptr ? b.*row.size : Set(b).*row.value; }
double ValueOf(const CChipObjLayout& b, const ValueRow& row) {
  return row.size != nullptr ? b.*row.size : Set(b).*row.value;
}

// A page of values of the layout and its set.
class CResValuesPage : public CChipEditPage {
 public:
  CResValuesPage(std::string title, std::vector<ValueRow> rows, std::vector<int> buttons)
      : CChipEditPage(std::move(title)), rows_(std::move(rows)), buttons_(std::move(buttons)) {}

  void AddControls(FormControls& controls, int panel) const override {
    for (const ValueRow& row : rows_) controls.Add(row.control, ControlKind::kEdit, panel);
    for (int id : buttons_) controls.Add(id, ControlKind::kButton, panel);
  }
  std::vector<PageLine> Lines() const override {
    std::vector<PageLine> lines;
    for (const ValueRow& row : rows_) lines.push_back({row.control, row.caption, row.category});
    return lines;
  }
  void Show(const CChipObjLayout& b, const PageContext& page) const override {
    for (const ValueRow& row : rows_) {
      page.At(row.control).text = ShowPageValue(page.units, row.category, ValueOf(b, row));
      page.At(row.control).enabled = !page.readOnly;
    }
    for (int id : buttons_) page.At(id).enabled = !page.readOnly;
  }
  Check Read(CChipObjLayout& b, const PageContext& page) const override {
    for (const ValueRow& row : rows_)
      if (Check refused = ReadPageValue(page.units, row.category, page.At(row.control), ValueOf(b, row))) return refused;
    return std::nullopt;
  }
  void Load(CChipObjLayout& b, const CChipObjLayout& layout) const override {
    const CProps_RES* set = SetOf(layout);
    if (dynamic_cast<const L*>(&layout) == nullptr) return;
    for (const ValueRow& row : rows_) {
      if (row.size != nullptr) b.*row.size = layout.*row.size;
      else if (set != nullptr) Set(b).*row.value = set->*row.value;
    }
  }
  bool Store(const CChipObjLayout& b, CChipObjLayout& layout) const override {
    CProps_RES* set = StoredSet(layout);
    if (set == nullptr) return false;
    for (const ValueRow& row : rows_) {
      if (row.size != nullptr) layout.*row.size = b.*row.size;
      else set->*row.value = Set(b).*row.value;
    }
    return true;
  }

 protected:
  const std::vector<ValueRow>& Rows() const { return rows_; }

 private:
  std::vector<ValueRow> rows_;
  std::vector<int> buttons_;
};

class CResPackagePage : public CResValuesPage {
 public:
  CResPackagePage()
      : CResValuesPage("Package",
                       {{r::kWidth, "Width (%s)", u::kLength, &CChipObjLayout::sizeX, nullptr},
                        {r::kLength, "Length (%s)", u::kLength, &CChipObjLayout::sizeY, nullptr},
                        {r::kThickness, "Thickness (%s)", u::kLength, &CChipObjLayout::sizeZ, nullptr},
                        {r::kRjb, "R junction-board (%s)", u::kThermalResistance, nullptr, &CProps_RES::rJunctionBoard},
                        {r::kRjc, "R junction-case (%s)", u::kThermalResistance, nullptr, &CProps_RES::rJunctionCase},
                        {r::kRjs, "R junction-side (%s)", u::kThermalResistance, nullptr, &CProps_RES::rJunctionSide}},
                       {r::kEstimate}) {}

  std::vector<PageLine> Lines() const override {
    std::vector<PageLine> lines = CResValuesPage::Lines();
    lines.insert(lines.begin() + 4, {r::kEstimate, "Estimate Rjb"});
    return lines;
  }

  Check Validate(const CChipObjLayout& b, const common::CUnitsTable* units) const override {
    const CProps_RES& set = Set(b);
    for (const auto& [value, control] :
         {std::pair{set.rJunctionCase, r::kRjc}, {set.rJunctionBoard, r::kRjb}, {set.rJunctionSide, r::kRjs}})
      if (Check refused = ValidateNotBelow(value, 0, {units, u::kThermalResistance, control})) return refused;
    return std::nullopt;
  }

  PressOutcome OnButton(CChipObjLayout& b, const PageContext&, int id, const PageActions& actions) const override {
    if (id != r::kEstimate) return PressOutcome::Unknown();
    CProps_RES* set = &Set(b);
    auto reload = actions.reload;
    // OK with an estimate fills R junction-board; Cancel leaves the page as it was.
    return PressOutcome::Opens(std::make_shared<CRjbCalculatorForm>(actions.host, [set, reload](double rjb) {
      set->rJunctionBoard = rjb;
      if (reload) reload();
    }));
  }
};

class CResPropertiesPage : public CResValuesPage {
 public:
  CResPropertiesPage()
      : CResValuesPage("Properties",
                       {{r::kInitialTemperature, "Initial Temperature (%s)", u::kTemperature, nullptr, &CProps_RES::initialTemperature},
                        {r::kMaxTemperature, "Max Temperature (%s)", u::kTemperature, nullptr, &CProps_RES::maxTemperature},
                        {r::kDensity, "Density (%s)", u::kDensity, nullptr, &CProps_RES::density},
                        {r::kHeatCapacity, "Heat Capacity (%s)", u::kHeatCapacity, nullptr, &CProps_RES::heatCapacity},
                        {r::kEmissivity, "Emissivity", -1, nullptr, &CProps_RES::emissivity}},
                       {r::kPowerMenu, r::kEditJoule}) {}

  void AddControls(FormControls& controls, int panel) const override {
    CResValuesPage::AddControls(controls, panel);
    controls.Add(r::kPower, ControlKind::kEdit, panel);
    controls.Add(r::kDependence, ControlKind::kCheck, panel);
    controls.Add(r::kJoule, ControlKind::kCheck, panel);
  }

  std::vector<PageLine> Lines() const override {
    std::vector<PageLine> lines{{r::kPower, "Power (%s)", u::kPower}, {r::kPowerMenu, "Power Type"},
                                {r::kDependence, "T Curve"}, {r::kJoule, "Constant"}, {r::kEditJoule, "Edit..."}};
    for (const PageLine& line : CResValuesPage::Lines()) lines.push_back(line);
    return lines;
  }

  void Show(const CChipObjLayout& b, const PageContext& page) const override {
    CResValuesPage::Show(b, page);
    const CProps_HSx& power = *Set(b).heatSource;
    const std::int32_t kind = power.powerMode;
    const bool open = !page.readOnly;
    const bool heat = page.library || page.physics.heatTransfer;
    const bool transient = page.library || page.physics.transient;
    const bool radiation = page.library || (page.physics.heatTransfer && page.physics.radiation);
    page.At(r::kPowerMenu).enabled = open && heat;
    for (int id : {r::kInitialTemperature, r::kDensity, r::kHeatCapacity}) page.At(id).enabled = open && heat && transient;
    page.At(r::kEmissivity).enabled = open && radiation;
    FormControl& edit = page.At(r::kPower);
    FormControl& dependence = page.At(r::kDependence);
    FormControl& joule = page.At(r::kJoule);
    FormControl& edit_joule = page.At(r::kEditJoule);
    const bool table = IsTable(power, kind);
    edit.text = ShowPageValue(page.units, u::kPower, Shown(power).GetIndependentValue());
    edit.shown = kind != CProps_HSx::kJoule;
    edit.enabled = open && !table;
    edit_joule.shown = kind == CProps_HSx::kJoule;
    dependence.shown = kind == CProps_HSx::kTemperature || kind == CProps_HSx::kTime;
    dependence.value = table ? 1 : 0;
    dependence.text = kind == CProps_HSx::kTime ? "Transient" : "T Curve";
    dependence.enabled = open;
    joule.shown = !dependence.shown;
    joule.text = kind == CProps_HSx::kJoule ? "Joule" : "Constant";
    joule.value = 1;
    joule.enabled = open && kind == CProps_HSx::kJoule;
  }

  Check Read(CChipObjLayout& b, const PageContext& page) const override {
    CProps_HSx& power = *Set(b).heatSource;
    if (power.powerMode != CProps_HSx::kJoule) {
      double typed = 0;
      if (Check refused = ReadPageValue(page.units, u::kPower, page.At(r::kPower), typed)) return refused;
      Shown(power).SetIndependentValue(typed);
    }
    return CResValuesPage::Read(b, page);
  }

  Check Validate(const CChipObjLayout& b, const common::CUnitsTable* units) const override {
    const CProps_RES& set = Set(b);
    if (Check refused = ValidateNotBelow(set.initialTemperature, 0, {units, u::kTemperature, r::kInitialTemperature}))
      return refused;
    if (Check refused = ValidateNotBelow(set.maxTemperature, 0, {units, u::kTemperature, r::kMaxTemperature}))
      return refused;
    return ValidateInOpenRange(set.emissivity, 0, 1, {units, -1, r::kEmissivity});
  }

  void Load(CChipObjLayout& b, const CChipObjLayout& layout) const override {
    CResValuesPage::Load(b, layout);
    if (const CProps_RES* set = SetOf(layout); set != nullptr && set->heatSource) {
      Set(b).heatSource->CopyFrom(*set->heatSource);
      Set(b).solarAbsorptivity = set->solarAbsorptivity;
    }
    pending_ = -1;
  }

  bool Store(const CChipObjLayout& b, CChipObjLayout& layout) const override {
    if (!CResValuesPage::Store(b, layout)) return false;
    CProps_HSx& power = *Set(const_cast<CChipObjLayout&>(b)).heatSource;
    // The two powers keep one constant: the transient one's while the power follows time.
    if (power.powerMode == CProps_HSx::kTime) power.tempPower.SetIndependentValue(power.timePower.GetIndependentValue());
    else power.timePower.SetIndependentValue(power.tempPower.GetIndependentValue());
    CProps_RES& set = *StoredSet(layout);
    if (!set.heatSource) set.heatSource.reset(new CProps_HS3);
    set.heatSource->CopyFrom(power);
    set.solarAbsorptivity = Set(b).solarAbsorptivity;  // a chosen surface's, not shown here
    return true;
  }

  // "Material...": the page's values are the template; a chosen solid gives density and heat
  // capacity, a chosen surface emissivity and solar absorptivity.
  PressOutcome RunMaterialCommand(CChipObjLayout& b, const PageContext& page, const PageActions& actions) const override {
    if (Check refused = Read(b, page)) return PressOutcome::Refused(*refused);
    if (Check refused = Validate(b, page.units)) return PressOutcome::Refused(*refused);
    IMaterialSelector* materials = actions.host.materials;
    if (materials == nullptr) return PressOutcome::Done(false);
    CProps_RES& set = Set(b);
    CMaterialSolid solid;
    solid.Init({}, 1, 1, 1, set.density, set.heatCapacity, kSolidOthers);
    CMaterialSurface surface;
    surface.Init({}, set.emissivity, set.solarAbsorptivity);
    constexpr std::uint32_t kCompared = 8 | 16 | 32 | 64;  // density, heat capacity, the surface's two
    const std::optional<MaterialChoice> choice =
        materials->SelectMaterial({&solid, &surface, kCompared, true, {&CMaterialSolid::kClass}});
    if (!choice) return PressOutcome::Done(false);
    double v = 0;
    if (const CMaterialObj* m = choice->material) {
      if (m->GetParamDouble(kMatDensity, v, nullptr)) set.density = v;
      if (m->GetParamDouble(kMatHeatCapacity, v, nullptr)) set.heatCapacity = v;
    }
    choice->TakeFinish(set.emissivity, set.solarAbsorptivity);
    return PressOutcome::Done(false);
  }

  void OnControl(CChipObjLayout& b, const PageContext& page, int id) const override {
    CProps_HSx& power = *Set(b).heatSource;
    if (id != r::kJoule && id != r::kDependence) return;
    // Unchecking "Joule" or the dependence box makes the power constant; a table is made in
    // the table dialog, not by the box.
    if (page.At(id).value == 0) {
      if (id == r::kDependence && power.powerMode != CProps_HSx::kJoule) Shown(power).SetFunction(nullptr);
      power.powerMode = CProps_HSx::kConstant;
    }
    Show(b, page);
  }

  PressOutcome OnButton(CChipObjLayout& b, const PageContext& page, int id, const PageActions& actions) const override {
    if (id == r::kEstimate) return PressOutcome::Unknown();
    CProps_HSx& power = *Set(b).heatSource;
    if (id == r::kEditJoule) {
      if (power.powerMode != CProps_HSx::kJoule) return PressOutcome::Unknown();
      FormHost host = actions.host;
      host.doc = nullptr;
      return PressOutcome::Opens(std::make_shared<CPropDlgJouleForm>(host, power));
    }
    if (id != r::kPowerMenu) return PressOutcome::Unknown();
    const bool transient = page.library || page.physics.transient;
    const int chosen = actions.host.selectPowerType ? actions.host.selectPowerType(power.powerMode, transient) : 0;
    struct Item {
      int command;
      std::int32_t kind;
    };
    static constexpr Item kItems[] = {{cmd::kPowerConstant, CProps_HSx::kConstant},
                                      {cmd::kPowerCurve, CProps_HSx::kTemperature},
                                      {cmd::kPowerTransient, CProps_HSx::kTime},
                                      {cmd::kPowerJoule, CProps_HSx::kJoule}};
    for (const Item& item : kItems) {
      if (item.command != chosen || item.kind == power.powerMode) continue;
      if (item.kind == CProps_HSx::kTime && !transient) break;  // offered in a transient run only
      const bool wants_table = item.kind == CProps_HSx::kTemperature || item.kind == CProps_HSx::kTime;
      if (wants_table && !IsTable(power, item.kind)) {
        // Without a table yet the power stays constant until the table dialog confirms one.
        pending_ = item.kind;
        power.powerMode = CProps_HSx::kConstant;
        return actions.openTable ? actions.openTable(r::kPower) : PressOutcome::Done(false);
      }
      power.powerMode = item.kind;
      break;
    }
    return PressOutcome::Done(false);
  }

  std::optional<ValueTable> TableOf(CChipObjLayout& b, int id) const override {
    if (id != r::kPower) return std::nullopt;
    CProps_HSx& power = *Set(b).heatSource;
    const std::int32_t kind = pending_ >= 0 ? pending_ : power.powerMode;
    if (kind == CProps_HSx::kJoule) return std::nullopt;
    if (kind == CProps_HSx::kTime)
      return ValueTable{&power.timePower, "Transient Power", {"Time", u::kTime}, {"Power", u::kPower}, false, false, {}};
    return ValueTable{&power.tempPower, "Temperature Dependent Power = F(T1 - T2)", {"T1 - T2", u::kTemperature},
                      {"Power", u::kPower}, false, true, {}};
  }

  void OnTableChanged(CChipObjLayout& b, int id) const override {
    if (id != r::kPower) return;
    CProps_HSx& power = *Set(b).heatSource;
    const std::int32_t kind = pending_ >= 0 ? pending_ : power.powerMode == CProps_HSx::kTime ? CProps_HSx::kTime
                                                                                              : CProps_HSx::kTemperature;
    pending_ = -1;
    // A table emptied leaves the power constant.
    power.powerMode = IsTable(power, kind) ? kind : CProps_HSx::kConstant;
  }

 private:
  static bool IsTable(const CProps_HSx& power, std::int32_t kind) {
    if (kind == CProps_HSx::kTime) return power.timePower.IsDependent();
    if (kind == CProps_HSx::kTemperature) return power.tempPower.IsDependent();
    return false;
  }
  // The value the power edit shows: a constant's is its T curve's.
  static CDependentPropImpl& Shown(CProps_HSx& power) {
    return power.powerMode == CProps_HSx::kTime ? static_cast<CDependentPropImpl&>(power.timePower) : power.tempPower;
  }
  static const CDependentPropImpl& Shown(const CProps_HSx& power) {
    return power.powerMode == CProps_HSx::kTime ? static_cast<const CDependentPropImpl&>(power.timePower)
                                                : power.tempPower;
  }

  mutable std::int32_t pending_ = -1;  // a table kind chosen, waiting for its table
};

class CResSheet : public CChipPropsTabs {
 public:
  CResSheet() : CChipPropsTabs(package_kinds::kResistor, Ref<CChipObjLayout>(new L)) {
    L& b = static_cast<L&>(Buffer());
    b.resistorProps.reset(new CProps_RES);
    b.sizeX = b.sizeY = 0.04;
    b.sizeZ = 0.003;
    AddPage(std::make_unique<CResPackagePage>());
    AddPage(std::make_unique<CResPropertiesPage>());
    SetMaterialPages({1});
    SelectPage(LastPage(package_kinds::kResistor));
  }
};

}  // namespace res_sheet

std::unique_ptr<CChipPropsTabs> MakeResSheet() { return std::make_unique<res_sheet::CResSheet>(); }

}  // namespace modeller
