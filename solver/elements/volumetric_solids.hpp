// VSOLID records: composite components whose body is made of the block's solids and heat
// sources with the same link id. AllocateVSolids creates them; Build_VSolid flags the parts.
#pragma once

#include <cstdint>

#include "state/kind_allocator.hpp"

namespace solver {

using Text180 = Text<180>;

struct VSolidStore {
  KindSizes sizes;

  ElemField<std::int32_t> id_VSOLID;
  ElemField<Text180> name_VSOLID, name2_VSOLID;
  ElemField<std::int32_t> i1_VSOLID, i2_VSOLID, j1_VSOLID, j2_VSOLID, k1_VSOLID, k2_VSOLID, linkId_VSOLID;

  template <typename V>
  void fields(V&& v) {
    v(id_VSOLID, -1, kPerElement);
    v(name_VSOLID, Text180(), kPerElement);
    v(name2_VSOLID, Text180(), kPerElement);
    for (auto* f : {&i1_VSOLID, &i2_VSOLID, &j1_VSOLID, &j2_VSOLID, &k1_VSOLID, &k2_VSOLID}) v(*f, 0, kPerElement);
    v(linkId_VSOLID, -1, kPerElement);
  }
};

VSolidStore& vsolids();

void AllocateVSolids();
// Flags (inComposite) and counts (NInComposite) the solids and heat sources of the current
// block whose linkId matches a volumetric solid of the block; each element once only.
void Build_VSolid();

}  // namespace solver
