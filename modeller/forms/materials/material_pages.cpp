#include "modeller/forms/materials/material_pages.hpp"

#include <span>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"

namespace modeller {

namespace material_pages {

using R = FieldRule;
constexpr MaterialPageField kSolid[] = {{12525, kMatConductivityX, 0, R::kPositive, 0},
                                        {12526, kMatConductivityY, 0, R::kPositive, 0},
                                        {12527, kMatConductivityZ, 0, R::kPositive, 0},
                                        {12504, kMatDensity, 12533, R::kPositive, 0},
                                        {12506, kMatHeatCapacity, 12531, R::kPositive, 0}};
constexpr MaterialPageField kLiquid[] = {{12524, kMatConductivity, 0, R::kPositive, 0},
                                         {12504, kMatDensity, 12533, R::kPositive, 0},
                                         {12506, kMatHeatCapacity, 12531, R::kPositive, 0},
                                         {12509, kMatDynamicViscosity, 12532, R::kPositive, 0},
                                         {12511, kMatExpansion, 12535, R::kPositive, 0}};
constexpr MaterialPageField kGas[] = {{12519, kMatMolecularMass, 0, R::kPositive, 0},
                                      {12506, kMatHeatCapacity, 0, R::kPositive, 0},
                                      {12521, kMatMonatomic, 0, R::kFlag, 0},
                                      {12502, kMatCollisionDiameter, 0, R::kPositive, 0},
                                      {12500, kMatCharacteristicEnergy, 0, R::kPositive, 0}};
constexpr MaterialPageField kSurface[] = {{12536, kMatEmissivity, 0, R::kOpenUnit, 0.9},
                                          {12537, kMatAbsorptivity, 0, R::kOpenUnit, 0.9}};
// The built-in paraffin's values.
constexpr MaterialPageField kPCM[] = {{12524, kMatConductivity, 0, R::kPositive, 0.2},
                                      {12504, kMatDensity, 0, R::kPositive, 790},
                                      {12506, kMatHeatCapacity, 0, R::kPositive, 2890},
                                      {12541, kMatLatentHeat, 0, R::kPositive, 173400},
                                      {12543, kMatMeltingTemperature, 0, R::kPositive, 328.15},
                                      {12545, kMatMeltingRange, 0, R::kPositive, 0.1}};

struct KindRow {
  const char* name;
  const ClassInfo* cls;
  std::span<const MaterialPageField> fields;
  CMaterialObj* (*make)();
};
template <class M>
CMaterialObj* Make() {
  return new M;
}
const KindRow kKinds[kMaterialKindCount] = {
    {"Solid", &CMaterialSolid::kClass, kSolid, &Make<CMaterialSolid>},
    {"Liquid", &CMaterialLiquid::kClass, kLiquid, &Make<CMaterialLiquid>},
    {"Gas", &CMaterialGas::kClass, kGas, &Make<CMaterialGas>},
    {"Surface", &CMaterialSurface::kClass, kSurface, &Make<CMaterialSurface>},
    {"PCM", &CMaterialPCM::kClass, kPCM, &Make<CMaterialPCM>},
};

bool IsDifference(std::int32_t param) { return param == kMatMeltingRange; }

}  // namespace material_pages

int MaterialKindOf(const CMaterialObj* material) {
  if (material == nullptr) return -1;
  for (int k = 0; k < kMaterialKindCount; ++k)
    if (&material->runtimeClass() == material_pages::kKinds[k].cls) return k;
  return -1;
}

CMaterialObj* MakeMaterialOfKind(int kind) {
  return kind >= 0 && kind < kMaterialKindCount ? material_pages::kKinds[kind].make() : nullptr;
}

std::span<const MaterialPageField> MaterialPageFields(int kind) {
  if (kind < 0 || kind >= kMaterialKindCount) return {};
  return material_pages::kKinds[kind].fields;
}

const char* MaterialKindName(int kind) {
  return kind >= 0 && kind < kMaterialKindCount ? material_pages::kKinds[kind].name : "";
}

CMaterialPageForm::CMaterialPageForm(int kind, FormControls& controls, const common::CUnitsTable* units)
    : kind_(kind), controls_(controls), units_(units) {
  std::size_t i = 0;
  for (const MaterialPageField& f : *this) {
    controls_.Add(f.control, f.rule == FieldRule::kFlag ? ControlKind::kCheck : ControlKind::kEdit, kind_);
    if (f.optional_box) controls_.Add(f.optional_box, ControlKind::kCheck, kind_);
    values_[i++] = f.initial;
  }
  // The liquid's expansion coefficient is kept but not offered.
  if (kind_ == kKindLiquid) controls_.FindIn(12511, kind_)->shown = controls_.FindIn(12535, kind_)->shown = false;
  SetReadOnly(false);
  Show();
}

const MaterialPageField* CMaterialPageForm::begin() const { return material_pages::kKinds[kind_].fields.data(); }
const MaterialPageField* CMaterialPageForm::end() const { return begin() + material_pages::kKinds[kind_].fields.size(); }

void CMaterialPageForm::LoadFromMaterial(const CMaterialObj& material) {
  std::size_t i = 0;
  for (const MaterialPageField& f : *this) {
    double& value = values_[i++];
    if (f.rule == FieldRule::kFlag) {
      std::int32_t flag = 0;
      if (material.GetParamBool(f.param, flag)) value = flag != 0 ? 1 : 0;
      continue;
    }
    double si = 0;
    const bool defined = material.GetParamDouble(f.param, si, nullptr);
    if (defined) value = si;
    if (FormControl* box = Box(f)) box->value = defined ? 1 : 0;
  }
  SetReadOnly(read_only_);
  Show();
}

void CMaterialPageForm::Show() {
  std::size_t i = 0;
  for (const MaterialPageField& f : *this) {
    const double value = values_[i++];
    FormControl& c = Edit(f);
    if (f.rule == FieldRule::kFlag) {
      c.value = value != 0 ? 1 : 0;
      continue;
    }
    const int category = GetParamUnitType(f.param);
    const double shown = units_ != nullptr && category >= 0
                             ? units_->FromSICurrent(category, value, material_pages::IsDifference(f.param))
                             : value;
    c.text = common::FormatDouble(shown);
  }
}

Check CMaterialPageForm::Take() {
  std::array<double, 6> taken = values_;
  std::size_t i = 0;
  for (const MaterialPageField& f : *this) {
    double& value = taken[i++];
    const FormControl& c = Edit(f);
    if (f.rule == FieldRule::kFlag) {
      value = c.value != 0 ? 1 : 0;
      continue;
    }
    double typed = 0;
    const bool number = c.text.find('\0') == std::string::npos && common::ParseDouble(c.text.c_str(), typed);
    const int category = GetParamUnitType(f.param);
    const bool difference = material_pages::IsDifference(f.param);
    const double si = units_ != nullptr && category >= 0 ? units_->ToSICurrent(category, typed, difference) : typed;
    // A cleared value is not checked; its last number comes back when the box is set again.
    if (!Defined(f)) {
      if (number) value = si;
      continue;
    }
    if (!number) return WarnAndFocus(form_messages::kNotANumber, f.control);
    value = si;
    const LimitField limit{units_, category, f.control, difference};
    const Check refusal = f.rule == FieldRule::kOpenUnit ? ValidateInOpenRange(value, 0, 1, limit)
                                                         : ValidateAbove(value, 0, limit);
    if (refusal) return refusal;
  }
  values_ = taken;
  return std::nullopt;
}

Check CMaterialPageForm::StoreToMaterial(CMaterialObj& material) {
  if (Check refusal = Take()) return refusal;
  std::size_t i = 0;
  for (const MaterialPageField& f : *this) {
    const double value = values_[i++];
    if (f.rule == FieldRule::kFlag)
      material.SetParam(f.param, MaterialBool{static_cast<std::int16_t>(value != 0 ? -1 : 0)});
    else if (Defined(f))
      material.SetParam(f.param, value);
    else
      material.SetParam(f.param, std::monostate{});
  }
  return std::nullopt;
}

void CMaterialPageForm::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  for (const MaterialPageField& f : *this) {
    FormControl* box = Box(f);
    if (box != nullptr) box->enabled = !read_only;
    Edit(f).enabled = !read_only && (box == nullptr || box->value != 0);
  }
}

}  // namespace modeller
