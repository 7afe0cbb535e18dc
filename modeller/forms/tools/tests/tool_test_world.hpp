// What the tool dialogs' form tests set up alike: lengths shown in a chosen unit, and boxes placed
// in the interior.
#pragma once

#include <array>
#include <cstdint>

#include "common/units/units_table.hpp"
#include "modeller/document/core/kelvia_doc.hpp"
#include "modeller/model/geometry/comp_geom.hpp"
#include "modeller/model/geometry/comp_obj.hpp"
#include "modeller/model/props/param_table.hpp"
#include "modeller/model/tree/group_obj.hpp"

namespace modeller::tool_test_world {

inline void ShowLengthsIn(common::CUnitsTable& units, const char* unit) {
  common::CUnitsCategory& length = units.Category(unit_categories::kLength);
  for (std::size_t i = 0; i < length.units.size(); ++i)
    if (length.units[i].name == unit) length.current = static_cast<std::int32_t>(i);
}

// A component of `props` and `geom` (a solid box unless asked) of `size` at `placed`.
inline CCompObj* AddBox(CKelviaDoc& doc, const char* name, std::array<double, 3> size, const CTransform& placed,
                        std::int32_t props = kPropsSBL, std::int32_t geom = kGeomBox) {
  Ref<CCompObj> box(CreateCompObj(props, geom));
  box->Release();
  box->SetName(name);
  box->SetSize(size.data());
  box->SetTransform(placed);
  doc.GetRoot()->GetInterior()->AddChild(box.get());
  return box.get();
}

inline CTransform At(std::array<double, 3> at) {
  CTransform placed;
  placed.Trans = at;
  return placed;
}

}  // namespace modeller::tool_test_world
