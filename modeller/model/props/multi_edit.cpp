#include "modeller/model/props/multi_edit.hpp"

#include "modeller/model/props/model_props.hpp"
#include "modeller/model/props/props_hooks.hpp"
#include "modeller/model/tree/dependent_prop.hpp"

namespace modeller {

bool CanEditSelected(const CModelProps& set) {
  if (!set.HasPropertyDialog() || !IsInteriorPropsKind(set.GetKind())) return false;
  const PropsKindHooks& hooks = GetPropsKindHooks(set.GetKind());
  return static_cast<bool>(hooks.edit_selected) || static_cast<bool>(hooks.edit_properties);
}

bool EditSelected(CModelProps& set, IModelDocument* document, std::int32_t distribute_in, std::int32_t& distribute_out,
                  CParentWindow* parent) {
  distribute_out = 0;
  if (!CanEditSelected(set)) return false;
  const PropsKindHooks& hooks = GetPropsKindHooks(set.GetKind());
  if (hooks.edit_selected) {
    if (hooks.edit_selected(set, document, distribute_in, distribute_out, parent)) return true;
    distribute_out = 0;
    return false;
  }
  if (!hooks.edit_properties(set, nullptr, document, parent)) return false;
  distribute_out = distribute_in;
  return true;
}

bool SetPowerShare(CModelProps& set, double share) {
  CDependentPropImpl* power = nullptr;
  if (!set.GetPower(power) || power == nullptr) return false;
  power->Scale(share);
  return true;
}

namespace {

bool CountsByArea(std::int32_t geometry_kind) { return geometry_kind == 0 || geometry_kind == 2 || geometry_kind == 4; }
double Measure(const PowerShareItem& item) { return CountsByArea(item.geometryKind) ? item.area : item.volume; }

}  // namespace

int DistributePower(std::span<const PowerShareItem> items) {
  double total = 0;
  for (const PowerShareItem& item : items)
    if (item.set != nullptr) total += Measure(item);
  // No area or volume to share by: every power stays as it was.
  if (!(total > 0)) return 0;
  int given = 0;
  for (const PowerShareItem& item : items)
    if (item.set != nullptr && HasPowerProp(item.set) && SetPowerShare(*item.set, Measure(item) / total)) ++given;
  return given;
}

}  // namespace modeller
