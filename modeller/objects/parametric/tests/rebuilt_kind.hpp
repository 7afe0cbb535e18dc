// Shared by the parametric kinds' tests: an object on its kind's default layout, or on that
// layout as `change` edits it, built again from it.
#pragma once

#include "modeller/objects/parametric/parametric_obj.hpp"

namespace modeller {

template <class Obj, class Layout>
Ref<Obj> OnLayout(Ref<Obj> object, void (*change)(Layout&)) {
  object->ResetLayout(nullptr);
  if (change != nullptr) {
    change(*object->Layout());
    object->ReleaseChildren();
    object->Rebuild();
  }
  return object;
}

}  // namespace modeller
