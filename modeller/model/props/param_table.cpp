#include "modeller/model/props/param_table.hpp"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "modeller/model/props/model_props.hpp"

namespace modeller {

namespace {

// The rows a kind declares among its fields (one a parameter; three for a value that answers
// all three axes), in identifier order; empty when none of its fields has a parameter. The axis
// rows' names are kept in `names`, whose elements stay in place as it grows.
std::vector<ParamRow> RowsOfFields(std::int32_t kind, std::deque<std::string>& names) {
  static const char* const kAxes[] = {", x", ", y", ", z"};
  std::vector<ParamRow> rows;
  for (const PropField& f : GetKindFields(kind)) {
    if (f.param < 0) continue;
    if (!f.Has(field_flags::kThreeAxes)) {
      rows.push_back({f.param, f.param_name != nullptr ? f.param_name : f.name, f.unit});
      continue;
    }
    for (int axis = 0; axis < 3; ++axis) {
      names.push_back(std::string(f.name) + kAxes[axis]);
      rows.push_back({f.param + axis, names.back().c_str(), f.unit});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const ParamRow& a, const ParamRow& b) { return a.id < b.id; });
  return rows;
}

// Every kind's rows with the names they point into, built in place once (never moved, so the
// rows' name pointers stay valid).
struct DeclaredParams {
  DeclaredParams() {
    for (std::int32_t k = 0; k < kPropsKindCount; ++k) rows[static_cast<std::size_t>(k)] = RowsOfFields(k, names);
  }
  std::deque<std::string> names;
  std::array<std::vector<ParamRow>, kPropsKindCount> rows;
};

}  // namespace

std::span<const ParamRow> GetKindParams(std::int32_t kind) {
  if (kind < 0 || kind >= kPropsKindCount) return {};
  static const DeclaredParams declared;
  return declared.rows[static_cast<std::size_t>(kind)];
}

const ParamRow* FindKindParam(std::int32_t kind, std::int32_t id) {
  for (const ParamRow& row : GetKindParams(kind))
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace modeller
