#include "modeller/forms/packages/fields_page.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/expr/expr_evaluator.hpp"
#include "modeller/forms/frame/form_registry.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/solid_block.hpp"

namespace modeller {

namespace {
// The exchange reads at most this much of a field, as the program's number fields do.
constexpr std::size_t kFieldTextLimit = 63;
}  // namespace

std::string ShowPageValue(const common::CUnitsTable* units, int category, double si) {
  const double shown = category >= 0 && units != nullptr ? units->FromSICurrent(category, si, false) : si;
  return common::FormatDouble(shown);
}

Check ReadPageValue(const common::CUnitsTable* units, int category, const FormControl& control, double& si) {
  const std::string text = control.text.substr(0, kFieldTextLimit);
  double typed = 0;
  if (text.find('\0') != std::string::npos || !common::ParseDouble(text.c_str(), typed))
    return WarnAndFocus(form_messages::kNotANumber, control.id);
  si = category >= 0 && units != nullptr ? units->ToSICurrent(category, typed, false) : typed;
  return std::nullopt;
}

Check ReadPageFormula(const common::CUnitsTable* units, int category, const FormControl& control, double& si) {
  const std::string text = control.text.substr(0, kFieldTextLimit);
  double typed = 0;
  const bool read = text.find('\0') == std::string::npos &&
                    (common::ParseDouble(text.c_str(), typed) ||
                     (common::EvaluateFormula(text.c_str(), typed) && std::isfinite(typed)));
  if (!read) return WarnAndFocus(form_messages::kNotAnExpression, control.id);
  si = category >= 0 && units != nullptr ? units->ToSICurrent(category, typed, false) : typed;
  return std::nullopt;
}

Check ReadPageCount(const FormControl& control, std::int32_t& count) {
  const std::string text = control.text.substr(0, kFieldTextLimit);
  const char* begin = text.c_str();
  while (*begin == ' ' || *begin == '\t') ++begin;
  char* end = nullptr;
  errno = 0;
  const long n = std::strtol(begin, &end, 10);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  if (end == begin || end == nullptr || *end != '\0' || errno == ERANGE || n < INT32_MIN || n > INT32_MAX)
    return PackageWarning(package_messages::kNotAnInteger, control.id);
  count = static_cast<std::int32_t>(n);
  return std::nullopt;
}

Check CheckPageField(FieldCheck check, double value, const common::CUnitsTable* units, int category, int control) {
  const LimitField field{units, category, control};
  switch (check) {
    case FieldCheck::kAboveZero: return ValidateAbove(value, 0, field);
    case FieldCheck::kNotBelowZero: return ValidateNotBelow(value, 0, field);
    case FieldCheck::kPercent: return ValidateInRange(value, 0, 100, field);
    default: return std::nullopt;
  }
}

PressOutcome EditPartProperties(CModelProps* set, const FormHost& host) {
  if (set == nullptr) return PressOutcome::Unknown();
  const PropsFormMaker& maker = GetPropsKindForm(set->GetKind());
  if (!maker) return PressOutcome::Unknown();
  // The set is the page's (shared with the layout): its dialog stores into it, the package's
  // OK or Apply makes the step.
  FormHost child = host;
  child.doc = nullptr;
  std::unique_ptr<CPropDlgBaseForm> form = maker(*set, nullptr, child);
  if (!form) return PressOutcome::Unknown();
  return PressOutcome::Opens(std::shared_ptr<CPropDlgBaseForm>(std::move(form)));
}

bool ChooseMaterialConductivity(IMaterialSelector* materials, double& conductivity) {
  if (materials == nullptr) return false;
  // The template: a unit density and heat capacity, so only the conductivity draws the choice.
  CMaterialSolid solid;
  solid.Init({}, conductivity, conductivity, conductivity, 1, 1, kSolidOthers);
  constexpr std::uint32_t kConductivities = 1 | 2 | 4;
  const std::optional<MaterialChoice> choice =
      materials->SelectMaterial({&solid, nullptr, kConductivities, false, {&CMaterialSolid::kClass}});
  double k = 0;
  if (!choice || choice->material == nullptr || !choice->material->GetParamDouble(kMatConductivityX, k, nullptr))
    return false;
  conductivity = k;
  return true;
}

bool ChoosePartMaterial(IMaterialSelector* materials, CModelProps* set) {
  auto* block = dynamic_cast<CProps_SBL*>(set);  // a block's material
  if (materials == nullptr || block == nullptr) return false;
  const double* k = block->conductivity;
  CMaterialSolid solid;
  solid.Init({}, k[0], k[1], k[2], 1, 1, kSolidOthers);
  constexpr std::uint32_t kConductivities = 1 | 2 | 4;
  const std::optional<MaterialChoice> choice =
      materials->SelectMaterial({&solid, nullptr, kConductivities, false, {&CMaterialSolid::kClass}});
  if (!choice || choice->material == nullptr) return false;
  double chosen[3] = {0, 0, 0};
  for (int axis = 0; axis < 3; ++axis)
    if (!choice->material->GetParamDouble(kMatConductivityX + axis, chosen[axis], nullptr)) return false;
  std::copy(chosen, chosen + 3, block->conductivity);
  block->conductivityCurve.SetValue(chosen[0]);
  return true;
}

}  // namespace modeller
