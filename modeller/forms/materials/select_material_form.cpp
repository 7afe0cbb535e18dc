#include "modeller/forms/materials/select_material_form.hpp"

#include <algorithm>
#include <cctype>
#include <span>

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"

namespace modeller {

void MaterialChoice::TakeFinish(double& emissivity, double& absorptivity) const {
  if (surface == nullptr) return;
  double v = 0;
  if (surface->GetParamDouble(kMatEmissivity, v, nullptr)) emissivity = v;
  if (surface->GetParamDouble(kMatAbsorptivity, v, nullptr)) absorptivity = v;
}

namespace select_material_form {

struct ViewPage {
  const ClassInfo* cls;
  std::span<const std::pair<int, std::int32_t>> values;
};
constexpr std::pair<int, std::int32_t> kSolid[] = {{12525, kMatConductivityX}, {12526, kMatConductivityY},
                                                   {12527, kMatConductivityZ}, {12504, kMatDensity},
                                                   {12506, kMatHeatCapacity}};
constexpr std::pair<int, std::int32_t> kLiquid[] = {{12524, kMatConductivity}, {12504, kMatDensity},
                                                    {12506, kMatHeatCapacity}, {12509, kMatDynamicViscosity},
                                                    {12511, kMatExpansion}};
constexpr std::pair<int, std::int32_t> kGas[] = {{12519, kMatMolecularMass}, {12506, kMatHeatCapacity},
                                                 {12521, kMatMonatomic}, {12502, kMatCollisionDiameter},
                                                 {12500, kMatCharacteristicEnergy}};
constexpr std::pair<int, std::int32_t> kPCM[] = {{12524, kMatConductivity}, {12504, kMatDensity},
                                               {12506, kMatHeatCapacity}, {12541, kMatLatentHeat},
                                               {12543, kMatMeltingTemperature}, {12545, kMatMeltingRange}};
// In the order the pages are matched.
const ViewPage kPages[] = {{&CMaterialSolid::kClass, kSolid},
                           {&CMaterialLiquid::kClass, kLiquid},
                           {&CMaterialGas::kClass, kGas},
                           {&CMaterialPCM::kClass, kPCM}};

bool IsOf(const CMaterialObj* entry, const ClassInfo* cls) {
  for (const ClassInfo* c = &entry->runtimeClass(); c != nullptr; c = c->base)
    if (c == cls) return true;
  return false;
}

bool IsSurface(const CMaterialObj* entry) { return IsOf(entry, &CMaterialSurface::kClass); }

// A sorted drop-down orders without regard to case.
bool NameLess(const CMaterialObj* a, const CMaterialObj* b) {
  return std::lexicographical_compare(a->name.begin(), a->name.end(), b->name.begin(), b->name.end(),
                                      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

int IndexIn(const std::vector<const CMaterialObj*>& list, const CMaterialObj* entry) {
  const auto it = std::find(list.begin(), list.end(), entry);
  return entry != nullptr && it != list.end() ? static_cast<int>(it - list.begin()) : -1;
}

int IndexByName(const std::vector<const CMaterialObj*>& list, const std::string& name) {
  if (name.empty()) return -1;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]->name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace select_material_form

std::string MaterialValueText(const CMaterialObj& material, std::int32_t param, const common::CUnitsTable* units) {
  MaterialValue value;
  material.GetParam(param, value);
  if (const auto* flag = std::get_if<MaterialBool>(&value)) return flag->value != 0 ? "Yes" : "No";
  if (const auto* si = std::get_if<double>(&value)) {
    const int category = GetParamUnitType(param);
    const double shown = units != nullptr && category >= 0
                             ? units->FromSICurrent(category, *si, param == kMatMeltingRange)
                             : *si;
    return common::FormatDouble(shown);
  }
  return "Not defined";
}

CSelectMaterialDlgForm::CSelectMaterialDlgForm(SelectMaterialHost host, SelectMaterialRequest request,
                                               std::string last_material, std::string last_surface)
    : host_(std::move(host)),
      request_(std::move(request)),
      last_material_(std::move(last_material)),
      last_surface_(std::move(last_surface)) {
  FillLists(nullptr, true);
}

const CMaterialObj* CSelectMaterialDlgForm::At(const std::vector<const CMaterialObj*>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

std::vector<const CMaterialsContainer*> CSelectMaterialDlgForm::Sources() const {
  std::vector<const CMaterialsContainer*> out;
  if (host_.builtin != nullptr) out.push_back(host_.builtin);
  if (host_.library)
    if (const CMaterialsContainer* library = host_.library()) out.push_back(library);
  return out;
}

bool CSelectMaterialDlgForm::Accepted(const CMaterialObj* entry) const {
  if (request_.accepted.empty()) return true;
  for (const ClassInfo* cls : request_.accepted)
    if (select_material_form::IsOf(entry, cls)) return true;
  return request_.surfacePart && select_material_form::IsSurface(entry);
}

void CSelectMaterialDlgForm::FillLists(const CMaterialObj* preselect, bool search) {
  using namespace select_material_form;
  materials_.clear();
  surfaces_.clear();
  const std::uint32_t exclude = ~request_.compare;
  const CMaterialObj* material = nullptr;
  const CMaterialObj* surface = nullptr;
  double material_distance = kMaterialNotComparable, surface_distance = kMaterialNotComparable;
  for (const CMaterialsContainer* source : Sources()) {
    if (search) {
      double d = kMaterialNotComparable;
      const CMaterialObj* m = source->FindClosest(request_.material, exclude, &d);
      if (m != nullptr && d < material_distance) material = m, material_distance = d;
      d = kMaterialNotComparable;
      const CMaterialObj* s = source->FindClosest(request_.surface, exclude, &d);
      if (s != nullptr && d < surface_distance) surface = s, surface_distance = d;
    }
    for (std::int32_t i = 0; i < source->GetCount(); ++i) {
      const CMaterialObj* entry = source->GetAt(i);
      if (!Accepted(entry)) continue;
      const bool is_surface = IsSurface(entry);
      (is_surface ? surfaces_ : materials_).push_back(entry);
      if (!search) continue;
      if (!is_surface && request_.material == nullptr && entry->name == last_material_) material = entry;
      if (is_surface && request_.surface == nullptr && entry->name == last_surface_) surface = entry;
    }
  }
  // Found by identity only: the editor's last shown material is looked for, not read.
  if (preselect != nullptr) material = surface = preselect;
  std::stable_sort(materials_.begin(), materials_.end(), NameLess);
  std::stable_sort(surfaces_.begin(), surfaces_.end(), NameLess);
  // What was found, else the last choice by name (an entry the editor deleted is gone from the
  // lists, and only its name is still safe to use), else the first entry.
  const auto pick = [](const std::vector<const CMaterialObj*>& list, const CMaterialObj* found, const std::string& name) {
    int at = IndexIn(list, found);
    if (at < 0) at = IndexByName(list, name);
    return at < 0 && !list.empty() ? 0 : at;
  };
  material_index_ = pick(materials_, material, last_material_);
  surface_index_ = pick(surfaces_, surface, last_surface_);
}

void CSelectMaterialDlgForm::ChooseMaterial(int index) {
  if (At(materials_, index) != nullptr) material_index_ = index;
}

void CSelectMaterialDlgForm::ChooseSurface(int index) {
  if (At(surfaces_, index) != nullptr) surface_index_ = index;
}

void CSelectMaterialDlgForm::Library() {
  if (!host_.editLibrary) return;
  // Only names survive the editor: it may delete what the lists point at.
  if (const CMaterialObj* chosen = Chosen()) last_material_ = chosen->name;
  if (const CMaterialObj* surface = At(surfaces_, surface_index_)) last_surface_ = surface->name;
  const CMaterialObj* shown = host_.editLibrary(Chosen());
  FillLists(shown, false);
}

int CSelectMaterialDlgForm::PageIndex() const {
  const CMaterialObj* chosen = Chosen();
  if (chosen == nullptr) return -1;
  for (std::size_t i = 0; i < std::size(select_material_form::kPages); ++i)
    if (select_material_form::IsOf(chosen, select_material_form::kPages[i].cls)) return static_cast<int>(i);
  return -1;
}

std::vector<MaterialViewValue> CSelectMaterialDlgForm::PageValues() const {
  std::vector<MaterialViewValue> out;
  const int page = PageIndex();
  if (page < 0) return out;
  for (const auto& [control, param] : select_material_form::kPages[page].values)
    out.push_back({control, param, MaterialValueText(*Chosen(), param, host_.units)});
  return out;
}

std::pair<std::string, std::string> CSelectMaterialDlgForm::SurfaceValues() const {
  const CMaterialObj* surface = ChosenSurface();
  if (surface == nullptr) return {"Not defined", "Not defined"};
  const auto number = [surface](std::int32_t param) {
    double v = 0;
    if (!surface->GetParamDouble(param, v, nullptr)) v = 0;
    return common::FormatDouble(v);
  };
  return {number(kMatEmissivity), number(kMatAbsorptivity)};
}

}  // namespace modeller
