#include "modeller/objects/parametric/libraries/library_choice.hpp"

#include "modeller/objects/parametric/generated_parts.hpp"
#include "modeller/objects/parametric/fin_heat_sink.hpp"

namespace modeller {

bool TakeLibraryHeatSink(const CNodeObj* chosen, CHeatSinkPinsLayout& into, std::string& name) {
  const auto* sink = dynamic_cast<const CHeatSinkPinsObj*>(chosen);
  const auto* from = sink != nullptr ? dynamic_cast<const CHeatSinkPinsLayout*>(sink->GetLayout()) : nullptr;
  if (from == nullptr) return false;
  name = sink->GetName();
  into.baseWidth = from->baseWidth;
  into.baseLength = from->baseLength;
  into.baseThickness = from->baseThickness;
  into.baseMaterial = CloneSet(from->baseMaterial.get());
  into.countAcross = from->countAcross;
  into.finSize[0] = from->finSize[0];
  into.finSize[2] = from->finSize[2];
  into.tapered = from->tapered;
  into.tipWidth = from->tipWidth;
  into.marginLeft = from->marginLeft;
  into.marginRight = from->marginRight;
  into.marginFront = from->marginFront;
  into.marginBack = from->marginBack;
  return true;
}

}  // namespace modeller
