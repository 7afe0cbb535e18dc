#include "modeller/studies/study_kinds.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "modeller/model/props/param_table.hpp"

namespace modeller {

namespace {

namespace u = unit_categories;
constexpr std::int32_t kMass = 10;

struct ObjFuncRow {
  const char* name;
  std::int32_t unit;
};

struct ConstraintRow {
  const char* name;
  std::int32_t unit;
  std::int32_t solverCode;  // -1: the modeller evaluates it
};

// The row index is the kind stored in projects and written to the solver's request.
constexpr std::array<ObjFuncRow, kObjFuncKindCount> kObjFuncKinds{{
    {"Min Temperature", u::kTemperature},
    {"Max Temperature", u::kTemperature},
    {"Average Surface Temperature", u::kTemperature},
    {"Min Surface Temperature", u::kTemperature},
    {"Max Surface Temperature", u::kTemperature},
    {"Min Pressure", u::kPressure},
    {"Max Pressure", u::kPressure},
    {"Cold Side Temperature", u::kTemperature},
    {"Hot Side Temperature", u::kTemperature},
}};

constexpr std::array<ConstraintRow, kConstraintKindCount> kConstraintKinds{{
    {"Total Mass", kMass, -1},
    {"Min Temperature", u::kTemperature, 0},
    {"Max Temperature", u::kTemperature, 1},
    {"Average Surface Temperature", u::kTemperature, 2},
    {"Min Surface Temperature", u::kTemperature, 3},
    {"Max Surface Temperature", u::kTemperature, 4},
    {"Min Pressure", u::kPressure, 5},
    {"Max Pressure", u::kPressure, 6},
}};

template <class Rows>
const typename Rows::value_type* RowOf(const Rows& rows, std::int32_t kind) {
  return kind >= 0 && static_cast<std::size_t>(kind) < rows.size() ? &rows[static_cast<std::size_t>(kind)] : nullptr;
}

}  // namespace

std::string GetObjFuncKindName(std::int32_t kind) {
  const auto* row = RowOf(kObjFuncKinds, kind);
  return row != nullptr ? row->name : "(undefined)";
}

std::int32_t GetObjFuncKindType(std::int32_t kind) {
  const auto* row = RowOf(kObjFuncKinds, kind);
  return row != nullptr ? row->unit : u::kNone;
}

std::string GetConstraintKindName(std::int32_t kind) {
  const auto* row = RowOf(kConstraintKinds, kind);
  return row != nullptr ? row->name : "(undefined)";
}

std::int32_t GetConstraintKindType(std::int32_t kind) {
  const auto* row = RowOf(kConstraintKinds, kind);
  return row != nullptr ? row->unit : u::kNone;
}

std::int32_t GetSolverConstraintCode(std::int32_t kind) {
  const auto* row = RowOf(kConstraintKinds, kind);
  return row != nullptr ? row->solverCode : -1;
}

std::string ObjectiveValueText(std::int32_t kind, double si, const common::CUnitsTable& units) {
  const std::int32_t category = GetObjFuncKindType(kind);
  const bool unit = category >= 0 && category < units.CategoryCount();
  const double shown = unit ? units.FromSICurrent(category, si, false) : si;
  // The shortest text that reads back as the same single-precision value.
  char text[32];
  const auto end = std::isfinite(shown) && std::fabs(shown) < 3.4e38
                       ? std::to_chars(text, text + sizeof text, static_cast<float>(shown)).ptr
                       : std::to_chars(text, text + sizeof text, shown).ptr;
  std::string out(text, end);
  if (unit && !units.Category(category).CurrentUnit().name.empty()) out += " " + units.Category(category).CurrentUnit().name;
  return out;
}

}  // namespace modeller
