// The properties a study can vary, by the number objects answer through IParamProperty: the
// name, the unit category (-1 none) and whether the property takes whole numbers only. The
// property sets' parameters come from the rows of their fields (GetKindParams); only the
// components' own parameters (position, size, the heat sinks' and arrays' geometry), which no
// property set declares, are listed here.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "modeller/model/props/param_table.hpp"

namespace modeller {

struct StudyParamRow {
  std::int32_t id = -1;  // -1: no property has this number
  std::string name;
  std::int32_t unit = unit_categories::kNone;
  bool whole = false;
};

// The parameters the components answer themselves, in identifier order.
std::span<const StudyParamRow> ComponentParamRows();

// The study's table indexed by identifier: the components' rows, then each kind's rows (0 up to
// `kind_count`) for the identifiers not yet named; the first kind naming an identifier gives its
// name and unit. Numbers no row names are left at id -1.
std::vector<StudyParamRow> JoinParamRows(std::span<const StudyParamRow> components,
                                         const std::function<std::span<const ParamRow>(std::int32_t)>& kind_rows,
                                         std::int32_t kind_count);

// One past the greatest identifier of the program's table (components and property-set kinds).
std::int32_t ParamPropertyEnd();

// "(undefined)" for a number no row names.
std::string GetParamPropertyName(std::int32_t id);
std::int32_t GetParamPropertyType(std::int32_t id);
bool IsParamPropertyInteger(std::int32_t id);
// Whether any row has this unit category.
bool IsParamPropertyType(std::int32_t category);
bool IsParamPropertyId(std::int32_t id);

}  // namespace modeller
