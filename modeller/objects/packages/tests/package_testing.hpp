// Packages as the insert command makes them, and what the tests read of their parts.
#pragma once

#include <string>

#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/resistor.hpp"
#include "modeller/model/props/solid_block.hpp"
#include "modeller/objects/packages/chip_obj.hpp"

namespace modeller::package_testing {

// A package of `layout` (taken) named "U1", defaults of the document (none: no document), built.
inline Ref<CChipObj> Package(CChipObjLayout* layout, IModelDocument* document = nullptr,
                             void (*change)(CChipObjLayout&) = nullptr) {
  Ref<CChipObj> chip(new CChipObj(layout));
  chip->SetName("U1");
  layout->SetDefaults(document);
  if (change != nullptr) change(*layout);
  chip->Rebuild();
  return chip;
}

inline void Box(const CNodeObj* node, double at[3], double size[3]) {
  node->GetSize(size);
  for (int a = 0; a < 3; ++a) at[a] = node->GetTransform().Trans[static_cast<std::size_t>(a)];
}

inline CProps_RES* ResistorOf(const CNodeObj* node) {
  const CCompObj* comp = const_cast<CNodeObj*>(node)->AsCompObj();
  return comp != nullptr ? dynamic_cast<CProps_RES*>(comp->GetProps()) : nullptr;
}

}  // namespace modeller::package_testing
