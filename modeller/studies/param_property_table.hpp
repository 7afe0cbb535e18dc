// The properties a study can vary, by the number objects answer through IParamProperty: the
// name, the unit category (-1 none) and whether the property takes whole numbers only.
#pragma once

#include <cstdint>
#include <string>

namespace modeller {

inline constexpr std::int32_t kParamPropertyCount = 77;

// "(undefined)" for -1; callers pass -1 or a row of the table.
std::string GetParamPropertyName(std::int32_t id);
std::int32_t GetParamPropertyType(std::int32_t id);
bool IsParamPropertyInteger(std::int32_t id);
// Whether any row has this unit category.
bool IsParamPropertyType(std::int32_t category);
bool IsParamPropertyId(std::int32_t id);

}  // namespace modeller
