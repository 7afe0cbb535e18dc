// What the kinds' builds share: a new component of a set with a shape, a name, a size and a
// place, a named group, and the small-object emissivity test of a set the layout owns.
#pragma once

#include <cstdint>
#include <string>

#include "modeller/model/geometry/comp_obj.hpp"

namespace modeller {

// The component holds `set` itself (shared); the caller holds the one reference returned.
Ref<CCompObj> MakePart(CModelProps* set, std::int32_t geom_kind, const std::string& name, const double size[3],
                       const double at[3]);
Ref<CGroupObj> MakeGroup(const std::string& name, const double at[3]);
// Resizing a generated part in place: its size along one of its own axes grows by `by` (null: nothing).
void GrowAlongLocal(CNodeObj* node, int local_axis, double by);
// A set taking part in the emissivity update of objects smaller than the threshold: it radiates
// and may be told not to.
bool EmissivityUpdateDue(const CModelProps* set);
// Property sets held by a layout: cloned, compared and archived as counted references.
Ref<CModelProps> CloneSet(const CModelProps* set);
bool SameSets(const CModelProps* a, const CModelProps* b);

}  // namespace modeller
