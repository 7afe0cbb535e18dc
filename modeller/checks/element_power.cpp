#include "modeller/checks/element_power.hpp"

#include <memory>

#include "common/model-base/geometry.hpp"
#include "modeller/grid/elements/elems_container.hpp"
#include "modeller/grid/preproc/preproc_model_data.hpp"
#include "modeller/model/props/wall_patch.hpp"

namespace modeller {

namespace {

constexpr double kSmallestNormal = 2.2250738585072014e-308;

// A wall patch is flat: its area is the product of its sizes that are not zero.
double FlatArea(const TBox3D& box) {
  double area = 1.0;
  for (int axis = 0; axis < 3; ++axis) {
    const double size = box.max(axis) - box.min(axis);
    if (size > kSmallestNormal) area *= size;
  }
  return area;
}

double ElementArea(const CSolvElem& e) {
  TBox3D box;
  e.GetBox(box);
  return FlatArea(box);
}

double ElementPower(const CSolvElem& e, bool transient) {
  CModelProps* props = e.props.get();
  if (!props) return 0.0;
  switch (props->GetKind()) {
    case kPropsHS3: case kPropsHS2: case kPropsRNT: {
      CDependentPropImpl* power = nullptr;
      return props->GetPower(power) && power ? GetDependentPropMax(*power, false) : 0.0;
    }
    case kPropsEWP: {
      if (const CDependentPropImpl* flux = props->GetHeatFlux())
        return GetDependentPropMax(*flux, transient) * ElementArea(e);
      CDependentPropImpl* power = nullptr;
      return props->GetPower(power) && power ? GetDependentPropMax(*power, transient) : 0.0;
    }
    default: return 0.0;
  }
}

}  // namespace

double SumElementPower(const CSolvElemsContainer& container, bool transient) {
  double sum = 0.0;
  for (const auto& e : container.Elements())
    if (e && e->remove_mark == 0) sum += ElementPower(*e, transient);
  for (const auto& child : container.Children()) sum += SumElementPower(*child, transient);
  return sum;
}

double SumWallFluxPower(const CPreprocModelData& data, bool transient) {
  double sum = 0.0;
  for (const auto& o : data.Objects()) {
    const CModelProps* set = o->GetNode() ? o->GetNode()->GetProps() : nullptr;
    if (const CDependentPropImpl* flux = set != nullptr ? set->GetHeatFlux() : nullptr)
      sum += GetDependentPropMax(*flux, transient) * FlatArea(o->GetBox());
  }
  return sum;
}

}  // namespace modeller
