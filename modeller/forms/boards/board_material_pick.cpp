#include "modeller/forms/boards/board_material_pick.hpp"

#include "common/units/number_text.hpp"
#include "common/units/units_table.hpp"
#include "modeller/forms/boards/board_messages.hpp"
#include "modeller/forms/materials/select_material_form.hpp"
#include "modeller/model/materials/material_obj.hpp"
#include "modeller/model/props/param_table.hpp"

namespace modeller {

PressOutcome PickMaterialConductivity(const FormHost& host, FormControl& field, bool above_zero) {
  namespace u = unit_categories;
  double shown = 0;
  if (!common::ParseDouble(field.text.c_str(), shown) || (above_zero ? !(shown > 0) : shown < 0))
    return PressOutcome::Refused(BoardRefusal(board_messages::kConductivity, field.id));
  if (host.materials == nullptr) return PressOutcome::Done(false);
  CMaterialSolid solid;
  solid.Init({}, 0, 0, host.units->ToSICurrent(u::kThermalConductivity, shown, false), 0, 0, kSolidOthers);
  constexpr std::uint32_t kThroughConductivity = 4;
  const std::optional<MaterialChoice> choice =
      host.materials->SelectMaterial({&solid, nullptr, kThroughConductivity, false, {&CMaterialSolid::kClass}});
  double k = 0;
  if (choice && choice->material != nullptr && choice->material->GetParamDouble(kMatConductivityX + 2, k, nullptr))
    field.text = common::FormatDouble(host.units->FromSICurrent(u::kThermalConductivity, k, false));
  return PressOutcome::Done(false);
}

}  // namespace modeller
