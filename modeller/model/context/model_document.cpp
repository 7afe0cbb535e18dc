#include "modeller/model/context/model_document.hpp"

#include <array>

namespace modeller {

namespace {
// Whether the solver evaluates each constraint kind; kind 0 (total mass) the modeller does.
constexpr std::array<bool, 8> kSolverConstraint{false, true, true, true, true, true, true, true};
}  // namespace

double GetModelTolerance(const IModelDocument* document) {
  return document != nullptr ? const_cast<IModelDocument*>(document)->GetMinObjectSize() : 1e-6;
}

bool IsSolverConstraint(std::int32_t kind) {
  return kind >= 0 && kind < static_cast<std::int32_t>(kSolverConstraint.size()) && kSolverConstraint[kind];
}

bool IsNodeObjFuncKind(std::int32_t kind) { return static_cast<std::uint32_t>(kind) <= 6u; }

}  // namespace modeller
