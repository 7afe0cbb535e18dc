// The studies' two small kind tables: the objective functions an object can be measured by and
// the constraints it can be held to, with their unit categories and, for constraints, whether
// the solver evaluates them and under which of its function codes.
#pragma once

#include <cstdint>
#include <string>

#include "common/units/units_table.hpp"

namespace modeller {

inline constexpr std::int32_t kObjFuncKindCount = 9;
inline constexpr std::int32_t kConstraintKindCount = 8;

// "(undefined)" and -1 for a row that does not exist.
std::string GetObjFuncKindName(std::int32_t kind);
std::int32_t GetObjFuncKindType(std::int32_t kind);
std::string GetConstraintKindName(std::int32_t kind);
std::int32_t GetConstraintKindType(std::int32_t kind);
// -1 for a constraint the modeller evaluates itself (and for no row).
std::int32_t GetSolverConstraintCode(std::int32_t kind);

// An objective's value (SI, as the solver answered it in single precision) in the current unit
// of its kind with that unit's name, with the digits a single-precision value has ("162.816 C",
// not "162.81600341796875"); a kind without a unit shows the number alone.
std::string ObjectiveValueText(std::int32_t kind, double si, const common::CUnitsTable& units);

}  // namespace modeller
